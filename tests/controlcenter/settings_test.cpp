// The suite settings file: defaults, start options, the "minimize" switch, saving at close, the
// autostart entry, and the language that main.dll gives the other programs.
#include <gtest/gtest.h>
#include <windows.h>

#include "fixture.h"
#include "maindll/maindll.h"
#include "sys/files.h"
#include "sys/registry.h"
#include "sys/text.h"

using namespace controlcenter;
using controlcenter_test::ControlCenterTest;

namespace {

// Without a settings file, the window takes the placement DefaultPlacement computes from the
// screen size and its own size, and is shown with the tray icon, logo panel and skins on. The skin
// is the file found in Skins. Of the Settings dialog's three boxes only the third starts checked.
// The start writes nothing: the settings file still does not exist afterwards.
TEST_F(ControlCenterTest, WithoutSettingsFileEverySettingHasItsDefault) {
  folder.Write("Skins\\ampix.skn", "skin");
  Start();
  TForm1& form = Form();
  int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  Placement expected = DefaultPlacement(screenWidth, screenHeight, form.Width(), form.Height());
  EXPECT_EQ(form.Width(), expected.width);
  EXPECT_EQ(form.Height(), expected.height);
  EXPECT_EQ(form.Left(), expected.left);
  EXPECT_EQ(form.Top(), expected.top);
  EXPECT_EQ(form.GetWindowState(), ui::WindowState::Normal);
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  EXPECT_TRUE(form.bsTrayIcon1->Visible());
  EXPECT_TRUE(form.Show1->Checked());
  EXPECT_TRUE(form.bsSkinPanel1->Visible());
  EXPECT_TRUE(form.UseSkins1->Checked());
  EXPECT_EQ(form.bsSkinData1->FileName(), folder.Path() + "\\Skins\\ampix.skn");
  EXPECT_FALSE(Dialog().bsSkinCheckRadioBox1->Checked());
  EXPECT_FALSE(Dialog().bsSkinCheckRadioBox2->Checked());
  EXPECT_TRUE(Dialog().bsSkinCheckRadioBox3->Checked());
  EXPECT_TRUE(form.bsSkinGroupBox1->Visible());
  // The fifth group box may not exist yet, so a null pointer counts as hidden.
  EXPECT_TRUE(!form.bsSkinGroupBox5 || !form.bsSkinGroupBox5->Visible());
  EXPECT_FALSE(sys::FileExists(SettingsPath()));
}

// The window stays hidden when hidetotray=1 or the minimize switch is set. Only hidetotray=0
// without the switch shows it. The tray icon is visible in all four cases.
TEST_F(ControlCenterTest, StaysInTheTrayWithTheSwitchOrTheSetting) {
  struct Case {
    const char* hidetotray;
    bool minimize;
    bool shown;
  } cases[] = {{"0", false, true}, {"0", true, false}, {"1", false, false}, {"1", true, false}};
  for (const Case& c : cases) {
    // Reset before each case so the start reads the settings just written, not those left by the
    // previous case.
    OwnProgramReset();
    WriteSettings(std::string("[main]\r\nhidetotray=") + c.hidetotray + "\r\n");
    minimizeSwitch = c.minimize;
    Start();
    EXPECT_EQ(IsWindowVisible(Form().Handle()) != FALSE, c.shown) << c.hidetotray << " " << c.minimize;
    EXPECT_TRUE(Form().bsTrayIcon1->Visible());
  }
}

// A stored Windowstate=2 comes back as a normal window at the stored rectangle. With useskins=0
// the skin data stays inactive and Loadskin1 is disabled, even though the named skin file exists.
TEST_F(ControlCenterTest, ReadsTheWindowAndViewSettings) {
  WriteSettings(
      "[Main]\r\nHeight=480\r\nWidth=700\r\nScreenX=10\r\nScreenY=20\r\nWindowstate=2\r\n"
      "showlogopanel=0\r\nuseskins=0\r\nskin=ampix.skn\r\n");
  folder.Write("Skins\\ampix.skn", "skin");
  Start();
  TForm1& form = Form();
  EXPECT_EQ(form.Width(), 700);
  EXPECT_EQ(form.Height(), 480);
  EXPECT_EQ(form.Left(), 10);
  EXPECT_EQ(form.Top(), 20);
  EXPECT_EQ(form.GetWindowState(), ui::WindowState::Normal);
  EXPECT_FALSE(form.bsSkinPanel1->Visible());
  EXPECT_FALSE(form.UseSkins1->Checked());
  EXPECT_FALSE(form.Loadskin1->Enabled());
  EXPECT_FALSE(form.bsSkinData1->Active());
}

// Saving at close: a maximized window writes WindowState=1 but keeps the normal rectangle it was
// started with (700x480 at 10,20), not the maximized size.
TEST_F(ControlCenterTest, ClosedMaximizedWritesStateOneAndTheNormalRectangle) {
  WriteSettings("[main]\r\nHeight=480\r\nWidth=700\r\nScreenX=10\r\nScreenY=20\r\n");
  Start();
  TForm1& form = Form();
  form.SetWindowState(ui::WindowState::Maximized);
  // Pumping lets the maximize take effect before the close handler reads the state.
  uitest::Pump();
  ui::CloseAction action = ui::CloseAction::Hide;
  form.FormClose(action);
  sys::IniFile ini(SettingsPath());
  EXPECT_EQ(ini.ReadString("main", "WindowState", ""), "1");
  EXPECT_EQ(ini.ReadString("main", "Width", ""), "700");
  EXPECT_EQ(ini.ReadString("main", "Height", ""), "480");
  EXPECT_EQ(ini.ReadString("main", "ScreenX", ""), "10");
  EXPECT_EQ(ini.ReadString("main", "ScreenY", ""), "20");
  // The keys the file never held are written with the values the program used, e.g.
  // language=english and hidetotrayonrun=1.
  EXPECT_EQ(ini.ReadString("main", "language", ""), "english");
  EXPECT_EQ(ini.ReadString("main", "showlogopanel", ""), "1");
  EXPECT_EQ(ini.ReadString("main", "useskins", ""), "1");
  EXPECT_EQ(ini.ReadString("main", "autorun", ""), "0");
  EXPECT_EQ(ini.ReadString("main", "hidetotray", ""), "0");
  EXPECT_EQ(ini.ReadString("main", "hidetotrayonrun", ""), "1");
}

// Checking the autostart box and pressing bsSkinButton1 neither writes the Run value nor stores
// autorun. Both change only in FormClose.
TEST_F(ControlCenterTest, AutostartChangesOnlyAtCloseAndQuotesThePath) {
  Start();
  ClickBox(Dialog().bsSkinCheckRadioBox1);
  Dialog().bsSkinButton1Click();
  sys::Registry registry(HKEY_CURRENT_USER);
  ASSERT_TRUE(registry.OpenKey(runKey.Path(), true));
  EXPECT_FALSE(registry.ValueExists(kAutostartValue));
  EXPECT_EQ(Setting("autorun"), "<none>");
  ui::CloseAction action = ui::CloseAction::Hide;
  Form().FormClose(action);
  ASSERT_TRUE(registry.OpenKey(runKey.Path(), false));
  // The value is the quoted program path followed by the switch, e.g. "C:\x\ralvinto.exe"
  // -minimize for a folder C:\x.
  EXPECT_EQ(registry.ReadString(kAutostartValue).value_or(""), "\"" + folder.Path() + "\\ralvinto.exe\" -minimize");
  EXPECT_EQ(Setting("autorun"), "1");

  // Unchecked at the next close, the value goes; a missing value is no error.
  OwnProgramReset();
  Start();
  // The autorun=1 saved at the last close brings the box back checked.
  EXPECT_TRUE(Dialog().bsSkinCheckRadioBox1->Checked());
  ClickBox(Dialog().bsSkinCheckRadioBox1);
  Form().FormClose(action);
  ASSERT_TRUE(registry.OpenKey(runKey.Path(), false));
  EXPECT_FALSE(registry.ValueExists(kAutostartValue));
  // A third start and close, with the Run value already gone, still stores autorun=0.
  OwnProgramReset();
  Start();
  Form().FormClose(action);
  EXPECT_EQ(Setting("autorun"), "0");
}

TEST_F(ControlCenterTest, TheStoredLanguageIsWhatMainDllGivesTheOtherPrograms) {
  // main.dll reads the settings file beside itself: the control center runs from the same folder here.
  std::string dllFolder = sys::ExtractFilePath(sys::ModuleFileName());
  // The file is deleted before and after, so a copy left by another run cannot decide the language
  // read, nor outlive the test.
  std::string settings = dllFolder + "ralvinto.ini";
  (void)sys::DeleteFile(settings);
  Program().SetExecutablePath(dllFolder + "ralvinto.exe");
  Start();
  // Set after Start, so the close handler writes this name rather than the one loaded.
  Program().languageName = "german";
  ui::CloseAction action = ui::CloseAction::Hide;
  Form().FormClose(action);
  EXPECT_EQ(std::string(get_lang_name()), "german");
  (void)sys::DeleteFile(settings);
}

}  // namespace
