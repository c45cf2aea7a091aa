// The small windows on real windows and files: tips, statistics, the icon chooser and the picture viewer.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h.
#include <shellapi.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "support/pump.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "sys/files.h"
#include "sys/ini.h"
#include "sys/text.h"
#include "tweakmanager/model/plugin_tree.h"
#include "tweakmanager/model/statistics.h"
#include "tweakmanager/model/work_folders.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/forms.h"
#include "tweakmanager/windows/startup.h"
#include "ui/icon_file.h"
#include "ui/icon_save.h"

using namespace tweakmanager;

namespace {

// A 6 x 4 red picture.
const std::string kJpeg(
    "\xff\xd8\xff\xe0\x00\x10\x4a\x46\x49\x46\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xff\xdb\x00\x43\x00\x03\x02\x02"
    "\x02\x02\x02\x03\x02\x02\x02\x03\x03\x03\x03\x04\x06\x04\x04\x04\x04\x04\x08\x06\x06\x05\x06\x09\x08\x0a\x0a\x09"
    "\x08\x09\x09\x0a\x0c\x0f\x0c\x0a\x0b\x0e\x0b\x09\x09\x0d\x11\x0d\x0e\x0f\x10\x10\x11\x10\x0a\x0c\x12\x13\x12\x10"
    "\x13\x0f\x10\x10\x10\xff\xdb\x00\x43\x01\x03\x03\x03\x04\x03\x04\x08\x04\x04\x08\x10\x0b\x09\x0b\x10\x10\x10\x10"
    "\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10"
    "\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\xff\xc0\x00\x11\x08\x00\x04\x00\x06\x03"
    "\x01\x11\x00\x02\x11\x01\x03\x11\x01\xff\xc4\x00\x14\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x08\xff\xc4\x00\x14\x10\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xff\xc4\x00"
    "\x15\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x07\x09\xff\xc4\x00\x14\x11\x01\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xff\xda\x00\x0c\x03\x01\x00\x02\x11\x03\x11\x00\x3f\x00"
    "\x3a\x03\x15\x4d\xff\xd9",
    286);

// Each test gets a temporary program folder, a settings file in it, the OS code XP and all windows
// made. Any file or message dialog goes to the scripted dialogs while the scope lives.
class SmallDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    Program().SetFolders(CreateWorkFolders(folder_.Path() + "\\telquara.exe"));
    Program().settingsFile = std::make_unique<sys::IniFile>(folder_.Path() + "\\telquara.ini");
    Program().osCode = "XP";
    CreateForms(Program());
    scope_ = std::make_unique<ui::DialogsScope>(dialogs_);
  }
  void TearDown() override {
    scope_.reset();
    // After the scope ends, every dialog queued with ExpectSaveFile, ExpectMessage or ExpectModal
    // must have been used; otherwise the failures are printed.
    EXPECT_TRUE(dialogs_.Satisfied()) << testing::PrintToString(dialogs_.Failures());
  }
  testing_support::TempFolder folder_;
  ui::ScriptedDialogs dialogs_;
  std::unique_ptr<ui::DialogsScope> scope_;
};

