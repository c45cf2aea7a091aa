// The settings dialog's own behaviour: the enabling rules, Apply into the main window, the
// language list, its texts, and its controls bound to the options.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>

#include "support/temp_folder.h"
#include "sys/ini.h"
#include "tweakmanager/model/work_folders.h"
#include "tweakmanager/program.h"
#include "tweakmanager/settings.h"
#include "tweakmanager/windows/forms.h"
#include "tweakmanager/windows/settings_window.h"
#include "ui/application.h"

using namespace tweakmanager;

namespace {

// Each test starts from a fresh temporary program folder holding two language files. German is
// loaded, expert mode is on, and the main, settings and tool bar windows are taken from the shared
// forms, so the tests read and change the one Settings() record the windows use.
class SettingsDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // The German file holds only keys 1 and 26 of the settings section and key 1 of the tool bar
    // section. Every other text stays built in, which is why TabSheet2 still reads "Paths" in the
    // language test.
    folder_.Write("Language\\telquara_german.lng",
                  "[main]\r\nDisplayname=Deutsch\r\nname=german\r\n[Settings Form]\r\n1=Oberflaeche\r\n26=Begrenzt\r\n"
                  "[ToolBarForm]\r\n1=Knopfgroesse\r\n");
    folder_.Write("Language\\telquara_english.lng", "[main]\r\nDisplayname=English\r\nname=english\r\n");
    // The folders come first: LoadLanguage then finds telquara_german.lng under this folder's
    // Language subfolder.
    Program().SetFolders(CreateWorkFolders(folder_.Path() + "\\telquara.exe"));
    Program().settingsFile = std::make_unique<sys::IniFile>(Program().Folder() + "telquara.ini");
    Program().LoadLanguage("german");
    Settings().expertMode = true;
    main_ = &*Forms().mainform;
    sett_ = &*Forms().SettForm;
    bar_ = &*Forms().ToolBarForm;
    main_->Prof->SetChecked(true);
  }
  testing_support::TempFolder folder_;
  Tmainform* main_ = nullptr;
  TSettForm* sett_ = nullptr;
  TToolBarForm* bar_ = nullptr;
};

// A click on a box, as the user makes it.
void Click(ui::CheckBox* box) {
  // BM_CLICK goes to the box's own window, so the dialog's click handler runs as on a real click.
  // ProcessMessages lets any message it posts be handled before the test reads the options.
  SendMessageW(box->Handle(), BM_CLICK, 0, 0);
  ui::App().ProcessMessages();
}

