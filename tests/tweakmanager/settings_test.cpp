// The settings file: a first start, the file written at close, reading it back, the expert mode
// switch, and broken values.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "shared/window_placement.h"
#include "support/recording_launcher.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "sys/files.h"
#include "sys/ini.h"
#include "sys/launcher.h"
#include "sys/registry.h"
#include "tweakmanager/model/work_folders.h"
#include "tweakmanager/program.h"
#include "tweakmanager/settings.h"
#include "tweakmanager/windows/forms.h"
#include "tweakmanager/windows/settings_window.h"

using namespace tweakmanager;

namespace {

// A program of its own with its windows for each test, over a fresh program folder and settings file.
class SettingsFile : public ::testing::Test {
 protected:
  // App Paths registration is redirected to this per-process key under HKCU, so a test never
  // touches the real registration.
  void SetUp() override {
    appKey_ = "\\Software\\ZarnikTests\\settings_" + std::to_string(GetCurrentProcessId()) + "\\telquara.exe";
    NewWindows();
  }
  void TearDown() override {
    // The program is destroyed first; deleting the parent key also removes appKey_, and a failed
    // delete is ignored.
    program_.reset();
    sys::Registry reg(HKEY_CURRENT_USER);
    (void)reg.DeleteKey("\\Software\\ZarnikTests\\settings_" + std::to_string(GetCurrentProcessId()));
  }
  // A new program with its windows, as a new start makes.
  void NewWindows() {
    // The old program is destroyed before the new one is made, so at most one exists at a time;
    // the form pointers taken below become invalid on each call.
    program_.reset();
    program_ = std::make_unique<OwnProgram>();
    TweakManager& p = program_->program;
    p.SetFolders(CreateWorkFolders(folder_.Path() + "\\telquara.exe"));
    // Under "2000" the first start asks no backup question; tests that expect that question set
    // "XP".
    p.osCode = "2000";
    p.LoadLanguage("english");
    p.appPathsRoot = HKEY_CURRENT_USER;
    p.appPathsKey = appKey_;
    // The settings file and undo index are opened before the form pointers are taken from the
    // program.
    Restart();
    main_ = &*p.forms.mainform;
    sett_ = &*p.forms.SettForm;
    bar_ = &*p.forms.ToolBarForm;
    log_ = &*p.forms.LogForm;
  }
  // Opens the files again, as a new start does.
  void Restart() {
    TweakManager& p = Program();
    // Folder() already ends with a separator, since the name is joined to it directly.
    p.settingsFile = std::make_unique<sys::IniFile>(p.Folder() + "telquara.ini");
    p.undoIndex = std::make_unique<sys::IniFile>(p.Folders().undoFolder + "\\telquara_undo.ini");
  }
  std::string IniPath() const { return Program().Folder() + "telquara.ini"; }
  std::string Pref(const char* key) const { return sys::IniFile(IniPath()).ReadString(kPreference, key, "<none>"); }
  void Write(const char* key, const char* value) {
    EXPECT_TRUE(sys::IniFile(IniPath()).WriteString(kPreference, key, value));
  }
  // A start that is not the first (no snapshot, no questions).
  void ReadQuietly() {
    // FirstRun is written only when it is absent, so a test's own value stays, and
    // StartWithSettings then takes the path of a later start.
    if (Pref("FirstRun") == "<none>") Write("FirstRun", "0");
    ui::ScriptedDialogs dialogs;
    ui::DialogsScope scope(dialogs);
    StartWithSettings(Program());
    // Any dialog at all is a failure; Failures()[0] is evaluated only when the list is not empty.
    EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures()[0];
  }