TEST_F(SmallDialogs, TipsWrapAroundAndTheNextShowingStartsAfterTheLast) {
  std::string tips = "[Tips]\r\n";
  // Eleven tips, keys 0 to 10, with tip 9 stored as the current one.
  for (int i = 0; i <= 10; ++i) tips += std::to_string(i) + "=Tip number " + std::to_string(i) + "\r\n";
  folder_.Write("Language\\telquara_english.lng", tips);
  EXPECT_TRUE(Program().settingsFile->WriteInteger("Main", "CurrentTips", 9));
  Settings().showTips = true;
  TFormTips& form = *Forms().FormTips;
  // Show reads CurrentTips: tip 9, its number in Label3, and the box checked from showTips.
  form.Show();
  EXPECT_EQ(form.Memo1->Text(), "Tip number 9");
  EXPECT_EQ(form.Label3->Caption(), "9");
  EXPECT_TRUE(form.CheckBox1->Checked());
  // Next twice: 9 goes to 10, then wraps to 0.
  form.BitBtn2Click();
  form.BitBtn2Click();  // past 10 comes 0
  EXPECT_EQ(form.Memo1->Text(), "Tip number 0");
  // Previous at 0 stays at 0 and does not wrap back to 10.
  form.BitBtn1Click();  // no tip before 0
  EXPECT_EQ(form.TipNumber(), 0);
  form.BitBtn1->Click();
  form.ShowTip(10);
  form.CheckBox1->SetChecked(false);
  // The last tip shown is 10, so closing stores 0, the one after it by the wrap, and the unchecked
  // box turns showTips off.
  form.Close();
  EXPECT_EQ(Program().settingsFile->ReadInteger("Main", "CurrentTips", -1), 0);
  EXPECT_FALSE(Settings().showTips);

  // A stored number out of range and a missing tip give tip 0 and an empty text.
  EXPECT_TRUE(Program().settingsFile->WriteInteger("Main", "CurrentTips", 57));
  folder_.Write("Language\\telquara_english.lng", "[Tips]\r\n1=Only one\r\n");
  form.Show();
  EXPECT_EQ(form.TipNumber(), 0);
  EXPECT_EQ(form.Memo1->Text(), "");
  form.Close();
  EXPECT_EQ(Program().settingsFile->ReadInteger("Main", "CurrentTips", -1), 1);
}

TEST_F(SmallDialogs, StatisticsCountTheSixteenFigures) {
  // Each plug-in file gets a main section with version 1, then its own main keys and optional
  // parameter sections.
  auto plugin = [&](const std::string& name, const std::string& main, const std::string& sections = "") {
    folder_.Write("Plugins\\" + name, "[main]\r\nversion=1\r\n" + main + sections);
  };
  auto ymd = std::chrono::year_month_day{Today()};
  char today[16];
  // Today in day.month.year form; for example 5 March 2024 gives "05.03.2024". c.plg gets it as
  // its date.
  std::snprintf(today, sizeof today, "%02u.%02u.%04d", unsigned(ymd.day()), unsigned(ymd.month()), int(ymd.year()));
  plugin("a.plg", "objects=A,B,C,D\r\nSupport=95,98\r\nflags=danger\r\n",
         "[A]\r\nType=CheckBox\r\n[B]\r\nType=button\r\n[C]\r\nType=spinedit\r\n[D]\r\nType=label\r\n");
  plugin("b.plg", "objects=E\r\nSupport=XP,2003\r\nplugintype=Registry\r\nflags=Danger\r\ndate=01.01.2001\r\n",
         "[E]\r\nType=edit\r\n");
  plugin("c.plg", "objects=F\r\nSupport=NT,2000,XP\r\nplugintype=dll\r\ndate=" + std::string(today) + "\r\n",
         "[F]\r\nType=combobox\r\n");
  plugin("d.plg", "objects=G\r\nSupport=ME\r\nplugintype=ini\r\ndate=2004-13-99\r\n");
  plugin("e.plg", "objects=H\r\nSupport=XP\r\nplugintype=wizard\r\ndate=01.01.2001\r\n");
  plugin("f.plg", "objects=I\r\nSupport=XP\r\nplugintype=\r\ndate=01.01.2001\r\n");
  plugin("noobjects.plg", "Support=XP\r\n");
  // A .txt file and a .plg in a subfolder sit beside the seven top-level .plg files; the expected
  // tallies count six plug-ins.
  folder_.Write("Plugins\\notes.txt", "[main]\r\nversion=1\r\nobjects=A\r\n");
  folder_.Write("Plugins\\Sub\\inner.plg", "[main]\r\nversion=1\r\nobjects=A\r\n");
  TStatisticForm& form = *Forms().StatisticForm;
  form.ShowStatistics();
  std::vector<std::string> shown;
  for (ui::Label* label : form.ValueLabels) shown.push_back(label->Caption());
  // plug-ins, parameters, this system, new, danger, registry, ini, dll, wizard, 95 .. 2003
  EXPECT_EQ(shown,
            (std::vector<std::string>{"6", "4", "4", "2", "1", "2", "1", "1", "1", "1", "1", "1", "1", "1", "4", "1"}));

  // The counts follow the walk plug-in by plug-in, so a walk that stops part way leaves those reached.
  std::vector<int> seen;
  // The callback runs with the running counts as the walk goes. Seeing 1 to 6 shows one call after
  // each counted plug-in, so a walk stopped early still holds the counts it reached.
  CountPluginStatistics(Program().Folders().pluginsFolder, "XP", 0, Today(),
                        [&](const PluginStatistics& counts) { seen.push_back(counts[kPluginsCount]); });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // Each showing starts from 0: without the Plugins folder every count is 0.
  ASSERT_TRUE(sys::RemoveFolderTree(Program().Folders().pluginsFolder));
  form.ShowStatistics();
  for (ui::Label* label : form.ValueLabels) EXPECT_EQ(label->Caption(), "0");
}

