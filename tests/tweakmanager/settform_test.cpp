// The settings dialog's own behaviour: the enabling rules, Apply into the main window, the
// language list, its texts, and the options read by name.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "../shared/temp_folder.h"
#include "sys/ini.h"
#include "tweakmanager/forms.h"
#include "tweakmanager/mainform.h"
#include "tweakmanager/messages.h"
#include "tweakmanager/settform.h"
#include "tweakmanager/settings.h"
#include "tweakmanager/settings_access.h"
#include "tweakmanager/tweak_state.h"
#include "tweakmanager/work_folders.h"
#include "ui/application.h"

using namespace tweakmanager;

namespace {

class SettingsDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // The global form table is saved here and put back in TearDown, so the tests' forms never leak
    // into other tests.
    saved_ = Forms();
    // Only the German file carries texts for [Settings Form] and [ToolBarForm]; keys it lacks keep
    // their English captions.
    folder_.Write("Language\\telquara_german.lng",
                  "[main]\r\nDisplayname=Deutsch\r\nname=german\r\n[Settings Form]\r\n1=Oberflaeche\r\n26=Begrenzt\r\n"
                  "[ToolBarForm]\r\n1=Knopfgroesse\r\n");
    folder_.Write("Language\\telquara_english.lng", "[main]\r\nDisplayname=English\r\nname=english\r\n");
    // The work folders derive from an executable path inside the temp folder; programFolder is
    // joined to file names with no separator added.
    State().folders = CreateWorkFolders(folder_.Path() + "\\telquara.exe");
    State().settings = std::make_unique<sys::IniFile>(State().folders.programFolder + "telquara.ini");
    // The German messages are loaded before the forms are made, and the language list later marks
    // "Deutsch" as current.
    LoadMessages(State().folders.programFolder, "german");
    main_ = std::make_unique<Tmainform>(nullptr);
    sett_ = std::make_unique<TSettForm>(nullptr);
    bar_ = std::make_unique<TToolBarForm>(nullptr);
    // The global pointers are set only after all three forms exist, since the forms reach each
    // other through Forms().
    Forms().mainform = main_.get();
    Forms().SettForm = sett_.get();
    Forms().ToolBarForm = bar_.get();
    main_->Prof->SetChecked(true);
  }
  void TearDown() override {
    // The global pointers are restored before the forms are destroyed, so no global ever points at
    // a freed form; the forms go in reverse order of creation.
    Forms() = saved_;
    bar_.reset();
    sett_.reset();
    main_.reset();
    State().settings.reset();
    // Settings() is reset, but State() flags are not, which is why the Apply test restores them
    // itself.
    Settings() = SettingsState{};
  }
  testing_support::TempFolder folder_;
  TweakForms saved_;
  std::unique_ptr<Tmainform> main_;
  std::unique_ptr<TSettForm> sett_;
  std::unique_ptr<TToolBarForm> bar_;
};

// Each value is read back with a default opposite to the value written, so a pass proves the
// setting was found by its name and not taken from the fallback.
TEST_F(SettingsDialog, OptionsAreReadByTheirNames) {
  TSettForm& f = *sett_;
  for (const char* name : {"confirm_support", "confirm_danger", "autoapply", "Shutdown", "CheckBox5", "support",
                           "favorites", "new", "danger", "nopaths", "showinfo", "rec", "showtoolbar",
                           "Showthemespanel", "CheckBox3", "CheckBox4", "CheckBox6", "CheckBox7", "Tipsbox", "treeadv",
                           "CheckBox1", "CheckBox2", "RunTheme"}) {
    ASSERT_NE(f.Find<ui::CheckBox>(name), nullptr) << name;
    SetSettingChecked(name, true);
    EXPECT_TRUE(SettingChecked(name, false)) << name;
    SetSettingChecked(name, false);
    EXPECT_FALSE(SettingChecked(name, true)) << name;
  }
  f.SpinEdit3->SetValue(321);
  f.SpinEdit1->SetValue(9);
  f.SpinEdit2->SetValue(15);
  EXPECT_EQ(SettingNumber("SpinEdit3", 0), 321);
  EXPECT_EQ(SettingNumber("SpinEdit1", 0), 9);
  EXPECT_EQ(SettingNumber("SpinEdit2", 0), 15);
  f.ExtPluginEditor->SetCaption("notepad.exe");
  EXPECT_EQ(SettingText("ExtPluginEditor", ""), "notepad.exe");
  // An existing control with empty text gives "" and not the default "x".
  EXPECT_EQ(SettingText("temaEdit", "x"), "");
}

