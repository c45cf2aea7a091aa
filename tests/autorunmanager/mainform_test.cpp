// The main window's autorun page: the list and its info panel, tool tips, delete, enable/disable, the
// go-to and run actions, help and the tray.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>

#include "sys/files.h"
#include "sys/text.h"
#include "window_fixture.h"

using namespace autorun;
using autorun_testing::AutorunWindowTest;
using autorun_testing::Folders;

namespace {

TEST_F(AutorunWindowTest, RowsFillTheInfoPanelAndTheirToolTips) {
  std::string name = ValueName(8, "info");
  WriteValue(8, name, REG_SZ, "c:\\zarnik\\info.exe /x");
  Start();
  TForm1& f = Form();
  int row = Row(name);
  ASSERT_GE(row, 0);
  Select(row);
  EXPECT_EQ(f.Edit21->Text(), name);
  EXPECT_EQ(f.Edit10->Text(), "c:\\zarnik\\info.exe /x");
  EXPECT_EQ(f.Edit6->Text(), "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\" + name);
  EXPECT_EQ(f.ListView2->ItemText(row, 3), "Registry - Current user, Run");
  EXPECT_EQ(f.ListView2->ItemStateImage(row), 0);
  EXPECT_TRUE(f.Edit->Enabled() && f.Delete->Enabled() && f.Run->Enabled());

  winIni_.WriteString("windows", "Run", "c:\\x.exe");
  f.LoadAutorunList();
  int winRow = Row("Win.ini - c:\\x.exe");
  ASSERT_GE(winRow, 0);
  EXPECT_EQ(f.ListView2InfoTip(winRow),
            "Name: Win.ini - c:\\x.exe\n\r\n\rCommand: c:\\x.exe\n\r\n\rRun: \n\r\n\rType: win.ini - [Windows],Run\n\r\n\r"
            "Placement: " + Folders()[kWindowsFolder] + "win.ini, [Windows], Run\n\r\n\rDescription: ");
}

TEST_F(AutorunWindowTest, DeleteAsksAndSelectsTheRowAtTheSamePlace) {
  std::string first = ValueName(8, "del_a"), second = ValueName(8, "del_b");
  WriteValue(8, first, REG_SZ, "c:\\zarnik\\a.exe");
  WriteValue(8, second, REG_SZ, "c:\\zarnik\\b.exe");
  Start();
  TForm1& f = Form();
  int row = Row(first);
  Select(row);
  dialogs.ExpectMessage("Are you really won't to remove?\n\r" + first, IDNO);
  f.Delete->Execute();
  EXPECT_TRUE(ReadValue(8, first).has_value());
  EXPECT_EQ(Row(first), row);

  dialogs.ExpectMessage(first, IDYES);
  f.Delete->Execute();
  EXPECT_FALSE(ReadValue(8, first).has_value());
  EXPECT_EQ(Row(first), -1);
  EXPECT_EQ(f.ListView2->ItemIndex(), row);
  EXPECT_EQ(f.ListView2->ItemText(row), f.rows[row].caption);
  EXPECT_EQ(f.rows.size(), static_cast<size_t>(f.ListView2->Count()));
  EXPECT_EQ(f.Edit21->Text(), f.rows[row].caption);

  // The last row deleted: the new last row is selected.
  int last = f.ListView2->Count() - 1;
  std::string lastCaption = f.ListView2->ItemText(last);
  if (lastCaption == second) {
    Select(last);
    dialogs.ExpectMessage(second, IDYES);
    f.Delete->Execute();
    EXPECT_EQ(f.ListView2->ItemIndex(), last - 1);
  }
}

TEST_F(AutorunWindowTest, ToggleMovesTheEntryAndUpdatesTheRowInPlace) {
  std::string name = ValueName(10, "toggle");
  WriteValue(10, name, REG_SZ, "c:\\zarnik\\t.exe");
  Start();
  TForm1& f = Form();
  int row = Row(name);
  Select(row);
  f.Enbl_Dsbl->Execute();
  EXPECT_EQ(f.ListView2->ItemStateImage(row), 1);
  EXPECT_EQ(f.ListView2->ItemText(row, 3), "Registry - Current user, RunOnce (Disabled)");
  EXPECT_TRUE(ReadValue(14, name).has_value());
  EXPECT_FALSE(ReadValue(10, name).has_value());
  EXPECT_EQ(f.Edit6->Text(), "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce-\\" + name);

  // A double click on the list toggles back.
  f.ListView2->OnDblClick();
  EXPECT_EQ(f.ListView2->ItemStateImage(row), 0);
  EXPECT_EQ(f.ListView2->ItemText(row, 3), "Registry - Current user, RunOnce");
  EXPECT_TRUE(ReadValue(10, name).has_value());
}

TEST_F(AutorunWindowTest, GoToActionsStartExplorerNotepadOrTheCommand) {
  std::string link = StartupFile(kUserStartupPlace, "goto.txt");
  std::ofstream(std::filesystem::path(sys::Widen(link))) << "x";
  winIni_.WriteString("windows", "Load", "c:\\load.exe");
  Start();
  TForm1& f = Form();
  Select(Row("goto.txt"));
  f.gotolocation->Execute();
  f.gotocommand->Execute();
  Select(Row("Win.ini - c:\\load.exe"));
  f.gotolocation->Execute();
  f.Run->Execute();
  ASSERT_EQ(launcher.calls.size(), 4u);
  EXPECT_EQ(launcher.calls[0].file, "explorer.exe /select, " + link);
  EXPECT_EQ(launcher.calls[0].showCommand, SW_SHOW);
  EXPECT_EQ(launcher.calls[1].file, "explorer.exe /select, " + sys::LowerCase(link));
  EXPECT_EQ(launcher.calls[2].file, "notepad.exe " + Folders()[kWindowsFolder] + "win.ini");
  EXPECT_EQ(launcher.calls[3].file, "c:\\load.exe");
  EXPECT_EQ(launcher.calls[3].showCommand, SW_SHOWNORMAL);
}

TEST_F(AutorunWindowTest, HelpOpensTheGuideOfTheLanguageWhenItExists) {
  Start();
  Form().help->Execute();
  EXPECT_TRUE(launcher.calls.empty());
  std::string guide = folder.Write("Language\\zarnikutilities_guide_english.chm", "chm");
  Form().help->Execute();
  ASSERT_EQ(launcher.calls.size(), 1u);
  EXPECT_EQ(launcher.calls[0].verb, "open");
  EXPECT_EQ(launcher.calls[0].file, guide);
}

TEST_F(AutorunWindowTest, TrayClickHidesAndRestoresTheWindowAndPanelsFollowTheViewMenu) {
  Start();
  TForm1& f = Form();
  EXPECT_EQ(f.bsTrayIcon1->Hint(), "Zarnik Utilities - Autorun manager");
  f.bsTrayIcon1->OnClick();
  EXPECT_FALSE(IsWindowVisible(f.Handle()));
  EXPECT_EQ(f.showmainwindow->Tag(), 1);
  f.bsTrayIcon1->OnClick();
  EXPECT_TRUE(IsWindowVisible(f.Handle()));

  f.bsSkinExPanel2->CloseButton()->Click();
  EXPECT_FALSE(f.bsSkinExPanel2->Visible());
  EXPECT_FALSE(f.Showmaininfo1->Checked());
  f.Showmaininfo1->Click();
  EXPECT_TRUE(f.bsSkinExPanel2->Visible());
  bool rolled = f.bsSkinExPanel2->RollState();
  f.bsSkinExPanel2->OnDblClick();
  EXPECT_NE(f.bsSkinExPanel2->RollState(), rolled);
}

}  // namespace