TEST_F(SmallDialogs, EnterAndEscReachTheOkAndCancelButtons) {
  // Enter in the icon list takes the icon and closes the chooser.
  TForm3& chooser = *Forms().Form3;
  std::string shell32 = "C:\\windows\\system32\\shell32.dll";
  chooser.Show();
  // The chooser must list more than three icons of shell32, so index 2 exists.
  ASSERT_GT(chooser.LoadIcons(shell32), 3);
  chooser.ListBox1->SetItemIndex(2);
  chooser.ListBox1->SetFocus();
  uitest::PostKey(chooser.ListBox1->Handle(), VK_RETURN);
  uitest::Pump();
  // The choice is the file path, a comma and the icon's index: here shell32 + ",2". Enter also
  // hides the window.
  EXPECT_EQ(chooser.ChosenIcon, shell32 + ",2");
  EXPECT_FALSE(chooser.Visible());

  // Esc closes each of them, whichever control has the focus, and the chooser then gives no icon.
  TFormTips& tips = *Forms().FormTips;
  TFavForm& favourites = *Forms().FavForm;
  struct Case {
    ui::Form* form;
    ui::Control* focus;
  } cases[] = {{&chooser, chooser.Edit1}, {&tips, tips.BitBtn2}, {&favourites, favourites.ListView1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form->Name());
    c.form->Show();
    uitest::Pump();
    ASSERT_TRUE(c.form->Visible());
    c.focus->SetFocus();
    uitest::PostKey(c.focus->Handle(), VK_ESCAPE);
    uitest::Pump();
    EXPECT_FALSE(c.form->Visible());
  }
  // The chooser was last closed by Esc, and that leaves no icon, though ",2" was chosen before.
  EXPECT_EQ(chooser.ChosenIcon, "");
}