// Each pair ties a box, found by its name, to the option it drives. The loop checks both ways: a
// click changes the option, and ShowSettings puts the option back into the box.
TEST_F(SettingsDialog, OptionsFollowTheBoxesAndTheBoxesTheOptions) {
  TSettForm& f = *sett_;
  TweakSettings& s = Settings();
  const std::pair<const char*, bool TweakSettings::*> boxes[] = {
      {"confirm_support", &TweakSettings::confirmSupport},
      {"confirm_danger", &TweakSettings::confirmDanger},
      {"autoapply", &TweakSettings::autoApply},
      {"Shutdown", &TweakSettings::confirmShutdown},
      {"CheckBox5", &TweakSettings::restrictLogSize},
      {"support", &TweakSettings::onlySupported},
      {"favorites", &TweakSettings::onlyFavorites},
      {"new", &TweakSettings::onlyNew},
      {"danger", &TweakSettings::hideDanger},
      {"nopaths", &TweakSettings::noPaths},
      {"showinfo", &TweakSettings::showInfo},
      {"showtoolbar", &TweakSettings::showToolbar},
      {"Showthemespanel", &TweakSettings::showThemesPanel},
      {"CheckBox4", &TweakSettings::showLogWindow},
      {"CheckBox6", &TweakSettings::showSearchBar},
      {"CheckBox7", &TweakSettings::showPluginInfo},
      {"Tipsbox", &TweakSettings::showTips},
      {"treeadv", &TweakSettings::advancedTree},
      {"CheckBox1", &TweakSettings::saveScreenPos},
      {"CheckBox2", &TweakSettings::rememberTheme},
      {"RunTheme", &TweakSettings::showThemeSelector},
  };
  for (const auto& [name, member] : boxes) {
    auto* box = f.Find<ui::CheckBox>(name);
    ASSERT_NE(box, nullptr) << name;
    // Enabled first, so that an enabling rule left over from the dialog's state cannot keep the
    // click from reaching the handler.
    box->SetEnabled(true);
    bool before = box->Checked();
    Click(box);
    // The click alone flips the option, with no Apply.
    EXPECT_EQ(s.*member, !before) << name;
    // The option is set back by hand and ShowSettings must carry it into the box. For example, a
    // box that was unchecked is checked by the click, then must read unchecked again.
    s.*member = before;
    f.ShowSettings();
    EXPECT_EQ(box->Checked(), before) << name;
  }
  // The record mode waits for Apply.
  bool recording = s.recordMode;
  // Unlike the boxes above, the record mode box leaves recordMode as it was until Apply; the Apply
  // test covers that path.
  Click(f.rec);
  EXPECT_EQ(s.recordMode, recording);
  s.logSize = 321;
  s.newDays = 9;
  s.limitCount = 15;
  s.externalEditor = "notepad.exe";
  f.ShowSettings();
  EXPECT_EQ(f.SpinEdit3->Value(), 321);
  EXPECT_EQ(f.SpinEdit1->Value(), 9);
  EXPECT_EQ(f.SpinEdit2->Value(), 15);
  EXPECT_EQ(f.ExtPluginEditor->Caption(), "notepad.exe");
  // The theme edit is expected empty here.
  EXPECT_EQ(f.temaEdit->Caption(), "");
}

// The click handlers are called by hand after each SetChecked. Turning CheckBox3 off must disable
// the log controls (CheckBox4, SpinEdit3, TrackBar1, CheckBox8), and turning it on enables
// SpinEdit3 again.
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
  // With rec checked, ComboBox1 is enabled, but SpinEdit2 follows its choice: disabled at item 0,
  // enabled at item 1. Unchecking rec disables both whatever the choice.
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

// Apply (BitBtn4Click) copies each option into the main window. onlyFavorites checks the menu item
// and presses ToolButton7, showToolbar off hides the bar and unchecks its menu item, autoApply
// hides the apply button, and hintPause 750 reaches the application.
TEST_F(SettingsDialog, ApplyCarriesTheBoxesIntoTheMainWindow) {
  TSettForm& f = *sett_;
  TweakSettings& s = Settings();
  s.onlyFavorites = true;
  s.showToolbar = false;
  s.autoApply = true;
  f.rec->SetChecked(false);
  f.CheckBox9->SetChecked(false);
  s.hintPause = 750;
  s.treePosition = 1;
  f.ShowSettings();
  // ComboBox4Change is run after ShowSettings so treePosition 1 is taken as a user choice; Apply
  // then aligns the plug-in tree right.
  f.ComboBox4Change();
  f.BitBtn4Click();
  EXPECT_TRUE(main_->show_only_favorites->Checked());
  EXPECT_TRUE(main_->ToolButton7->Down());
  EXPECT_FALSE(main_->ToolBar1->Visible());
  EXPECT_FALSE(main_->ShowToolbar1->Checked());
  EXPECT_FALSE(main_->ApplyButton->Visible());
  // The row of the recommended and default values takes the apply button's place, whole in the panel.
  EXPECT_EQ(main_->BestSpeed->Top(), main_->ApplyButton->Top());
  EXPECT_EQ(main_->Default->Top(), main_->ApplyButton->Top());
  // The panel ends 5 pixels below the moved row. For example, with BestSpeed at top 10 and height
  // 25, Panel2 must be 40 high.
  EXPECT_EQ(main_->Panel2->Height(), main_->BestSpeed->Top() + main_->BestSpeed->Height() + 5);
  EXPECT_FALSE(Settings().recordMode);
  EXPECT_FALSE(Settings().logWriting);
  EXPECT_EQ(ui::App().HintPause(), 750);
  EXPECT_EQ(main_->PluginsTree->GetAlign(), ui::Align::Right);
}