// Unchecking CheckBox3 disables the four controls that depend on it; SpinEdit2 is enabled only
// while rec is checked and ComboBox1 is at index 1.
TEST_F(SettingsDialog, EnablingRulesFollowTheBoxes) {
  TSettForm& f = *sett_;
  f.CheckBox3->SetChecked(false);
  f.CheckBox3Click();
  for (ui::Control* c : {static_cast<ui::Control*>(f.CheckBox4), static_cast<ui::Control*>(f.SpinEdit3),
                         static_cast<ui::Control*>(f.TrackBar1), static_cast<ui::Control*>(f.CheckBox8)})
    EXPECT_FALSE(c->Enabled()) << c->Name();
  f.CheckBox3->SetChecked(true);
  f.CheckBox3Click();
  EXPECT_TRUE(f.SpinEdit3->Enabled());
  f.rec->SetChecked(true);
  f.ComboBox1->SetItemIndex(0);
  f.recClick();
  EXPECT_TRUE(f.ComboBox1->Enabled());
  EXPECT_FALSE(f.SpinEdit2->Enabled());
  f.ComboBox1->SetItemIndex(1);
  f.ComboBox1Change();
  EXPECT_TRUE(f.SpinEdit2->Enabled());
  f.rec->SetChecked(false);
  f.recClick();
  EXPECT_FALSE(f.ComboBox1->Enabled());
  EXPECT_FALSE(f.SpinEdit2->Enabled());
}

TEST_F(SettingsDialog, ApplyCarriesTheBoxesIntoTheMainWindow) {
  TSettForm& f = *sett_;
  f.favorites->SetChecked(true);
  f.showtoolbar->SetChecked(false);
  f.autoapply->SetChecked(true);
  f.rec->SetChecked(false);
  f.CheckBox9->SetChecked(false);
  f.SpinEdit4->SetValue(750);
  f.ComboBox4->SetItemIndex(1);
  f.ComboBox4Change();
  // BitBtn4Click is Apply: it copies the dialog's state into the main window and the global state.
  f.BitBtn4Click();
  EXPECT_TRUE(main_->show_only_favorites->Checked());
  EXPECT_TRUE(main_->ToolButton7->Down());
  EXPECT_FALSE(main_->ToolBar1->Visible());
  EXPECT_FALSE(main_->ShowToolbar1->Checked());
  EXPECT_FALSE(main_->ApplyButton->Visible());
  // The panel height follows the Apply button's height plus 8 even while that button is hidden.
  EXPECT_EQ(main_->Panel2->Height(), main_->ApplyButton->Height() + 8);
  EXPECT_FALSE(State().recordMode);
  EXPECT_FALSE(State().logWriting);
  EXPECT_EQ(ui::App().HintPause(), 750);
  EXPECT_EQ(main_->PluginsTree->GetAlign(), ui::Align::Right);
  // Apply cleared these global flags, and TearDown does not reset State(), so they are set back
  // for later tests.
  State().recordMode = true;
  State().logWriting = true;
}

