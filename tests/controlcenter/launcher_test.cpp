// The launcher: which programs can be started, how they start, hide-and-wait, and the tray toggle.
#include <gtest/gtest.h>
#include <windows.h>

#include "fixture.h"
#include "sys/files.h"
#include "sys/launcher.h"

using namespace controlcenter;
using controlcenter_test::ControlCenterTest;

namespace {

// Records what the control center shows while a started program runs.
class WatchingLauncher : public sys::RecordingLauncher {
 public:
  // Takes the window's and tray icon's visibility at the moment of the start, before the recording
  // launcher notes the call.
  bool StartAndWait(const std::string& commandLine, int showCommand) override {
    TForm1& form = MainWindow();
    windowShownWhileRunning = IsWindowVisible(form.Handle()) != FALSE;
    trayShownWhileRunning = form.bsTrayIcon1->Visible();
    return RecordingLauncher::StartAndWait(commandLine, showCommand);
  }
  // Both start true, so a test whose start never reached this launcher fails its false checks.
  bool windowShownWhileRunning = true;
  bool trayShownWhileRunning = true;
};

// The system's launcher, noting whether each start succeeded.
class CheckedSystemLauncher : public sys::SystemLauncher {
 public:
  // Passes the real start through and keeps its result, so a test can check that the program
  // really ran.
  bool StartAndWait(const std::string& commandLine, int showCommand) override {
    results.push_back(SystemLauncher::StartAndWait(commandLine, showCommand));
    return results.back();
  }
  std::vector<bool> results;
};

TEST_F(ControlCenterTest, OnlyProgramsBesideTheControlCenterCanBeStarted) {
  std::string telquara = folder.Write("telquara.exe", "");
  std::string ralvinto = sys::ExtractFilePath(sys::ModuleFileName()) + "ralvinto.exe";
  // A real executable is copied over the empty file so that its picture can be taken; Image6 alone
  // is filled below.
  ASSERT_TRUE(CopyFileW(sys::Widen(ralvinto).c_str(), sys::Widen(telquara).c_str(), FALSE));
  Start();
  TForm1& form = Form();
  // The groups the user chooses to see the other buttons.
  form.Action2->Execute();
  form.Action3->Execute();
  form.Action1->Execute();
  ui::Button* buttons[] = {form.bsSkinButton4, form.bsSkinButton5, form.bsSkinButton6, form.bsSkinButton7,
                           form.bsSkinButton8};
  for (int i = 0; i < 5; ++i) {
    // Only the third of the five, bsSkinButton6 with its menu and tray items, has its program
    // beside the control center.
    bool expected = i == 2;
    EXPECT_EQ(buttons[i]->Enabled(), expected) << i;
    EXPECT_EQ(form.utilsItems[i]->Enabled(), expected) << i;
    EXPECT_EQ(form.trayItems[i]->Enabled(), expected) << i;
  }
  EXPECT_FALSE(form.Image6->Empty());
  EXPECT_TRUE(form.Image3->Empty());
  EXPECT_TRUE(form.Image7->Empty());
  EXPECT_TRUE(form.Image5->Empty());

  sys::RecordingLauncher launcher;
  sys::LauncherScope scope(launcher);
  // A click on the disabled button and on its menu item still starts nothing.
  form.bsSkinButton4->Click();
  form.utilsItems[0]->Click();
  EXPECT_TRUE(launcher.calls.empty());
}

TEST_F(ControlCenterTest, HideAndWaitRemovesWindowAndTrayIconUntilTheProgramEnds) {
  folder.Write("holmestra.exe", "");
  Start();
  WatchingLauncher launcher;
  sys::LauncherScope scope(launcher);
  Form().trayItems[4]->Click();
  ASSERT_EQ(launcher.calls.size(), 1u);
  // With hide-and-wait on by default, the start waits for the program and hides the window and
  // tray icon meanwhile, showing them again afterwards.
  EXPECT_EQ(launcher.calls[0].kind, "wait");
  // Quoted, so that a folder with blanks is one argument.
  EXPECT_EQ(launcher.calls[0].file, "\"" + folder.Path() + "\\holmestra.exe\"");
  EXPECT_EQ(launcher.calls[0].showCommand, SW_SHOWNORMAL);
  EXPECT_FALSE(launcher.windowShownWhileRunning);
  EXPECT_FALSE(launcher.trayShownWhileRunning);
  EXPECT_TRUE(IsWindowVisible(Form().Handle()));
  EXPECT_TRUE(Form().bsTrayIcon1->Visible());
}

TEST_F(ControlCenterTest, WithoutHideAndWaitTheWindowStaysAndStartsAgain) {
  folder.Write("vistomel.exe", "");
  // With the option off, each click starts the program without waiting, and the window stays
  // visible.
  WriteSettings("[main]\r\nhidetotrayonrun=0\r\n");
  Start();
  sys::RecordingLauncher launcher;
  sys::LauncherScope scope(launcher);
  Form().bsSkinButton4->Click();
  Form().bsSkinButton4->Click();
  ASSERT_EQ(launcher.calls.size(), 2u);
  for (const auto& call : launcher.calls) {
    EXPECT_EQ(call.kind, "start");
    EXPECT_EQ(call.file, "\"" + folder.Path() + "\\vistomel.exe\"");
  }
  EXPECT_TRUE(IsWindowVisible(Form().Handle()));
  // Checked in the Settings dialog, the option holds from the next start on.
  ClickBox(Dialog().bsSkinCheckRadioBox3);
  Form().bsSkinButton4->Click();
  ASSERT_EQ(launcher.calls.size(), 3u);
  EXPECT_EQ(launcher.calls[2].kind, "wait");
}

TEST_F(ControlCenterTest, StartsARealProgramFromAFolderWithBlanks) {
  std::string suite = folder.MakeFolder("Zarnik Utilities");
  std::string program = suite + "\\brosmick.exe";
  // Copies a real executable into a folder whose name has a blank.
  ASSERT_TRUE(CopyFileW(L"C:\\windows\\system32\\hostname.exe", sys::Widen(program).c_str(), FALSE));
  // A program named by the path's first word would be started by an unquoted command.
  folder.Write("Zarnik.exe", "not a program");
  // Set after the fixture's path, so programs are looked for in the suite folder.
  Program().SetExecutablePath(suite + "\\ralvinto.exe");
  Start();
  ASSERT_TRUE(Form().bsSkinButton5->Enabled());
  CheckedSystemLauncher launcher;
  sys::LauncherScope scope(launcher);
  Form().bsSkinButton5->Click();
  // One start, and it succeeded, which the stray Zarnik.exe would have prevented.
  EXPECT_EQ(launcher.results, std::vector<bool>{true});
  EXPECT_TRUE(IsWindowVisible(Form().Handle()));
  EXPECT_TRUE(Form().bsTrayIcon1->Visible());
}

TEST_F(ControlCenterTest, TrayToggleHidesAndShowsTheWindow) {
  Start();
  TForm1& form = Form();
  ASSERT_TRUE(IsWindowVisible(form.Handle()));
  form.bsTrayIcon1->OnClick();
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  EXPECT_TRUE(form.bsTrayIcon1->Visible());
  form.Restore1->Click();
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  // Restore from a minimized window brings it back to the normal state, not only to view.
  form.SetWindowState(ui::WindowState::Minimized);
  form.Restore1->Click();
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  EXPECT_EQ(form.GetWindowState(), ui::WindowState::Normal);
}

TEST_F(ControlCenterTest, GroupButtonsShowOneGroupAtATime) {
  Start();
  TForm1& form = Form();
  // The groups hidden at start are made when first shown.
  using Group = ui::GroupBox* TForm1::*;
  const Group groups[] = {&TForm1::bsSkinGroupBox1, &TForm1::bsSkinGroupBox3, &TForm1::bsSkinGroupBox4,
                          &TForm1::bsSkinGroupBox5};
  struct Case {
    ui::Button* button;
    Group group;
  } cases[] = {{form.bsSkinButton2, &TForm1::bsSkinGroupBox3},
               {form.bsSkinButton3, &TForm1::bsSkinGroupBox4},
               {form.bsSkinButton9, &TForm1::bsSkinGroupBox5},
               {form.bsSkinButton1, &TForm1::bsSkinGroupBox1},
               {form.bsSkinButton2, &TForm1::bsSkinGroupBox3}};
  // After each click the clicked group exists and is the only made group that is visible; the last
  // case returns to a group already made.
  for (const Case& c : cases) {
    c.button->Click();
    ASSERT_NE(form.*c.group, nullptr) << c.button->Name();
    for (Group group : groups) {
      if (ui::GroupBox* box = form.*group) {
        EXPECT_EQ(box->Visible(), group == c.group) << box->Name();
      }
    }
  }
}

TEST_F(ControlCenterTest, HelpOpensTheGuideOfTheLanguageWhenItExists) {
  Start();
  sys::RecordingLauncher launcher;
  sys::LauncherScope scope(launcher);
  Form().Help1->Click();
  // Without the guide file of the current language, Help opens nothing.
  EXPECT_TRUE(launcher.calls.empty());
  std::string guide = folder.Write("Language\\zarnikutilities_guide_english.chm", "");
  Form().Help1->Click();
  ASSERT_EQ(launcher.calls.size(), 1u);
  EXPECT_EQ(launcher.calls[0].verb, "open");
  EXPECT_EQ(launcher.calls[0].file, guide);
}

}  // namespace