TEST_F(SettingsDialog, LanguageListSelectsTheCurrentFileAndTextsComeFromIt) {
  TSettForm& f = *sett_;
  // TabSheet3Show fills the list from the two language files. The selected row must be the loaded
  // German file, shown by its Displayname.
  f.TabSheet3Show();
  ASSERT_EQ(f.ListView1->Count(), 2);
  int row = f.ListView1->ItemIndex();
  ASSERT_GE(row, 0);
  EXPECT_EQ(f.ListView1->ItemText(row, 0), "Deutsch");
  Settings().limitUndo = 1;
  f.ShowSettings();
  f.ApplyLanguage(CurrentLanguage().File());
  bar_->ApplyLanguage(CurrentLanguage().File());
  EXPECT_EQ(f.TabSheet1->Caption(), "Oberflaeche");
  EXPECT_EQ(f.ComboBox1->Items()[1], "Begrenzt");
  EXPECT_EQ(f.ComboBox1->ItemIndex(), 1);  // the choice survives new item texts
  EXPECT_EQ(f.TabSheet2->Caption(), "Paths");
  EXPECT_EQ(f.rec->Caption(), main_->Rec->Caption());
  EXPECT_EQ(bar_->Label1->Caption(), "Knopfgroesse");
  // CheckBox5 has the help anchor "#z10"; BitBtn6 has none and gives an empty string.
  EXPECT_EQ(TSettForm::HelpAnchor(f.CheckBox5), "#z10");
  EXPECT_EQ(TSettForm::HelpAnchor(f.BitBtn6), "");
}

TEST_F(SettingsDialog, ToolBarDialogShowsAndSizesButtons) {
  // LoadToolBarButtons fills the row list with kToolBarControlCount rows, the fourth of them a
  // separator drawn as dashes.
  LoadToolBarButtons(Program());
  TToolBarForm& bar = *bar_;
  ASSERT_EQ(bar.ListView1->Count(), kToolBarControlCount);
  EXPECT_EQ(bar.ListView1->ItemText(3, 0), "---------------------------------------------");
  // Unchecking row 5 hides ToolButton7 at once through ListView1Change. The tool bar dialog's
  // BitBtn1 shows it again and leaves a button size of 32 by 34, and the settings dialog's BitBtn1
  // then makes the width 34.
  bar.ListView1->SetChecked(5, false);
  bar.ListView1Change(5);
  EXPECT_FALSE(main_->ToolButton7->Visible());
  bar.BitBtn1Click();
  EXPECT_TRUE(main_->ToolButton7->Visible());
  EXPECT_EQ(Program().toolButtonSize.cx, 32);
  EXPECT_EQ(Program().toolButtonSize.cy, 34);
  sett_->BitBtn1Click();
  EXPECT_EQ(Program().toolButtonSize.cx, 34);
}