TEST_F(SettingsDialog, LanguageListSelectsTheCurrentFileAndTextsComeFromIt) {
  TSettForm& f = *sett_;
  // Showing the page fills the list from the two .lng files; the German one is selected because it
  // is the loaded language.
  f.TabSheet3Show();
  ASSERT_EQ(f.ListView1->Count(), 2);
  int row = f.ListView1->ItemIndex();
  ASSERT_GE(row, 0);
  EXPECT_EQ(f.ListView1->ItemText(row, 0), "Deutsch");
  f.ComboBox1->SetItemIndex(1);
  f.ApplyLanguage(CurrentLanguage().File());
  bar_->ApplyLanguage(CurrentLanguage().File());
  EXPECT_EQ(f.TabSheet1->Caption(), "Oberflaeche");
  EXPECT_EQ(f.ComboBox1->Items()[1], "Begrenzt");
  // The index is kept when the combo box's item texts are replaced by the new language's texts.
  EXPECT_EQ(f.ComboBox1->ItemIndex(), 1);  // the choice survives new item texts
  // The German file has no text for this tab, so it keeps its English caption.
  EXPECT_EQ(f.TabSheet2->Caption(), "Paths");
  // The checkbox takes the same caption as the main window's Rec item.
  EXPECT_EQ(f.rec->Caption(), main_->Rec->Caption());
  EXPECT_EQ(bar_->Label1->Caption(), "Knopfgroesse");
  EXPECT_EQ(TSettForm::HelpAnchor(f.CheckBox5), "#z10");
  EXPECT_EQ(TSettForm::HelpAnchor(f.BitBtn6), "");
}

TEST_F(SettingsDialog, ToolBarDialogShowsAndSizesButtons) {
  LoadToolBarButtons();
  TToolBarForm& bar = *bar_;
  ASSERT_EQ(bar.ListView1->Count(), kToolBarControlCount);
  // Row 3 is a separator line and not a button.
  EXPECT_EQ(bar.ListView1->ItemText(3, 0), "---------------------------------------------");
  bar.ListView1->SetChecked(5, false);
  // Unchecking row 5 hides ToolButton7 at once; the dialog's BitBtn1Click shows it again and sets
  // the size to 32 by 34, and the settings dialog's BitBtn1Click changes the width to 34.
  bar.ListView1Change(5);
  EXPECT_FALSE(main_->ToolButton7->Visible());
  bar.BitBtn1Click();
  EXPECT_TRUE(main_->ToolButton7->Visible());
  EXPECT_EQ(Settings().toolButtonSize.cx, 32);
  EXPECT_EQ(Settings().toolButtonSize.cy, 34);
  sett_->BitBtn1Click();
  EXPECT_EQ(Settings().toolButtonSize.cx, 34);
}

TEST_F(SettingsDialog, OpacityAtFullSwitchesLayeringOff) {
  TLogForm log(nullptr);
  TLogForm* before = Forms().LogForm;
  Forms().LogForm = &log;
  // At 254 the log window is layered; at 255, full opacity, the layered style is removed.
  sett_->TrackBar1->SetPosition(254);
  sett_->TrackBar1Change();
  EXPECT_TRUE(GetWindowLongW(log.Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
  sett_->TrackBar1->SetPosition(255);
  sett_->TrackBar1Change();
  EXPECT_FALSE(GetWindowLongW(log.Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
  // EXPECT failures do not return early, so the global pointer is always restored before log is
  // destroyed.
  Forms().LogForm = before;
}

}  // namespace

// Every visible control on every visible tab must lie inside its page's client area; hidden tabs
// and hidden controls are skipped.
TEST_F(SettingsDialog, EveryPageHoldsItsControlsWhole) {
  TSettForm& f = *sett_;
  for (int i = 0; i < f.PageControl1->PageCount(); ++i) {
    ui::TabSheet* page = f.PageControl1->Page(i);
    if (!page->TabVisible()) continue;
    f.PageControl1->SetActivePage(page);
    for (ui::Control* c : page->Controls()) {
      if (!c->Visible()) continue;
      EXPECT_LE(c->Top() + c->Height(), page->ClientHeight()) << page->Caption() << ": " << c->Name();
      EXPECT_LE(c->Left() + c->Width(), page->ClientWidth()) << page->Caption() << ": " << c->Name();
    }
  }
}