  testing_support::TempFolder folder_;
  std::string appKey_;
  std::unique_ptr<OwnProgram> program_;
  Tmainform* main_ = nullptr;
  TSettForm* sett_ = nullptr;
  TToolBarForm* bar_ = nullptr;
  TLogForm* log_ = nullptr;
};

TEST_F(SettingsFile, FirstStartRecordsSnapshotAppPathAndFirstRunAtOnce) {
  Program().osCode = "XP";
  ui::ScriptedDialogs dialogs;
  dialogs.ExpectMessage("", IDOK);  // the snapshot's notice
  // Answering No to the backup question starts nothing.
  dialogs.ExpectMessage("Do you want to making system BackUp?", IDNO);
  {
    ui::DialogsScope scope(dialogs);
    StartWithSettings(Program());
  }
  EXPECT_TRUE(dialogs.Satisfied()) << (dialogs.Failures().empty() ? "pending" : dialogs.Failures()[0]);
  // Nothing but the first-run mark is in the settings file.
  sys::IniFile ini(IniPath());
  // The first start writes only the first-run mark; every other setting is written at close.
  EXPECT_EQ(ini.ReadSections(), std::vector<std::string>{"Preference"});
  EXPECT_EQ(ini.ReadSection(kPreference), std::vector<std::string>{"FirstRun"});
  EXPECT_EQ(Pref("FirstRun"), "0");
  sys::Registry reg(HKEY_CURRENT_USER);
  ASSERT_TRUE(reg.OpenKeyReadOnly(appKey_));
  // The App Paths default value is the quoted executable path, and no "Path" value is written.
  EXPECT_EQ(reg.ReadString(""), "\"" + Program().ExecutablePath() + "\"");
  EXPECT_FALSE(reg.ValueExists("Path"));
  EXPECT_TRUE(sys::EndsText("first_undo.reg", Program().undoIndex->ReadString("main", "First_Undo", "")));

  // A second start without a normal close takes no snapshot and asks nothing.
  Restart();
  // The files are reopened but FirstRun=0 is already on disk, so this start is not a first start.
  ui::ScriptedDialogs again;
  {
    ui::DialogsScope scope(again);
    StartWithSettings(Program());
  }
  // Asked()[0] is evaluated only when some dialog was asked.
  EXPECT_TRUE(again.Asked().empty()) << again.Asked()[0];
}

// osCode stays "2000" from NewWindows, so only the snapshot notice is expected.
TEST_F(SettingsFile, FirstStartOnOtherSystemsDoesNotAskAboutRestore) {
  ui::ScriptedDialogs dialogs;
  dialogs.ExpectMessage("", IDOK);
  {
    ui::DialogsScope scope(dialogs);
    StartWithSettings(Program());
  }
  EXPECT_TRUE(dialogs.Satisfied()) << (dialogs.Failures().empty() ? "pending" : dialogs.Failures()[0]);
}

TEST_F(SettingsFile, RestoreThatCannotStartIsReported) {
  Program().osCode = "XP";
  sys::RecordingLauncher launcher;
  // The launcher reports failure, so answering Yes leads to a message naming rstrui.exe.
  launcher.succeed = false;
  sys::LauncherScope launching(launcher);
  ui::ScriptedDialogs dialogs;
  dialogs.ExpectMessage("", IDOK);
  dialogs.ExpectMessage("Do you want to making system BackUp?", IDYES);
  dialogs.ExpectMessage("rstrui.exe", IDOK);
  {
    ui::DialogsScope scope(dialogs);
    StartWithSettings(Program());
  }
  EXPECT_TRUE(dialogs.Satisfied()) << (dialogs.Failures().empty() ? "pending" : dialogs.Failures()[0]);
  ASSERT_EQ(launcher.calls.size(), 1u);
  // Exactly one launch, of the system restore program under system32\restore.
  EXPECT_TRUE(sys::EndsText("\\system32\\restore\\rstrui.exe", launcher.calls[0].file)) << launcher.calls[0].file;
}

TEST_F(SettingsFile, CloseWritesEveryDefault) {
  Write("ProfMode", "1");  // nothing forced
  ReadQuietly();
  // Full opacity, which is why LogWindowAlphaBlend is expected to be 255 below.
  sett_->TrackBar1->SetPosition(255);
  SaveSettings(Program());
  const std::pair<const char*, const char*> defaults[] = {
      {"ShowTips", "1"},
      {"SaveScreenPos", "1"},
      {"flag_only_support", "1"},
      {"flag_ShowInfo", "1"},
      {"flag_only_new", "0"},
      {"flag_only_favorites", "0"},
      {"flag_only_danger", "0"},
      {"notpaths", "0"},
      {"Remembertema", "1"},
      {"subject", ""},
      {"recmode", "1"},
      {"newdays", "7"},
      {"limitUndo", "1"},
      {"limitCount", "20"},
      {"WritingLog", "1"},
      {"ReadingLog", "1"},
      {"WriteLog", "1"},
      {"ShowLogWindow", "0"},
      {"RestrictLogSize", "1"},
      {"logsize", "500"},
      {"LogWindowAlphaBlend", "255"},
      {"FirstRun", "0"},
      {"showthemeselector", "0"},
      {"ProfMode", "1"},
      {"ShowPluginInfo", "1"},
      {"showadvansedtree", "1"},
      {"ConfirmShutdown", "1"},
      {"ConfirmSupport", "1"},
      {"ConfirmDanger", "1"},
      {"ShowToolbar", "1"},
      {"ShowThemesPanel", "0"},
      {"AllUsersmode", "0"},
      {"Autoapply", "0"},
      {"ExtPluginsEditor", ""},
      {"ShowSeachBar", "1"},
      {"ToolBarIconSize", "2"},
      {"CheckNewVer", "0"},
      {"CheckNewVer_days", "4"},
      {"ThemesBarFlatButtons", "1"},
      {"ThemesBarPos", "2"},
      {"InfoSplitterPos", "147"},
      {"HintHidePause", "2500"},
      {"HintPause", "500"},
      {"UpdateUrl", kDefaultUpdateUrl},
      {"PluginsTree_pos", "0"},
      {"SearchDinamic", "0"},
      {"SearchCase", "0"},
      {"SearchInPlgName", "1"},
      {"SearchInParamName", "1"},
      {"SearchInInfo", "1"},
      {"SearchInSource", "1"},
      {"SearchOptionsVisible", "1"},
      {"Col0Width", "300"},
      {"Col1Width", "80"},
      {"Col2Width", "100"},
      {"Col3Width", "250"},
      {"WindowState", "0"},
      {"LastPosition", ""},
  };
  for (const auto& [key, value] : defaults) EXPECT_EQ(Pref(key), value) << key;
  // These keys only have to exist, because their values depend on the screen, the window and the
  // loaded language.
  for (const char* key : {"Height", "Width", "ScreenX", "ScreenY", "SplitPos", "LogWindowHeight", "LogWindowWidth",
                          "LogWindowScreenX", "LogWindowScreenY", "PluginInfoSplitterPosH", "langfile"})
    EXPECT_NE(Pref(key), "<none>") << key;
  sys::IniFile ini(IniPath());
  // One key per toolbar button and one per font.
  EXPECT_EQ(ini.ReadSection("ToolBarButtons").size(), 16u);
  EXPECT_EQ(ini.ReadSection("Fonts").size(), 4u);
}

TEST_F(SettingsFile, EveryOptionSurvivesARestart) {
  Write("ProfMode", "1");
  ReadQuietly();
  TSettForm& f = *sett_;
  TweakSettings& s = Settings();
  // Every boolean option is inverted from its current value, so each is written differently from
  // its default.
  for (bool TweakSettings::*option :
       {&TweakSettings::saveScreenPos,   &TweakSettings::onlySupported,        &TweakSettings::onlyFavorites,
        &TweakSettings::onlyNew,         &TweakSettings::hideDanger,           &TweakSettings::noPaths,
        &TweakSettings::showTips,        &TweakSettings::advancedTree,         &TweakSettings::showToolbar,
        &TweakSettings::showThemesPanel, &TweakSettings::showSearchBar,        &TweakSettings::confirmShutdown,
        &TweakSettings::confirmSupport,  &TweakSettings::confirmDanger,        &TweakSettings::recordMode,
        &TweakSettings::autoApply,       &TweakSettings::logEnabled,           &TweakSettings::showLogWindow,
        &TweakSettings::restrictLogSize, &TweakSettings::logReading,           &TweakSettings::logWriting,
        &TweakSettings::checkNewVersion, &TweakSettings::themesBarFlatButtons, &TweakSettings::showInfo,
        &TweakSettings::showPluginInfo})
    s.*option = !(s.*option);
  s.showThemeSelector = false;  // would open the theme chooser at the next start
  s.rememberTheme = true;
  Program().currentTheme = "Explorer\\Desktop";
  s.newDays = 12;
  s.limitCount = 44;
  s.logSize = 900;
  s.hintPause = 700;
  s.hintHidePause = 4000;
  s.limitUndo = 0;
  s.checkNewVersionDays = 7;
  s.themesBarPos = 3;
  s.treePosition = 1;
  s.logWindowAlpha = 200;
  s.externalEditor = "C:\\Tools\\edit.exe";
  s.updateUrl = "http://example.org/update";
  s.fonts[0] = "Arial,10,bold,";
  s.toolBarIconSize = 0;
  s.toolBarButtons[4] = false;
  s.searchHistory = {"alpha", "Beta"};
  // The settings are pushed into both dialogs, and the checkbox states are recorded in component
  // order for comparison after the restart.
  f.LoadSettings();
  bar_->ShowSettings();
  std::vector<bool> boxes;
  for (ui::Component* c : f.Components())
    if (auto* box = dynamic_cast<ui::CheckBox*>(c)) boxes.push_back(box->Checked());
  SaveSettings(Program());

  // A fresh start on new windows.
  NewWindows();
  ReadQuietly();
  TSettForm& g = *sett_;
  size_t i = 0;
  for (ui::Component* c : g.Components())
    if (auto* box = dynamic_cast<ui::CheckBox*>(c)) {
      EXPECT_EQ(box->Checked(), boxes[i]) << box->Name();
      ++i;
    }
  EXPECT_EQ(g.SpinEdit1->Value(), 12);
  EXPECT_EQ(g.SpinEdit2->Value(), 44);
  EXPECT_EQ(g.SpinEdit3->Value(), 900);
  EXPECT_EQ(g.SpinEdit4->Value(), 700);
  EXPECT_EQ(g.SpinEdit5->Value(), 4000);
  // Each combo box index equals its stored number: limitUndo 0, checkNewVersionDays 7,
  // themesBarPos 3 and treePosition 1.
  EXPECT_EQ(g.ComboBox1->ItemIndex(), 0);
  EXPECT_EQ(g.ComboBox2->ItemIndex(), 7);
  EXPECT_EQ(g.ComboBox3->ItemIndex(), 3);
  EXPECT_EQ(g.ComboBox4->ItemIndex(), 1);
  EXPECT_EQ(g.TrackBar1->Position(), 200);
  EXPECT_EQ(g.ExtPluginEditor->Caption(), "C:\\Tools\\edit.exe");
  EXPECT_EQ(g.Edit5->Caption(), "http://example.org/update");
  EXPECT_EQ(g.temaEdit->Caption(), "Explorer\\Desktop");
  EXPECT_EQ(g.Edit1->Caption(), "Arial,10,bold,");
  // The font text is parsed again at start and applied to Label3.
  EXPECT_EQ(g.Label3->GetFont().name, "Arial");
  EXPECT_TRUE(g.Label3->GetFont().bold);
  // toolBarIconSize 0 gives index 0; row 4 of the toolbar list belongs to ToolButton11, which is
  // hidden because toolBarButtons[4] was cleared.
  EXPECT_EQ(bar_->ComboBox1->ItemIndex(), 0);
  EXPECT_FALSE(bar_->ListView1->Checked(4));
  EXPECT_FALSE(main_->ToolButton11->Visible());
  EXPECT_EQ((std::vector<std::string>{"alpha", "Beta"}), Settings().searchHistory);
  EXPECT_EQ(main_->Showplugininfo1->Checked(), g.CheckBox7->Checked());
  EXPECT_EQ(main_->ShowToolbar1->Checked(), g.showtoolbar->Checked());
}

// No ProfMode is written, so this is simple mode: the written values are overridden (recordMode
// on, all-users off, supported-only on, autoapply off, limit 30, opacity 255) and their controls
// are locked.
TEST_F(SettingsFile, SimpleModeForcesAndLocksExpertModeFrees) {
  Write("recmode", "0");
  Write("AllUsersmode", "1");
  Write("flag_only_support", "0");
  Write("Autoapply", "1");
  Write("limitCount", "99");
  Write("LogWindowAlphaBlend", "100");
  ReadQuietly();
  TSettForm& f = *sett_;
  EXPECT_TRUE(Settings().recordMode);
  EXPECT_FALSE(Settings().allUsersMode);
  EXPECT_TRUE(f.rec->Checked());
  EXPECT_FALSE(f.rec->Enabled());
  EXPECT_TRUE(f.support->Checked());
  EXPECT_FALSE(f.support->Enabled());
  EXPECT_FALSE(f.autoapply->Checked());
  EXPECT_EQ(f.SpinEdit2->Value(), 30);
  EXPECT_FALSE(f.SpinEdit2->Enabled());
  EXPECT_EQ(f.TrackBar1->Position(), 255);
  EXPECT_FALSE(f.TrackBar1->Enabled());
  EXPECT_TRUE(main_->recbutton->Down());
  EXPECT_FALSE(main_->recbutton->Enabled());
  EXPECT_FALSE(main_->AllUsersmode1->Enabled());
  EXPECT_FALSE(main_->newplugin->Enabled());
  // Simple mode unchecks toolbar rows 1, 2, 6 and 8 and hides ToolButton16, while row 4's
  // ToolButton11 stays visible.
  for (int row : {1, 2, 6, 8}) EXPECT_FALSE(bar_->ListView1->Checked(row)) << row;
  EXPECT_FALSE(main_->ToolButton16->Visible());
  EXPECT_TRUE(main_->ToolButton11->Visible());

  main_->Prof->SetChecked(true);
  // Switching to expert mode unlocks the controls and checks every toolbar row.
  ProfClick(Program());
  EXPECT_TRUE(f.rec->Enabled());
  EXPECT_TRUE(f.support->Enabled());
  EXPECT_TRUE(f.autoapply->Enabled());
  EXPECT_TRUE(f.SpinEdit2->Enabled());
  EXPECT_TRUE(f.treeadv->Checked());
  EXPECT_TRUE(main_->recbutton->Enabled());
  for (int row = 0; row < bar_->ListView1->Count(); ++row) EXPECT_TRUE(bar_->ListView1->Checked(row)) << row;
  EXPECT_TRUE(main_->ToolButton16->Visible());
}

TEST_F(SettingsFile, DefaultRestoresBuiltInValues) {
  Write("ProfMode", "1");
  ReadQuietly();
  TSettForm& f = *sett_;
  TweakSettings& s = Settings();
  s.saveScreenPos = false;
  s.hideDanger = false;
  s.advancedTree = true;
  s.limitCount = 5;
  s.logSize = 5;
  s.themesBarPos = 0;
  s.fonts[0] = "Arial,12,,";
  s.updateUrl = "x";
  s.toolBarButtons[3] = false;
  f.ShowSettings();
  bar_->ShowSettings();
  // The settings dialog's BitBtn1Click puts the built-in values back into the controls, e.g. limit
  // 30, log size 500, ComboBox2 at index 4 for check days 4 and ComboBox3 at index 2 for bar
  // position 2.
  f.BitBtn1Click();
  EXPECT_TRUE(f.CheckBox1->Checked());
  EXPECT_TRUE(f.danger->Checked());
  EXPECT_FALSE(f.treeadv->Checked());
  EXPECT_EQ(f.SpinEdit2->Value(), 30);
  EXPECT_EQ(f.SpinEdit3->Value(), 500);
  EXPECT_EQ(f.ComboBox1->ItemIndex(), 1);
  EXPECT_EQ(f.ComboBox2->ItemIndex(), 4);
  EXPECT_EQ(f.ComboBox3->ItemIndex(), 2);
  EXPECT_EQ(f.Edit1->Caption(), "");
  EXPECT_EQ(f.Edit5->Caption(), kDefaultUpdateUrl);
  EXPECT_EQ(f.SpinEdit4->Value(), 500);
  EXPECT_EQ(f.SpinEdit5->Value(), 2500);
  EXPECT_TRUE(bar_->ListView1->Checked(3));
  EXPECT_EQ(bar_->ComboBox1->ItemIndex(), 2);
  EXPECT_EQ(main_->ToolBar2->GetAlign(), ui::Align::Left);
}

TEST_F(SettingsFile, BrokenValuesGiveSoundOnes) {
  Write("ProfMode", "1");
  // Each value is unparsable or out of range; the expected results are the defaults, e.g. newdays
  // 7, limitCount 20, logsize 500, alpha 255, ThemesBarPos 2, PluginsTree_pos 0, CheckNewVer_days
  // 4, ToolBarIconSize 2 and HintPause 500.
  const std::pair<const char*, const char*> broken[] = {
      {"Height", "abc"},     {"Width", "-5"},           {"ScreenX", "99999999"},    {"ScreenY", ""},
      {"newdays", "x"},      {"limitCount", "-3"},      {"logsize", "0"},           {"LogWindowAlphaBlend", "9999"},
      {"ThemesBarPos", "7"}, {"PluginsTree_pos", "-1"}, {"CheckNewVer_days", "42"}, {"ToolBarIconSize", "5"},
      {"HintPause", "-100"}, {"SplitPos", "123456"},    {"Windowstate", "zz"},
  };
  for (const auto& [key, value] : broken) Write(key, value);
  ReadQuietly();
  TSettForm& f = *sett_;
  EXPECT_EQ(f.SpinEdit1->Value(), 7);
  EXPECT_EQ(f.SpinEdit2->Value(), 20);
  EXPECT_EQ(f.SpinEdit3->Value(), 500);
  EXPECT_EQ(f.TrackBar1->Position(), 255);
  EXPECT_EQ(f.ComboBox3->ItemIndex(), 2);
  EXPECT_EQ(f.ComboBox4->ItemIndex(), 0);
  EXPECT_EQ(f.ComboBox2->ItemIndex(), 4);
  EXPECT_EQ(bar_->ComboBox1->ItemIndex(), 2);
  EXPECT_EQ(f.SpinEdit4->Value(), 500);
  // The unreadable width and height give the centred default size.
  shared::Placement d = shared::CentredDefaultPlacement(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                                        kMainWindowPlacement.screenShare);
  EXPECT_EQ(main_->Width(), d.width);
  EXPECT_EQ(main_->Height(), d.height);
  // The oversized SplitPos must not make the tree wider than the window.
  EXPECT_LE(main_->PluginsTree->Width(), main_->Width());
  RECT placed{main_->Left(), main_->Top(), main_->Left() + main_->Width(), main_->Top() + main_->Height()};
  RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, both{};
  // Despite ScreenX 99999999, the window must still overlap the screen.
  EXPECT_TRUE(IntersectRect(&both, &placed, &screen));
}

TEST_F(SettingsFile, ASettingsFileThatCannotBeWrittenIsTold) {
  // ReadQuietly writes FirstRun, so the file exists for OPEN_EXISTING below.
  ReadQuietly();
  Settings().newDays = 12;
  // Held open by another without sharing, as a program that locks it would.
  HANDLE held = CreateFileW(sys::Widen(IniPath()).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  ui::ScriptedDialogs dialogs;
  dialogs.ExpectMessage("The settings could not be saved:\n" + IniPath(), IDOK);
  {
    ui::DialogsScope scope(dialogs);
    SaveSettings(Program());
  }
  CloseHandle(held);
  EXPECT_TRUE(dialogs.Satisfied()) << (dialogs.Failures().empty() ? "pending" : dialogs.Failures()[0]);
  EXPECT_EQ(Pref("newdays"), "<none>");
}

TEST_F(SettingsFile, UnrememberedPlacementIsCentredButTheFileGetsTheCurrentOne) {
  // With SaveScreenPos off, the stored 300 by 200 is ignored at start and the window is centred,
  // yet the save still writes the current bounds.
  Write("SaveScreenPos", "0");
  Write("Width", "300");
  Write("Height", "200");
  ReadQuietly();
  shared::Placement d = shared::CentredDefaultPlacement(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                                        kMainWindowPlacement.screenShare);
  EXPECT_EQ(main_->Width(), d.width);
  EXPECT_EQ(main_->Left(), d.left);
  main_->SetBounds(10, 20, 700, 500);  // above the window's minimum size
  SaveSettings(Program());
  EXPECT_EQ(Pref("Width"), "700");
  EXPECT_EQ(Pref("ScreenY"), "20");
  EXPECT_EQ(Pref("SaveScreenPos"), "0");
}

TEST_F(SettingsFile, SearchHistoryKeepsOnlyEntriesThatSurviveAsKeyNames) {
  Write("ProfMode", "1");
  ReadQuietly();
  // Only "explorer" and "desktop" are kept: entries with '=', a leading ';', a leading '[' or a
  // leading space are dropped, as is "Explorer", which differs from "explorer" only in case.
  Settings().searchHistory = {"explorer", "a=b", ";comment", "[section]", "Explorer", "desktop", " padded"};
  SaveSettings(Program());
  EXPECT_EQ(sys::IniFile(IniPath()).ReadSection("Search_History"), (std::vector<std::string>{"explorer", "desktop"}));
}

// The fields are name, size, bold and italic: an empty name gives "MS Sans Serif", a missing or
// unreadable size gives 8, and an empty style field clears a style already set; an empty text
// leaves the font unchanged.
TEST(SettingsText, FontTextsAndPlacement) {
  struct Case {
    const char* text;
    const char* name;
    int size;
    bool bold, italic;
  };
  const Case cases[] = {
      {"Arial,10,bold,", "Arial", 10, true, false},
      {"Arial,,,italic", "Arial", 8, false, true},
      {",12", "MS Sans Serif", 12, false, false},
      {"Verdana,x,,", "Verdana", 8, false, false},
  };
  for (const Case& c : cases) {
    ui::Font font;
    font.bold = true;
    ApplyFontText(c.text, font);
    EXPECT_EQ(font.name, c.name) << c.text;
    EXPECT_EQ(font.size, c.size) << c.text;
    EXPECT_EQ(font.bold, c.bold) << c.text;
    EXPECT_EQ(font.italic, c.italic) << c.text;
  }
  ui::Font untouched;
  untouched.name = "Courier";
  ApplyFontText("", untouched);
  EXPECT_EQ(untouched.name, "Courier");
  ui::Font plain;
  plain.name = "Tahoma";
  plain.size = 9;
  // Unset style fields are written as empty fields.
  EXPECT_EQ(FontText(plain), "Tahoma,9,,");
  shared::Placement r =
      shared::CentredDefaultPlacement(1025, 767, kMainWindowPlacement.screenShare);  // 820 by 613.6 -> 614
  EXPECT_EQ(r.width, 820);
  EXPECT_EQ(r.height, 614);
  EXPECT_EQ(r.left, 102);  // 512.5 - 410 = 102.5 -> 102
  EXPECT_EQ(r.top, 76);    // 383.5 - 307 = 76.5 -> 76
}

}  // namespace

// The save must keep the sections and keys it does not own: here 1000 foreign sections and one
// foreign key, next to the program's own settings.
TEST_F(SettingsFile, ForeignSectionsAndKeysSurviveTheSave) {
  std::string text = "[Preference]\r\nFirstRun=0\r\nUserKey=mine\r\n;note\r\n";
  // Builds sections "foreign0" to "foreign999", each with k set to its number.
  for (int i = 0; i < 1000; ++i) text += "[foreign" + std::to_string(i) + "]\r\nk=" + std::to_string(i) + "\r\n";
  folder_.Write("telquara.ini", text);
  ReadQuietly();
  Settings().searchHistory = {"explorer", "desktop"};
  SaveSettings(Program());
  sys::IniReader saved(IniPath());
  // The save adds its own four sections to the 1000 foreign ones.
  EXPECT_EQ(saved.ReadSections().size(), 1000u + 4u);  // Preference, Fonts, ToolBarButtons, Search_History
  EXPECT_EQ(saved.ReadString("foreign999", "k", ""), "999");
  EXPECT_EQ(saved.ReadString(kPreference, "UserKey", ""), "mine");
  EXPECT_EQ(saved.ReadString(kPreference, "HintPause", ""), "500");
  EXPECT_EQ(saved.ReadSection("Search_History"), (std::vector<std::string>{"explorer", "desktop"}));
  EXPECT_EQ(saved.ReadSection("Fonts").size(), 4u);
}