// Each size's pictures are loaded when first chosen: the tool bar and the row list show the whole set.
TEST_F(SettingsDialog, EachToolBarIconSizeShowsItsWholeSetOfPictures) {
  // Sizes 0, 1 and 2 map to ImageList4, ImageList3 and ImageList5, in that order. The loop comes
  // back to 2 last, so one size is chosen a second time after its set was already loaded.
  ui::ImageList* lists[] = {main_->ImageList4, main_->ImageList3, main_->ImageList5};
  for (int index : {2, 0, 1, 2}) {
    SCOPED_TRACE(index);
    ApplyToolBarIconSize(Program(), index);
    // TB_GETIMAGELIST gives the tool bar's current list. The row list's small images must be the
    // same list, with one picture per kToolIcons entry.
    auto shown = reinterpret_cast<HIMAGELIST>(SendMessageW(main_->ToolBar1->Handle(), TB_GETIMAGELIST, 0, 0));
    EXPECT_EQ(shown, lists[index]->Handle());
    EXPECT_EQ(ListView_GetImageList(bar_->ListView1->Handle(), LVSIL_SMALL), shown);
    EXPECT_EQ(ImageList_GetImageCount(shown), static_cast<int>(std::size(kToolIcons)));
  }
}

TEST_F(SettingsDialog, OpacityAtFullSwitchesLayeringOff) {
  TLogForm& log = *Forms().LogForm;
  Settings().logWindowAlpha = 254;
  // TrackBar1Change reads logWindowAlpha. At 254 the log window must have WS_EX_LAYERED; at 255
  // the style must be gone.
  sett_->TrackBar1Change();
  EXPECT_TRUE(GetWindowLongW(log.Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
  Settings().logWindowAlpha = 255;
  sett_->TrackBar1Change();
  EXPECT_FALSE(GetWindowLongW(log.Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
}

}  // namespace

TEST_F(SettingsDialog, ControlsAfterATitleFollowItsText) {
  TSettForm& f = *sett_;
  // Titles longer than the room their rows were designed with, and the designed texts again.
  folder_.Write("Language\\telquara_german.lng",
                "[main]\r\nDisplayname=Deutsch\r\nname=german\r\n[Settings Form]\r\n"
                "27=Begrenzung des Rueckgaengig-Verlaufs\r\n28=Anzahl der Eintraege\r\n"
                "47=Position der Themenleiste im Fenster\r\n61=Verzoegerung der Hinweise\r\n"
                "62=Anzeigedauer der Hinweise in Millisekunden\r\n64=Position des Baums der Plug-ins\r\n");
  // Reloaded after rewriting the file so CurrentLanguage().File() holds the long titles.
  Program().LoadLanguage("german");
  f.ApplyLanguage(CurrentLanguage().File());
  // One row per title and the control after it. Row 3 uses ComboBox1 as the title of Label6,
  // because Label7, ComboBox1, Label6 and SpinEdit2 sit one after another on one line.
  struct Row {
    ui::Control* title;
    ui::Control* control;
  };
  const int gap = f.ScaleValue(6);
  for (Row row :
       {Row{f.Label18, f.ComboBox4}, Row{f.Label7, f.ComboBox1}, Row{f.ComboBox1, f.Label6}, Row{f.Label6, f.SpinEdit2},
        Row{f.Label13, f.ComboBox3}, Row{f.Label19, f.SpinEdit4}, Row{f.Label20, f.SpinEdit5}})
    EXPECT_GE(row.control->Left(), row.title->Left() + row.title->Width() + gap) << row.control->Name();
  // The two spin edits keep a shared left edge though their titles differ in length.
  EXPECT_EQ(f.SpinEdit4->Left(), f.SpinEdit5->Left());
  // Short titles leave the controls at their designed places.
  folder_.Write("Language\\telquara_german.lng",
                "[main]\r\nDisplayname=Deutsch\r\nname=german\r\n[Settings Form]\r\n27=Undo\r\n64=Baum\r\n");
  Program().LoadLanguage("german");
  f.ApplyLanguage(CurrentLanguage().File());
  // With short titles, the controls stay at their designed places, 160 and 120 before scaling.
  EXPECT_EQ(f.ComboBox4->Left(), f.ScaleValue(160));
  EXPECT_EQ(f.ComboBox1->Left(), f.ScaleValue(120));
}

// Every visible control on every tab the user can reach must end inside that page's client area;
// hidden tabs are skipped.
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
