// The settings dialog's Apply, Default, the handlers that act at once, and its texts.
#include <array>

#include "shared/language.h"
#include "shared/language_applier.h"
#include "sys/files.h"
#include "sys/text.h"
#include "tweakmanager/program.h"
#include "tweakmanager/settings.h"
#include "tweakmanager/windows/main_commands.h"
#include "tweakmanager/windows/main_tree.h"
#include "tweakmanager/windows/tools_menu.h"
#include "tweakmanager/windows/logform.h"
#include "tweakmanager/windows/mainform.h"
#include "tweakmanager/windows/settform.h"
#include "tweakmanager/windows/settings_window.h"
#include "tweakmanager/windows/startup.h"
#include "tweakmanager/windows/themes.h"
#include "tweakmanager/windows/toolbarform.h"
#include "ui/application.h"

namespace tweakmanager {
namespace {

// Hiding goes through IfCreated, so it touches only a log form that already exists, while showing
// uses the form directly.
void ShowLogWindow(TweakManager& program, bool show) {
  if (show)
    program.forms.LogForm->Show();
  else if (TLogForm* log = program.forms.LogForm.IfCreated())
    log->Hide();
}

}  // namespace

// Apply: pushes the settings into the main window in this order: fonts from the sample labels,
// filter and view commands, log and record switches read from their boxes, tool bars, a language
// reload when another file is picked, then the tree, tools and favourites reloaded from the
// updated settings. Main-window controls are touched only when that form exists, because main is
// null otherwise.
void TSettForm::BitBtn4Click() {
  ui::HourglassCursor hourglass;
  TweakSettings& s = program.settings;
  Tmainform* main = program.forms.mainform.IfCreated();
  // Fonts.
  if (main) {
    // The part named "Panel1" takes the plugin font when it is found; otherwise plugin_window gets
    // it.
    auto* pluginPanel = dynamic_cast<ui::Control*>(MainPart(program, "Panel1"));
    (pluginPanel ? pluginPanel : main->plugin_window)->SetFont(Label3->GetFont());
    main->PluginsTree->SetFont(Label14->GetFont());
    main->ScrollBox1->SetFont(Label15->GetFont());
    main->Panel4->SetFont(Label16->GetFont());
    // The themes tool bar shares the search panel's font, both taken from the fourth sample label.
    main->ToolBar2->SetFont(Label16->GetFont());
  }
  // Filters and the description.
  SetMirror(program, "show_only_support", "ToolButton10", s.onlySupported);
  SetMirror(program, "ShowInfo", "ToolButton3", s.showInfo);
  if (main) main->ScrollBox1->SetVisible(s.showInfo);
  SetMirror(program, "show_only_new", "ToolButton8", s.onlyNew);
  SetMirror(program, "show_only_favorites", "ToolButton7", s.onlyFavorites);
  SetMirror(program, "show_only_danger", "ToolButton9", s.hideDanger);
  SetMirror(program, "notpath", "ToolButton12", s.noPaths);
  // Log.
  SetMirror(program, "LogFile1", "", CheckBox3->Checked());
  s.logEnabled = CheckBox3->Checked();
  s.logWriting = CheckBox9->Checked();
  s.logReading = CheckBox8->Checked();
  SetMirror(program, "Showlogwindow1", "", s.showLogWindow);
  ShowLogWindow(program, s.showLogWindow);
  // Record mode and the undo commands.
  SetMirror(program, "Rec", "recbutton", rec->Checked());
  s.recordMode = rec->Checked();
  // The three undo menu items follow the enabled state of ToolButton14; if that part is not found,
  // all three are disabled.
  auto* cancel = dynamic_cast<ui::ToolButton*>(MainPart(program, "ToolButton14"));
  bool undoItems = cancel && cancel->Enabled();
  for (const char* item : {"Cancellastchange1", "Cancelchange1", "ClearUndohistory1"})
    EnablePart(program, item, undoItems);
  // Tool bars.
  if (main) {
    main->ToolBar1->SetVisible(s.showToolbar);
    main->ToolBar2->SetVisible(s.showThemesPanel);
  }
  SetMirror(program, "ShowToolbar1", "", s.showToolbar);
  SetMirror(program, "ShowThemesPanel1", "", s.showThemesPanel);
  // Language.
  const shared::ProgramLanguage& language = program.Language();
  std::string languageBefore = language.Name();
  int row = ListView1->ItemIndex();
  // Column 1 of the chosen row holds the language file. Reloading happens only when it differs
  // from the loaded file's name, compared with SameText, so picking the current file again does
  // nothing.
  if (ListView1->Count() > 0 && row >= 0) {
    std::string file = ListView1->ItemText(row, 1);
    if (!sys::SameText(file, language.File().FileName())) {
      // SaveSettings writes the name again at close and tells of a failure then.
      if (program.settingsFile)
        (void)program.settingsFile->WriteString(kPreference, "langfile", sys::ExtractFileName(file));
      // The language name comes from queryLanguage when it is set, otherwise the current name is
      // kept. The callback processes pending messages while the load runs.
      program.LoadLanguage(program.queryLanguage ? program.queryLanguage() : language.Name(),
                           [] { ui::App().ProcessMessages(); });
      tweakmanager::ApplyLanguage(program);
      LoadToolBarButtons(program);
      LoadThemeList(program);
      // The chosen theme is dropped only when the language name actually changed; a different file
      // with the same language name keeps it.
      if (program.Language().Name() != languageBefore) {
        program.currentTheme.clear();
        UpdateThemeCaption(program);
      }
    }
  }
  // Runs whether or not the language changed, so the edit shows either the kept theme or the
  // cleared one.
  temaEdit->SetCaption(program.currentTheme);
  // Tree, tools and favourites.
  ReloadPluginsTree(program);
  LoadTools(program);
  LoadFavorites(program);
  ApplyAutoApply(program, s.autoApply);
  ShowPluginInfo(program, s.showPluginInfo);
  SetMirror(program, "Showseachbar1", "", s.showSearchBar);
  if (main) main->Panel4->SetVisible(s.showSearchBar);
  // Refreshes the dialog's options from the settings this method and the reloads may have changed,
  // leaving the boxes that wait for Apply as they are.
  ShowSettings();
  ui::App().SetHintPause(s.hintPause);
  ui::App().SetHintHidePause(s.hintHidePause);
}

// Default: writes default values into the settings and calls each immediate handler right after
// its value is set, because those handlers read the setting rather than the control. The record
// and log switches are set on their check boxes instead, since Apply reads them from there. It
// ends with BitBtn4Click, so the defaults reach the main window without pressing Apply.
void TSettForm::BitBtn1Click() {
  TweakSettings& s = program.settings;
  s.saveScreenPos = true;
  s.onlySupported = true;
  s.onlyFavorites = false;
  s.onlyNew = false;
  s.hideDanger = true;
  s.showInfo = true;
  s.noPaths = false;
  s.advancedTree = false;
  s.showToolbar = true;
  s.showThemesPanel = false;
  s.showPluginInfo = true;
  s.showSearchBar = true;
  s.newDays = 7;
  s.showTips = true;
  s.externalEditor.clear();
  s.confirmShutdown = true;
  s.confirmSupport = true;
  s.confirmDanger = true;
  s.treePosition = 0;
  ComboBox4Change();
  s.autoApply = false;
  rec->SetChecked(true);
  s.limitUndo = 1;
  s.limitCount = 30;
  CheckBox3->SetChecked(true);
  CheckBox8->SetChecked(true);
  CheckBox9->SetChecked(true);
  s.showLogWindow = false;
  s.logWindowAlpha = 255;
  TrackBar1Change();
  s.restrictLogSize = true;
  s.logSize = 500;
  s.checkNewVersion = false;
  s.checkNewVersionDays = 4;
  s.rememberTheme = true;
  program.currentTheme.clear();
  UpdateThemeCaption(program);
  s.themesBarPos = 2;
  ComboBox3Change();
  s.themesBarFlatButtons = true;
  CheckBox11Click();
  s.showThemeSelector = false;
  BitBtn20Click();
  s.hintPause = 500;
  s.hintHidePause = 2500;
  s.updateUrl = kDefaultUpdateUrl;
  // ShowSettings puts the defaults into the controls first, so the undo and log handlers that
  // follow work from the new control states.
  ShowSettings();
  recClick();
  ComboBox1Change();
  CheckBox3Click();
  s.toolBarButtons.fill(true);
  // All kToolBarControlCount buttons are shown, matching toolBarButtons filled with true.
  for (int i = 0; i < kToolBarControlCount; ++i) ShowToolBarButton(program, i, true);
  s.toolBarIconSize = 2;
  // When the tool bar form exists, its own controls are refreshed and its handler applies the icon
  // size; otherwise the size is applied directly.
  if (TToolBarForm* bar = program.forms.ToolBarForm.IfCreated()) {
    bar->ShowSettings();
    bar->ComboBox1Change();
  } else {
    ApplyToolBarIconSize(program, s.toolBarIconSize);
  }
  BitBtn4Click();
}

// Uses the stored alpha, not the track bar's position, which lets BitBtn1Click apply a default
// without moving the control.
void TSettForm::TrackBar1Change() { SetLogWindowAlpha(program, program.settings.logWindowAlpha); }

void TSettForm::ComboBox3Change() { AlignThemesPanel(program, program.settings.themesBarPos); }

void TSettForm::CheckBox11Click() { ApplyThemesBarFlat(program, program.settings.themesBarFlatButtons); }

void TSettForm::ComboBox4Change() { AlignPluginsTree(program, program.settings.treePosition); }

// Each caption is read by key from section "Settings Form", and the current caption is the
// fallback when a key is absent, so a partial language file leaves the other texts unchanged.
void TSettForm::ApplyLanguage(const sys::IniSource& file) {
  struct Key {
    int key;
    ui::Component* component;
  };
  const Key keys[] = {
      {1, TabSheet1},  {2, TabSheet2},       {3, TabSheet3},   {4, CheckBox1},        {5, CheckBox2},  {6, TabSheet9},
      {7, Label1},     {11, Label4},         {12, BitBtn6},    {13, BitBtn4},         {14, BitBtn5},   {15, Tipsbox},
      {16, RunTheme},  {17, treeadv},        {18, TabSheet4},  {19, Shutdown},        {23, TabSheet5}, {24, BitBtn10},
      {27, Label7},    {28, Label6},         {29, autoapply},  {30, confirm_support}, {33, BitBtn11},  {34, BitBtn12},
      {35, BitBtn13},  {36, confirm_danger}, {37, Label8},     {38, CheckBox5},       {39, Label9},    {40, CheckBox8},
      {41, CheckBox9}, {42, Label11},        {43, TabSheet8},  {44, CheckBox10},      {45, Label12},   {46, BitBtn1},
      {47, Label13},   {48, CheckBox11},     {53, TabSheet10}, {54, Label3},          {55, Label14},   {56, Label15},
      {57, Label16},   {58, BitBtn20},       {60, TabSheet11}, {61, Label19},         {62, Label20},   {63, Label21},
      {64, Label18},
  };
  const char* section = "Settings Form";
  for (const Key& k : keys) k.component->SetCaption(shared::ReadCaption(file, section, k.key, k.component->Caption()));
  // The selected index is saved before the item texts are replaced and restored afterward, so the
  // same choice stays selected in the new language.
  auto items = [&](ui::ComboBox* box, int firstKey) {
    int chosen = box->ItemIndex();
    box->SetItems(shared::LanguageApplier(file).Items(section, firstKey, box->Items()));
    box->SetItemIndex(chosen);
  };
  // Item keys for the undo-limit, themes-bar and tree-position lists start at 25, 49 and 65.
  items(ComboBox1, 25);
  items(ComboBox3, 49);
  items(ComboBox4, 65);
  shared::LanguageApplier(file).Columns(section, 31, StringGrid1, 0, 2);
  // Keys beyond the designed ones: the language list's column titles and its button.
  shared::LanguageApplier(file).Columns(section, 67, ListView1, 0, 2);
  BitBtn8->SetCaption(shared::ReadCaption(file, section, 69, BitBtn8->Caption()));
  // Texts copied from the main menu.
  const std::pair<ui::Component*, const char*> copies[] = {
      {TabSheet6, "Undo1"},
      {TabSheet7, "Tools1"},
      {rec, "Rec"},
      {Label5, "View1"},
      {support, "show_only_support"},
      {favorites, "show_only_favorites"},
      {newBox, "show_only_new"},
      {danger, "show_only_danger"},
      {showinfo, "ShowInfo"},
      {nopaths, "notpath"},
      {showtoolbar, "ShowToolbar1"},
      {Showthemespanel, "ShowThemesPanel1"},
      {CheckBox3, "LogFile1"},
      {CheckBox4, "Showlogwindow1"},
      {CheckBox6, "Showseachbar1"},
      {CheckBox7, "Showplugininfo1"},
      {BitBtn2, "Settings1"},
      {BitBtn15, "Editfavorities1"},
  };
  // These texts come from the main window's parts. When a part is not found, the dialog keeps its
  // own caption.
  for (const auto& [to, from] : copies)
    if (ui::Component* source = MainPart(program, from)) to->SetCaption(source->Caption());
  // Runs last because the new captions can change text widths, and PlaceRows moves the following
  // controls to suit them.
  PlaceRows();
}

}  // namespace tweakmanager
