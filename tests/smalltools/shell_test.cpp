// The small-tool shell: window placement, language name and texts, tooltips, the running-copy check.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <string>

#include "smalltools/shell.h"
#include "support/pump.h"
#include "support/temp_folder.h"
#include "ui/application.h"
#include "ui/form.h"

using smalltools::LoadWindowPlacement;
using smalltools::ReadSmallToolSettings;
using smalltools::SaveWindowPlacement;
using smalltools::SmallToolSettings;
using smalltools::ToolTexts;
using testing_support::TempFolder;

namespace {

// The primary screen's size is read on each call, so the expected numbers follow whatever screen
// the test runs on.
int ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

}  // namespace

// With no settings file, the form takes 60% of each screen side, rounded to nearest, and is
// centred by integer division; a 1920x1080 screen gives 1152x648 at left 384, top 216, in the
// normal state.
TEST(SmallToolPlacement, WithoutSettingsTheWindowTakesSixtyPercentCentred) {
  TempFolder folder;
  ui::Form form;
  // Nothing is written into the fresh folder, so this file does not exist.
  LoadWindowPlacement(form, ReadSmallToolSettings(folder.Path() + "\\gandrupe.ini"));
  int width = static_cast<int>(std::lround(0.6 * ScreenWidth()));
  int height = static_cast<int>(std::lround(0.6 * ScreenHeight()));
  EXPECT_EQ(form.Width(), width);
  EXPECT_EQ(form.Height(), height);
  EXPECT_EQ(form.Left(), (ScreenWidth() - width) / 2);
  EXPECT_EQ(form.Top(), (ScreenHeight() - height) / 2);
  EXPECT_EQ(form.GetWindowState(), ui::WindowState::Normal);
}

// The values follow the system's integer read: leading blanks are skipped (" 420" gives 420),
// trailing text is dropped ("300x" gives 300), and text with no digits gives 0 ("abc").
TEST(SmallToolPlacement, KeysReadAsTheIntegerProfileReadWithNegativeValuesPlacedAsZero) {
  TempFolder folder;
  std::string file = folder.Write("t.ini",
                                  "[Preference]\r\nScreenX=-4\r\nScreenY=abc\r\nHeight=300x\r\nWidth= 420\r\n"
                                  "Windowstate=\r\n");
  // The system's read gives the default for a present empty value too.
  SmallToolSettings settings = ReadSmallToolSettings(file);
  shared::StoredPlacement placement = settings.placement;
  EXPECT_EQ(placement.screenY.value_or(7), 0);
  EXPECT_EQ(placement.height.value_or(7), 300);
  EXPECT_EQ(placement.width.value_or(7), 420);
  // The present but empty Windowstate leaves the state unset, so the sentinel 7 comes back.
  EXPECT_EQ(placement.windowState.value_or(7), 7);
  // A missing file leaves every key unset.
  EXPECT_EQ(ReadSmallToolSettings(folder.Path() + "\\missing.ini").placement.height.value_or(7), 7);
  ui::Form form;
  LoadWindowPlacement(form, settings);
  // ScreenX was read as -4, and loading places it at 0.
  EXPECT_EQ(form.Left(), 0);
  EXPECT_EQ(form.Top(), 0);
  EXPECT_EQ(form.Width(), 420);
  EXPECT_EQ(form.Height(), 300);
}

// Saving a maximized form first puts it back to normal, so the stored bounds are the normal ones
// (40, 50, 400, 300) and not the maximized screen; the state is stored separately, and showing the
// loaded form maximizes it again.
TEST(SmallToolPlacement, SaveTakesTheWindowOutOfMaximizedAndLoadBringsItBack) {
  TempFolder folder;
  std::string file = folder.Path() + "\\holmestra.ini";
  {
    ui::Form form;
    form.SetBounds(40, 50, 400, 300);
    form.Show();
    form.SetWindowState(ui::WindowState::Maximized);
    // Messages are pumped so the maximize has been handled before the save reads the form.
    uitest::Pump();
    SmallToolSettings settings;
    SaveWindowPlacement(form, settings);
    EXPECT_EQ(form.GetWindowState(), ui::WindowState::Normal);
    // The first form is destroyed at the end of this block, so everything below depends only on
    // what the file holds.
    ASSERT_TRUE(smalltools::WriteSmallToolSettings(file, settings));
  }
  SmallToolSettings settings = ReadSmallToolSettings(file);
  // Saved from a maximized form, the stored state is 1.
  EXPECT_EQ(settings.placement.windowState, 1);
  EXPECT_EQ(settings.placement.width, 400);
  EXPECT_EQ(settings.placement.height, 300);
  EXPECT_EQ(settings.placement.screenX, 40);
  EXPECT_EQ(settings.placement.screenY, 50);
  ui::Form again;
  LoadWindowPlacement(again, settings);
  // Loading sets the bounds at once, but the maximized state only appears after the form is shown
  // and messages are pumped.
  EXPECT_EQ(again.Left(), 40);
  EXPECT_EQ(again.Width(), 400);
  again.Show();
  uitest::Pump();
  EXPECT_EQ(again.GetWindowState(), ui::WindowState::Maximized);
}

