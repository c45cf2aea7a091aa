// The main window's frame on a real start: pages, tool bar, menu, tray icon, the minimal interface,
// the command-line switches and the close check.
#include <gtest/gtest.h>

#include "clean_fixture.h"
#include "support/pump.h"
#include "sys/text.h"
#include "ui/application.h"

namespace {

using cleantest::CleanManagerTest;

class FrameTest : public CleanManagerTest {
 protected:
  // The page panels that show.
  std::vector<std::string> ShownPages() {
    std::vector<std::string> shown;
    cleanmanager::TForm1& f = Main();
    for (ui::Panel* page : {f.WizardPanel, f.RegPanel, f.FilesPanel, f.FoldersPanel, f.ListPanel, f.Addremovepanel})
      if (page->Visible()) shown.push_back(page->Name());
    return shown;
  }
  std::vector<bool> ButtonsDown() {
    cleanmanager::TForm1& f = Main();
    std::vector<bool> down;
    for (ui::ToolButton* b : {f.ToolButton5, f.ToolButton1, f.ToolButton2, f.ToolButton3, f.ToolButton4})
      down.push_back(b->Down());
    return down;
  }
  std::vector<bool> ViewItemsChecked() {
    cleanmanager::TForm1& f = Main();
    std::vector<bool> checked;
    for (ui::MenuItem* item : {f.N53, f.N54, f.N55, f.N56, f.N57}) checked.push_back(item->Checked());
    return checked;
  }
};

TEST_F(FrameTest, StartsOnTheWizardPageWithItsFrame) {
  Start();
  cleanmanager::TForm1& f = Main();
  EXPECT_EQ(f.Caption(), "Clean Manager");  // message 100, not the designed caption
  EXPECT_EQ(ShownPages(), std::vector<std::string>{"WizardPanel"});
  EXPECT_EQ(ButtonsDown(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(ViewItemsChecked(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(f.ToolButton2->Caption(), "Чистка дисков");
  EXPECT_EQ(f.N55->Caption(), "Чистка дисков");
  EXPECT_TRUE(f.ToolBar1->Visible());
  EXPECT_FALSE(Registry().PageControl2->Visible());
  EXPECT_TRUE(f.CoolTrayIcon1->Visible());
  EXPECT_EQ(f.CoolTrayIcon1->Hint(), "Zarnik Cleaner");
  EXPECT_TRUE(f.CoolTrayIcon1->MinimizeToTray());
  EXPECT_EQ(f.CoolTrayIcon1->AnimateInterval(), 100u);
  EXPECT_EQ(f.Exit1->Caption(), f.N51->Caption());
  for (ui::ProgressBar* bar : {f.ProgressBar1, f.ProgressBar2, f.ProgressBar3}) EXPECT_EQ(bar->BarColor(), 0x00FF0000u);
  for (ui::Timer* timer : {f.Timer1, f.Timer2, f.Timer3, f.ForceTimer}) EXPECT_FALSE(timer->Enabled());
  EXPECT_EQ(f.Timer3->Interval(), 100u);
}

// The settings dialog is made when first opened, on the stored options; a run that never opens it writes
// the same file and Run value as one that did.
TEST_F(FrameTest, TheSettingsDialogOpensOnTheStoredOptionsAndAnEndWithoutItKeepsThem) {
  const std::string stored =
      "[scheduler]\r\nAutorun=1\r\nAutosearch=0\r\nAutohide=1\r\nAutoclean=0\r\nAutoclose=1\r\n"
      "showcanceldialog=1\r\n";
  auto runValue = [this] {
    wchar_t command[MAX_PATH] = {};
    DWORD size = sizeof command;
    LSTATUS read = RegGetValueW(HKEY_CURRENT_USER, runKey_.Sub("").c_str(), L"Zarnik Cleaner", RRF_RT_REG_SZ, nullptr,
                                command, &size);
    return read == ERROR_SUCCESS ? sys::Narrow(command) : std::string();
  };
  ASSERT_TRUE(sys::WriteFileBytes(Ini(), stored));
  Start();
  Stop();
  std::optional<std::string> written = sys::ReadFileBytes(Ini());
  ASSERT_TRUE(written.has_value());
  EXPECT_NE(written->find("Width="), std::string::npos) << *written;
  std::string command = runValue();
  EXPECT_NE(command, "");

  ASSERT_TRUE(sys::WriteFileBytes(Ini(), stored));
  runKey_.DeleteValue("", "Zarnik Cleaner");
  Start();
  cleanmanager::TSettForm& s = Sett();
  EXPECT_EQ(s.Caption(), Main().settmenu->Caption());
  std::vector<bool> checked, enabled;
  for (ui::CheckBox* box : {s.CheckBox1, s.CheckBox2, s.CheckBox3, s.CheckBox4, s.CheckBox5, s.CheckBox6}) {
    checked.push_back(box->Checked());
    enabled.push_back(box->Enabled());
  }
  EXPECT_EQ(checked, (std::vector<bool>{true, false, true, false, true, true}));
  // Without the search at start, what follows it is closed to change.
  EXPECT_EQ(enabled, (std::vector<bool>{true, true, false, false, false, false}));
  Stop();
  EXPECT_EQ(sys::ReadFileBytes(Ini()), written);
  EXPECT_EQ(runValue(), command);
}

TEST_F(FrameTest, PagesFollowTheirButtonsAndMenuItems) {
  Start();
  cleanmanager::TForm1& f = Main();
  f.ToolButton2->Click();
  EXPECT_EQ(ShownPages(), std::vector<std::string>{"FilesPanel"});
  EXPECT_EQ(ButtonsDown(), (std::vector<bool>{false, false, true, false, false}));
  EXPECT_EQ(ViewItemsChecked(), (std::vector<bool>{false, false, true, false, false}));
  f.N57->Click();
  // The lists page opens on its first list, the installed programs, with their panel inside it.
  EXPECT_EQ(ShownPages(), (std::vector<std::string>{"ListPanel", "Addremovepanel"}));
  EXPECT_EQ(ButtonsDown(), (std::vector<bool>{false, false, false, false, true}));
  f.N53->Click();
  EXPECT_EQ(ShownPages(), std::vector<std::string>{"WizardPanel"});
  EXPECT_EQ(ViewItemsChecked(), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(FrameTest, SwitchesAreTestedWithTheirIntroducersInAnyCase) {
  struct Case {
    std::vector<std::string> arguments;
    bool min;
  } cases[] = {{{"-min"}, true},   {{"/MIN"}, true}, {{"-MiN", "x"}, true}, {{"min"}, false},
               {{"--min"}, false}, {{""}, false},    {{"-mini"}, false},    {{}, false}};
  Start();
  for (const Case& c : cases) {
    program_->arguments = c.arguments;
    EXPECT_EQ(cleanmanager::HasCmdSwitch("min", "-/"), c.min) << (c.arguments.empty() ? "" : c.arguments[0]);
  }
  program_->arguments = {"xmin"};
  EXPECT_TRUE(cleanmanager::HasCmdSwitch("min", ""));  // an empty set admits any first character
}

TEST_F(FrameTest, TheMinSwitchSelectsTheMinimalInterface) {
  Start({"-MIN"});
  cleanmanager::TForm1& f = Main();
  EXPECT_FALSE(f.ToolBar1->Visible());
  for (ui::Action* a : {f.RegClean, f.DiskClean, f.FoldersClean, f.ListClean}) EXPECT_FALSE(a->Enabled());
  EXPECT_FALSE(f.N54->Enabled());
  EXPECT_TRUE(f.fastclean->Enabled());
  EXPECT_TRUE(f.CountLabelClicksRemoved());
  // The menu item shows unchecked; a click checks it and the interface stays minimal.
  EXPECT_FALSE(f.Minimalinterface1->Checked());
  f.Minimalinterface1->Click();
  EXPECT_TRUE(f.Minimalinterface1->Checked());
  EXPECT_FALSE(f.ToolBar1->Visible());
  f.Minimalinterface1->Click();
  EXPECT_TRUE(f.ToolBar1->Visible());
  EXPECT_TRUE(f.RegClean->Enabled());
  EXPECT_TRUE(f.CountLabelClicksRemoved());
}

TEST_F(FrameTest, TheMinimalInterfaceItemIsKeptAcrossRuns) {
  Start();
  cleanmanager::TForm1& f = Main();
  f.ToolButton3->Click();
  f.Minimalinterface1->Click();  // checks itself, shows the wizard page
  EXPECT_EQ(ShownPages(), std::vector<std::string>{"WizardPanel"});
  EXPECT_FALSE(f.ToolBar1->Visible());
  Restart();
  EXPECT_TRUE(Main().Minimalinterface1->Checked());
  EXPECT_FALSE(Main().ToolBar1->Visible());
  EXPECT_FALSE(Main().DiskClean->Enabled());
}

TEST_F(FrameTest, TheTrayIconHidesAndShowsTheWindow) {
  Start();
  cleanmanager::TForm1& f = Main();
  f.Show();
  uitest::Pump();
  ASSERT_TRUE(IsWindowVisible(f.Handle()));
  f.Showmainform1->Click();
  EXPECT_FALSE(IsWindowVisible(f.Handle()));
  f.CoolTrayIcon1->OnClick();
  EXPECT_TRUE(IsWindowVisible(f.Handle()));
}

TEST_F(FrameTest, SearchCompletedTellsAndBringsTheWindowBackFromTheTray) {
  Start();
  cleanmanager::TForm1& f = Main();
  f.Show();
  f.CoolTrayIcon1->HideMainForm();
  ASSERT_FALSE(IsWindowVisible(f.Handle()));
  dialogs_.ExpectMessage("Clean Manager", IDOK);  // the main window's caption as its title
  cleanmanager::ShowSearchCompleted();
  ASSERT_EQ(dialogs_.Asked().size(), 1u);
  EXPECT_NE(dialogs_.Asked()[0].find("Search completed"), std::string::npos) << dialogs_.Asked()[0];
  EXPECT_TRUE(IsWindowVisible(f.Handle()));
}

TEST_F(FrameTest, ClosingDuringAScanAsksFirst) {
  Start();
  cleanmanager::TForm1& f = Main();
  cleanmanager::ScanFlags& flags = program_->flags;
  // A paused registry scan: No keeps the window and shows the registry page.
  flags.regScanPaused = true;
  dialogs_.ExpectMessage("The Process of the registry scan not ended!", IDNO);
  f.Close();
  EXPECT_FALSE(CloseEndedTheLoop());
  EXPECT_EQ(ShownPages(), std::vector<std::string>{"RegPanel"});
  EXPECT_TRUE(f.ToolButton1->Down());
  EXPECT_TRUE(flags.regScanPaused);

  // Both scans running: message 35, then 36; Yes to the second closes even after No to the first.
  flags.regScanPaused = false;
  flags.regScanStopped = false;
  flags.driveScanStopped = false;
  dialogs_.ExpectMessage("registry scan", IDNO);
  dialogs_.ExpectMessage("drives scan", IDYES);
  dialogs_.ExpectMessage("registry scan", IDNO);  // the immediate close asks again
  f.Close();
  EXPECT_TRUE(flags.driveScanStopped);
  EXPECT_TRUE(flags.driveScanAborted);
  EXPECT_TRUE(flags.quitRequested);
  EXPECT_FALSE(flags.regScanStopped);
  EXPECT_TRUE(CloseEndedTheLoop());

  // Yes to the registry scan: the scan is told to stop and the window closes.
  flags = {};
  flags.regScanStopped = false;
  flags.wizardRunning = true;
  dialogs_.ExpectMessage("registry scan", IDYES);
  f.Close();
  EXPECT_TRUE(flags.regScanStopped);
  EXPECT_TRUE(flags.regScanAborted);
  EXPECT_FALSE(flags.wizardRunning);
  EXPECT_TRUE(CloseEndedTheLoop());
}

TEST_F(FrameTest, EscapeClosesAnIdleWindow) {
  Start();
  WORD key = VK_ESCAPE;
  Main().OnKeyDown(key, {});
  EXPECT_TRUE(CloseEndedTheLoop());
}

}  // namespace