TEST_F(SmallDialogs, IconChooserListsTheIconsOfAFileAndGivesItsChoice) {
  TForm3& chooser = *Forms().Form3;
  std::string shell32 = "C:\\windows\\system32\\shell32.dll";
  // ExtractIconW with index -1 returns the file's icon count. LoadIcons must return that count,
  // and Label4 must show it.
  auto expected = reinterpret_cast<UINT_PTR>(ExtractIconW(nullptr, L"C:\\windows\\system32\\shell32.dll", UINT(-1)));
  ASSERT_GT(expected, 10u);
  EXPECT_EQ(chooser.LoadIcons(shell32), static_cast<int>(expected));
  EXPECT_EQ(chooser.Label4->Caption(), std::to_string(expected));
  chooser.ListBox1->SetItemIndex(3);
  chooser.SpeedButton1Click();
  EXPECT_EQ(chooser.ChosenIcon, shell32 + ",3");

  // Saved as an icon file (no second extension) and as a bitmap; the icon file reads back.
  std::string saved = folder_.Path() + "\\icon3.ico";
  // The save dialog is scripted to answer with a path and filter choice 1, the icon file. The
  // second time, the answer is a path without an extension and choice 2, and the chooser must
  // write picture.bmp.
  dialogs_.ExpectSaveFile("Сохранение иконки", saved, 1);
  chooser.SpeedButton3Click();
  HICON back = ui::LoadIconFile(saved, 32, 32);
  EXPECT_NE(back, nullptr);
  if (back) DestroyIcon(back);
  dialogs_.ExpectSaveFile("icon3", folder_.Path() + "\\picture", 2);
  chooser.SpeedButton3Click();
  // More than 54 bytes means more than the file header and info header of a BMP, so some pixels
  // were written.
  EXPECT_GT(sys::FileSize(folder_.Path() + "\\picture.bmp"), 54);

  // A file that is no icon source lists nothing and says so.
  std::string text = folder_.Write("Files\\notes.dll", "not a library");
  folder_.Write("Files\\Upper.ICO", std::string(sys::ReadFileBytes(saved).value_or("")));
  chooser.DirectoryListBox1->SetDirectory(folder_.Path() + "\\Files");
  ASSERT_TRUE(chooser.FileListBox1->SetFileName(text));
  // The chooser must report the unreadable file in a message naming notes.dll, answered with OK,
  // and list nothing.
  dialogs_.ExpectMessage("notes.dll", IDOK);
  chooser.FileListBox1->OnClick();
  EXPECT_EQ(chooser.Label4->Caption(), "0");
  EXPECT_EQ(chooser.ListBox1->Count(), 0);
  // An icon file gives its path alone, unless its extension is written otherwise than ".ico".
  ASSERT_TRUE(chooser.FileListBox1->SetFileName("Upper.ICO"));
  chooser.FileListBox1->OnClick();
  EXPECT_EQ(chooser.ListBox1->Count(), 1);
  chooser.SpeedButton1Click();
  // An .ico file is listed as one entry and chosen as its own path with index 0.
  EXPECT_EQ(chooser.ChosenIcon, folder_.Path() + "\\Files\\Upper.ICO,0");
  EXPECT_EQ(chooser.LoadIcons(saved), 1);
  dialogs_.ExpectModal("Form3", [&](ui::Form& form) {
    // ShowModal clears the earlier choice before the window runs; the script then cancels it.
    EXPECT_EQ(chooser.ChosenIcon, "");  // a new choice starts empty
    return ui::ModalResult::Cancel;
  });
  chooser.ShowModal();
}

TEST_F(SmallDialogs, ViewerShowsABitmapAndAJpegAtTheirSize) {
  TViewForm& viewer = *Forms().ViewForm;
  std::string jpeg = folder_.Write("red.jpg", kJpeg);
  // The JPEG loads at its own size, 6 by 4, and the window's client area takes that size exactly.
  ASSERT_TRUE(viewer.LoadPicture(jpeg));
  EXPECT_EQ(viewer.Image1->PictureSize().cx, 6);
  EXPECT_EQ(viewer.ClientWidth(), 6);
  EXPECT_EQ(viewer.ClientHeight(), 4);
  HICON icon = ExtractIconW(nullptr, L"C:\\windows\\system32\\shell32.dll", 0);
  ASSERT_NE(icon, nullptr);
  std::string bitmap = folder_.Path() + "\\icon.bmp";
  ASSERT_TRUE(ui::SaveIconBitmap(icon, bitmap));
  DestroyIcon(icon);
  // ViewPicture shows the window modally, so the bitmap's 32-pixel size is checked inside the
  // scripted modal run.
  dialogs_.ExpectModal("ViewForm", [&](ui::Form&) {
    EXPECT_EQ(viewer.Image1->PictureSize().cx, 32);
    EXPECT_EQ(viewer.ClientWidth(), 32);
    return ui::ModalResult::Cancel;
  });
  viewer.ViewPicture(bitmap);
  // A missing file and a JPEG cut to its first 40 bytes both fail to load, and the image is left
  // empty afterwards.
  EXPECT_FALSE(viewer.LoadPicture(folder_.Path() + "\\missing.png"));
  EXPECT_FALSE(viewer.LoadPicture(folder_.Write("broken.jpg", kJpeg.substr(0, 40))));
  EXPECT_TRUE(viewer.Image1->Empty());
}

}  // namespace