TEST(SmallToolLanguage, NameComesFromTheSuiteSettingsOrTheSystemLanguage) {
  EXPECT_EQ(smalltools::DefaultLanguageName(0x0419), "russian");
  EXPECT_EQ(smalltools::DefaultLanguageName(0x0409), "english");
  EXPECT_EQ(smalltools::DefaultLanguageName(0x0407), "english");
  // The fallback is taken from the running system's language, so the cases hold on any machine.
  std::string fallback = smalltools::DefaultLanguageName(GetSystemDefaultLangID());
  struct Case {
    const char* file;
    std::string expected;
  } cases[] = {
      {nullptr, fallback},
      {"[Main]\r\nskin=ampix.skn\r\n", fallback},
      {"[Main]\r\nlanguage=\r\n", fallback},
      {"[main]\r\nlanguage=german\r\n", "german"},
  };
  // No file, a [Main] section without a language key, and an empty language value all give the
  // fallback; "[main]" shows the section is matched without regard to case.
  for (const Case& c : cases) {
    TempFolder folder;
    if (c.file) folder.Write("ralvinto.ini", c.file);
    EXPECT_EQ(smalltools::ReadLanguageName(folder.Path() + "\\"), c.expected) << (c.file ? c.file : "no file");
  }
  TempFolder folder;
  // The name is formed as folder + "Language\" + prefix + language + ".lng" even though no such
  // file exists.
  EXPECT_EQ(smalltools::OpenToolTexts("C:\\Suite\\", "gandrupe_", "german").FileName(),
            "C:\\Suite\\Language\\gandrupe_german.lng");
}

// Only an absent key takes the default: "13=" is present, so it reads as empty; key 14 is absent
// and gets its default; section names match without regard to case.
TEST(SmallToolLanguage, OnlyAMissingKeyTakesTheDefaultAndLongTextsAreCut) {
  TempFolder folder;
  std::string longText(3000, 'x');
  ToolTexts texts(
      folder.Write("Language\\gandrupe_german.lng", "[MainWindow]\r\n0=Pfade\r\n13=\r\n20=" + longText + "\r\n"));
  EXPECT_EQ(texts.Read("MainWindow", 0, "Zarnik Paths v 3.0"), "Pfade");
  EXPECT_EQ(texts.Read("mainwindow", 13, "Enter the name of Psevdonim!"), "");
  EXPECT_EQ(texts.Read("MainWindow", 14, "This psevdonim name is already exists!"),
            "This psevdonim name is already exists!");
  // The 3000-character value comes back cut to 2047 characters.
  EXPECT_EQ(texts.Read("MainWindow", 20, ""), std::string(2047, 'x'));
  // A language file that does not exist gives the default for every key.
  EXPECT_EQ(ToolTexts(folder.Path() + "\\none.lng").Read("MainWindow", 1, "New"), "New");
}

// Only an unowned window whose caption equals the built-in one counts as another copy; this
// program's own main and application windows are passed over, and a translated caption does not
// match; on a match the end callback runs once.
TEST(SmallToolRunningCopy, AnotherUnownedWindowWithTheBuiltInCaptionEndsThisCopy) {
  const char* caption = "Zarnik Paths v 3.0 (running copy test)";
  ui::Form main;
  main.SetCaption(caption);
  ui::App().SetTitle(caption);
  unsigned ended = 0;
  auto end = [&](unsigned) { ++ended; };
  // This program's own main window and application window are no other copy.
  EXPECT_FALSE(smalltools::ActivateRunningCopy(main, caption, end));
  ui::Form other;
  // Clearing the owner makes this form an unowned top-level window, as another program's main
  // window would be.
  SetWindowLongPtrW(other.Handle(), GWLP_HWNDPARENT, 0);
  other.SetCaption("Pfade");  // a copy that shows a translated caption
  EXPECT_FALSE(smalltools::ActivateRunningCopy(main, caption, end));
  other.SetCaption(caption);
  EXPECT_TRUE(smalltools::ActivateRunningCopy(main, caption, end));
  EXPECT_EQ(ended, 1u);
  // The application title is put back so later tests do not see the test caption.
  ui::App().SetTitle("");
}
