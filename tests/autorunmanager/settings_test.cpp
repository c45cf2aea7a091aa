// Start-up of the autorun manager: brosmick.ini and its defaults, the NT family, the language file's
// texts and messages.
#include <gtest/gtest.h>
#include <windows.h>

#include "sys/files.h"
#include "ui/shortcut.h"
#include "window_fixture.h"

using namespace autorun;
using autorun_testing::AutorunWindowTest;

namespace {

// With no settings file in the fixture's folder, every value comes from the built-in defaults. The
// placement is what DefaultPlacement derives from the screen size and the form's designed size.
// The window is normal on the first page, both info panels are shown and rolled, and the three
// view toggles are checked.
TEST_F(AutorunWindowTest, WithoutSettingsEverySettingHasItsDefault) {
  Start();
  TForm1& f = Form();
  int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  Placement expected = DefaultPlacement(screenWidth, screenHeight, f.Width(), f.Height());
  EXPECT_EQ(f.Width(), expected.width);
  EXPECT_EQ(f.Height(), expected.height);
  EXPECT_EQ(f.Left(), expected.left);
  EXPECT_EQ(f.Top(), expected.top);
  EXPECT_EQ(f.GetWindowState(), ui::WindowState::Normal);
  EXPECT_EQ(f.PageControl1->ActivePage(), f.TabSheet1);
  EXPECT_EQ(f.TabSheet1->Caption(), "System AutoRun");
  // Page 1 is built only when first shown, so it is visited before its panel is checked; VisitPage
  // then returns to the page that was active.
  VisitPage(1);
  for (ui::ExPanel* panel : {f.bsSkinExPanel1, f.bsSkinExPanel2}) {
    EXPECT_TRUE(panel->Visible()) << panel->Name();
    EXPECT_TRUE(panel->RollState()) << panel->Name();
  }
  EXPECT_TRUE(f.Showmaininfo1->Checked());
  EXPECT_TRUE(f.Showserviceinfopanel1->Checked());
  EXPECT_TRUE(f.Showbuttonspanel1->Checked());
  EXPECT_TRUE(f.bsSkinToolBar->Visible());
  // Starting reads settings but writes none; the file appears only when a save runs.
  EXPECT_FALSE(sys::FileExists(folder.Path() + "\\brosmick.ini"));
}

TEST_F(AutorunWindowTest, SettingsWrittenAtCloseComeBackAtTheNextStart) {
  Start();
  TForm1& f = Form();
  f.SetBounds(40, 50, 700, 500);
  f.PageControl1->SetActivePageIndex(2);
  f.bsSkinExPanel2->Close();
  VisitPage(1);
  f.bsSkinExPanel1->SetRollState(false);
  f.Showbuttonspanel1->Click();
  f.SetWindowState(ui::WindowState::Maximized);
  // The window is maximized at the save. The stored position and size are still the normal bounds
  // set above (40, 50, 700, 500), and WindowState records the maximized state that the next start
  // restores.
  ASSERT_TRUE(SaveSettings());
  EXPECT_EQ(f.GetWindowState(), ui::WindowState::Normal);
  EXPECT_EQ(Setting("Language"), "english");
  EXPECT_EQ(Setting("WindowState"), "1");
  EXPECT_EQ(Setting("ScreenX"), "40");
  EXPECT_EQ(Setting("Width"), "700");
  EXPECT_EQ(Setting("PageIndex"), "2");
  // Each value traces to a step above: MainInfoVisible 0 comes from closing bsSkinExPanel2,
  // SrvInfoRollup 0 from unrolling bsSkinExPanel1, and ButtonsBarVisible 0 from the click that
  // unchecks the default-checked toggle.
  EXPECT_EQ(Setting("MainInfoVisible"), "0");
  EXPECT_EQ(Setting("SrvInfoRollup"), "0");
  EXPECT_EQ(Setting("ButtonsBarVisible"), "0");

  Start();
  TForm1& again = Form();
  EXPECT_EQ(again.GetWindowState(), ui::WindowState::Maximized);
  again.SetWindowState(ui::WindowState::Normal);
  EXPECT_EQ(again.Left(), 40);
  EXPECT_EQ(again.Top(), 50);
  EXPECT_EQ(again.Height(), 500);
  EXPECT_EQ(again.PageControl1->ActivePageIndex(), 2);
  EXPECT_FALSE(again.bsSkinExPanel2->Visible());
  EXPECT_FALSE(again.Showmaininfo1->Checked());
  EXPECT_FALSE(again.bsSkinToolBar->Visible());
  EXPECT_FALSE(again.Showbuttonspanel1->Checked());
  // The services page, not shown in this run, keeps its settings; its hidden info panel is hidden when shown.
  again.Showserviceinfopanel1->Click();
  ASSERT_TRUE(SaveSettings());
  // The roll state saved in the first run survives this save although page 1 was never built in
  // this run, and SrvInfoVisible follows the click above.
  EXPECT_EQ(Setting("SrvInfoRollup"), "0");
  EXPECT_EQ(Setting("SrvInfoVisible"), "0");
  Start();
  VisitPage(1);
  EXPECT_FALSE(Form().bsSkinExPanel1->RollState());
  EXPECT_FALSE(Form().bsSkinExPanel1->Visible());
  EXPECT_FALSE(Form().Showserviceinfopanel1->Checked());
}

TEST_F(AutorunWindowTest, TheNtFamilyChoosesTheServicesPageAndTheStartupFiles) {
  for (bool nt : {true, false}) {
    ntFamily = nt;
    osCode = nt ? "XP" : "98";
    Start();
    TForm1& f = Form();
    EXPECT_EQ(f.TabSheet5->TabVisible(), nt);
    // bootini, confignt and Autoexecnt are enabled only on the NT family, Autoexec and config only
    // outside it; system, wininit and winstart are enabled on both.
    EXPECT_EQ(f.bootini->Enabled(), nt);
    EXPECT_EQ(f.confignt->Enabled(), nt);
    EXPECT_EQ(f.Autoexecnt->Enabled(), nt);
    EXPECT_EQ(f.Autoexec->Enabled(), !nt);
    EXPECT_EQ(f.config->Enabled(), !nt);
    EXPECT_TRUE(f.system->Enabled() && f.wininit->Enabled() && f.winstart->Enabled());
    // The name is the fixture's code after a fixed prefix: "Windows XP" in the first pass,
    // "Windows 98" in the second.
    EXPECT_EQ(Program().osName, "Windows " + osCode);
  }
}

TEST_F(AutorunWindowTest, LanguageFileTextsAndMessages) {
  // One [main] key can feed several controls: 14 sets Delete's caption and hint and Delete1, 70 a
  // list column and Label18, and 83 both info panels. In [messages], 6 and 23 are present with
  // empty values.
  folder.Write("Language\\brosmick_english.lng",
               "[main]\r\n7=Seven\r\n14=Remove\r\n70=Entry\r\n83=Info\r\n[messages]\r\n6=\r\n23=\r\n5=Runs\r\n");
  Start();
  TForm1& f = Form();
  EXPECT_EQ(f.TabSheet1->Caption(), "Seven");
  EXPECT_EQ(f.Delete->Caption(), "Remove");
  EXPECT_EQ(f.Delete->Hint(), "Remove");
  EXPECT_EQ(f.Delete1->Caption(), "Remove");
  EXPECT_EQ(f.ListView2->ColumnCaption(0), "Entry");
  f.bsSkinExPanel2->SetRollState(false);
  EXPECT_EQ(f.Label18->Caption(), "Entry");
  EXPECT_EQ(f.bsSkinExPanel2->Caption(), "Info");
  VisitPage(1);
  EXPECT_EQ(f.bsSkinExPanel1->Caption(), "Info");
  EXPECT_EQ(f.Caption(), "Autorun Manager");
  // The two empty entries end differently: message 6 keeps its built-in text while message 23
  // reads back empty.
  EXPECT_EQ(Program().Message(6), "Wrong file name!");
  EXPECT_EQ(Program().Message(5), "Runs");
  EXPECT_EQ(Program().Message(23), "");
  EXPECT_EQ(Dialog().Button1->Caption(), "Save");

  // Key 40 names the first page again, after key 7.
  folder.Write("Language\\brosmick_english.lng", "[main]\r\n7=Seven\r\n40=Forty\r\n");
  Start();
  // Both keys name the first page, and key 40 is applied after key 7, so "Forty" is the caption
  // left.
  EXPECT_EQ(Form().TabSheet1->Caption(), "Forty");
}

TEST_F(AutorunWindowTest, ActionShortcutsReachOnlyTheActionsOfTheCurrentPage) {
  std::string name = ValueName(8, "keys");
  WriteValue(8, name, REG_SZ, "c:\\zarnik\\keys.exe");
  Start();
  TForm1& f = Form();
  Select(Row(name));
  // F9 goes through the form's IsShortCut to the action of the selected row, which the recording
  // launcher sees as one call with that row's file.
  ASSERT_TRUE(f.IsShortCut(ui::TextToShortCut("F9")));
  ASSERT_EQ(launcher.calls.size(), 1u);
  EXPECT_EQ(launcher.calls[0].file, "c:\\zarnik\\keys.exe");
  EXPECT_EQ(f.Run1->ShortCutText(), "");  // the action has the key, the item only shows it

  f.PageControl1->SetActivePageIndex(2);
  // The page-change handler runs after the index is set; it updates the actions for the new page.
  f.PageControl1Change();
  EXPECT_FALSE(f.Run->Enabled());
  EXPECT_FALSE(f.Run1->Visible());
  EXPECT_FALSE(f.N4->Visible());
  // A key no enabled action takes goes on to the focused control.
  EXPECT_FALSE(f.IsShortCut(ui::TextToShortCut("Delete")));
  EXPECT_FALSE(f.IsShortCut(ui::TextToShortCut("F9")));
  EXPECT_EQ(launcher.calls.size(), 1u);
}

}  // namespace

namespace {

TEST_F(AutorunWindowTest, BrokenSettingsStartWithoutHarm) {
  const char* files[] = {
      "[Preference]\r\nPageIndex=99\r\nHeight=abc\r\nWidth=-5\r\n",
      "[Preference]\r\nPageIndex=-1\r\nScreenX=99999999\r\nScreenY=-99999999\r\nWindowstate=7\r\n",
      "[Preference]\r\nMainInfoRollup=x\r\nMainInfoVisible=\r\nButtonsBarVisible=0x1\r\n",
      "\x01\x02[Preference\r\n=\r\n[[]]\r\nPageIndex\r\n",
      "[Preference]\r\nPageIndex=1\r\n",  // the services page, hidden outside the NT family
  };
  // Outside the NT family page 1 is hidden, so the last file's PageIndex=1 points at a page that
  // cannot show.
  ntFamily = false;
  osCode = "98";
  for (const char* text : files) {
    folder.Write("brosmick.ini", text);
    Start();
    TForm1& f = Form();
    // The change handler runs on whatever page the broken index left active, so bad indexes pass
    // through it as well.
    f.PageControl1Change();
    EXPECT_TRUE(IsWindowVisible(f.Handle())) << text;
    EXPECT_NE(f.GetWindowState(), ui::WindowState::Minimized) << text;
    ASSERT_TRUE(SaveSettings());
  }
}

}  // namespace
