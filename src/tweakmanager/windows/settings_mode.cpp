// The expert mode switch, the tool-bar button choice, and the main-window parts the settings steer.
#include <algorithm>

#include "sys/text.h"
#include "tweakmanager/program.h"
#include "tweakmanager/settings.h"
#include "tweakmanager/windows/main_tree.h"
#include "tweakmanager/windows/logform.h"
#include "tweakmanager/windows/mainform.h"
#include "tweakmanager/windows/settform.h"
#include "tweakmanager/windows/settings_window.h"
#include "tweakmanager/windows/toolbarform.h"

namespace tweakmanager {
namespace {

// Rows of the record, all-users, show-only-supported and hide-danger buttons: hidden in simple mode.
constexpr int kExpertRows[] = {1, 2, 6, 8};

void SetItem(std::string_view name, bool checked, bool enabled) {
  if (auto* item = dynamic_cast<ui::MenuItem*>(MainPart(name))) {
    item->SetChecked(checked);
    item->SetEnabled(enabled);
  }
}

ui::ToolButton* MainButton(std::string_view name) { return dynamic_cast<ui::ToolButton*>(MainPart(name)); }

void ToolButton(std::string_view name, bool down, bool enabled) {
  if (ui::ToolButton* button = MainButton(name)) {
    button->SetDown(down);
    button->SetEnabled(enabled);
  }
}

}  // namespace

ui::Component* MainPart(std::string_view name) {
  Tmainform* main = Forms().mainform.IfCreated();
  return main ? main->FindComponent(name) : nullptr;
}

void SetMirror(std::string_view menuItem, std::string_view toolButton, bool checked) {
  if (auto* item = dynamic_cast<ui::MenuItem*>(MainPart(menuItem))) item->SetChecked(checked);
  if (ui::ToolButton* button = toolButton.empty() ? nullptr : MainButton(toolButton)) button->SetDown(checked);
}

void EnablePart(std::string_view name, bool enabled) {
  ui::Component* part = MainPart(name);
  if (auto* item = dynamic_cast<ui::MenuItem*>(part)) item->SetEnabled(enabled);
  if (auto* control = dynamic_cast<ui::Control*>(part)) control->SetEnabled(enabled);
  if (auto* button = dynamic_cast<ui::ToolButton*>(part)) button->SetEnabled(enabled);
}

void AlignPluginsTree(int side) {
  Tmainform* main = Forms().mainform.IfCreated();
  if (!main || side < 0 || side > 1) return;
  ui::Align align = side == 0 ? ui::Align::Left : ui::Align::Right;
  main->PluginsTree->SetAlign(align);
  main->Splitter1->SetAlign(align);
  // The splitter sits on the inner side of the tree.
  if (side == 0)
    main->Splitter1->SetLeft(main->PluginsTree->Left() + main->PluginsTree->Width());
  else
    main->Splitter1->SetLeft(main->PluginsTree->Left() - main->Splitter1->Width());
}

void AlignThemesPanel(int side) {
  Tmainform* main = Forms().mainform.IfCreated();
  static constexpr ui::Align kSides[] = {ui::Align::Top, ui::Align::Bottom, ui::Align::Left, ui::Align::Right};
  if (main && side >= 0 && side < 4) main->ToolBar2->SetAlign(kSides[side]);
}

void ApplyThemesBarFlat(bool notFlat) {
  if (Tmainform* main = Forms().mainform.IfCreated()) main->ToolBar2->SetFlat(!notFlat);
}

void ApplyAutoApply(bool autoApply) {
  Tmainform* main = Forms().mainform.IfCreated();
  if (!main) return;
  main->ApplyButton->SetVisible(!autoApply);
  // The row of the recommended and default values below the apply button, or in its place.
  const ui::Control& apply = *main->ApplyButton;
  int row = autoApply ? apply.Top() : apply.Top() + apply.Height() + main->ScaleValue(5);
  main->BestSpeed->SetTop(row);
  main->Default->SetTop(row);
  main->Panel2->SetHeight(row + main->BestSpeed->Height() + main->ScaleValue(5));
}

void ShowPluginInfo(bool show) {
  Tmainform* main = Forms().mainform.IfCreated();
  if (!main) return;
  main->Showplugininfo1->SetChecked(show);
  main->Memo1->SetVisible(show);
  main->Splitter2->SetVisible(show);
}

void SetLogWindowAlpha(int alpha) {
  TLogForm* log = Forms().LogForm.IfCreated();
  if (!log) return;
  log->SetOpacity(alpha);
}

void ShowToolBarButton(int index, bool show) {
  if (index < 0 || index >= kToolBarControlCount || !kToolBarControls[index]) return;
  if (ui::ToolButton* button = MainButton(kToolBarControls[index])) button->SetVisible(show);
}

void ApplyToolButtonSize() {
  SIZE size = Program().toolButtonSize;
  Tmainform* main = Forms().mainform.IfCreated();
  if (!main) return;
  // Pictures of the size that fits the buttons, in the tool bar and the row list alike.
  ui::ImageList* images = main->ToolImages(size.cx);
  main->ToolBar1->SetImages(images);
  main->ToolBar1->SetButtonSize(main->ScaleValue(size.cx), main->ScaleValue(size.cy));
  if (TToolBarForm* bar = Forms().ToolBarForm.IfCreated()) bar->ListView1->SetSmallImages(images);
}

void ApplyToolBarIconSize(int index) {
  static constexpr int kSizes[] = {18, 26, 34};
  if (index >= 0 && index < 3) Program().toolButtonSize = {kSizes[index], kSizes[index]};
  ApplyToolButtonSize();
}

bool ExpertMode() { return Settings().expertMode; }

void LoadToolBarButtons(const sys::IniSource& file) {
  TweakSettings& s = Settings();
  for (int i = 0; i < kToolBarControlCount; ++i) {
    bool shown = file.ReadBool("ToolBarButtons", std::to_string(i), true);
    if (!ExpertMode())
      for (int row : kExpertRows) shown = shown && row != i;
    s.toolBarButtons[i] = shown;
    ShowToolBarButton(i, shown);
  }
  if (TToolBarForm* bar = Forms().ToolBarForm.IfCreated()) {
    bar->FillRows();
    bar->ComboBox1Change();
  } else {
    ApplyToolBarIconSize(s.toolBarIconSize);
  }
}

void LoadToolBarButtons() {
  const sys::IniFile* file = Program().settingsFile.get();
  LoadToolBarButtons(sys::IniReader(file ? file->FileName() : std::string()));
}

void ApplyExpertMode(const void* sender) {
  const sys::IniFile* file = Program().settingsFile.get();
  ApplyExpertMode(sender, sys::IniReader(file ? file->FileName() : std::string()));
}

void ApplyExpertMode(const void* sender, const sys::IniSource& file) {
  TweakManager& p = Program();
  Tmainform* main = p.forms.mainform.IfCreated();
  if (!main) return;
  TweakSettings& s = p.settings;
  TSettForm* dialog = p.forms.SettForm.IfCreated();
  bool fromMenu = sender == main->Prof;
  const char* themeItems[] = {"Addtotheme1", "Addtotheme2"};
  if (ExpertMode()) {
    for (const char* name :
         {"recbutton", "Rec", "ToolButton10", "ToolButton16", "show_only_support", "show_only_danger", "ToolButton9",
          "N25", "N17", "N27", "AllUsersmode1", "Changesystem", "LogFile1", "Showlogwindow1"})
      EnablePart(name, true);
    for (const char* name : themeItems) EnablePart(name, true);
    // The plug-in editor's commands come back with the mode that took them away.
    main->newplugin->SetEnabled(true);
    main->newplugin->SetShortCut("F7");
    main->Editplugin->SetShortCut("F4");
    if (fromMenu) {
      s.advancedTree = true;
      s.showPluginInfo = true;
      ShowPluginInfo(true);
      main->Showplugininfo1->SetEnabled(true);
    }
  } else {
    s.recordMode = true;
    ToolButton("recbutton", true, false);
    SetItem("Rec", true, false);
    s.allUsersMode = false;
    ToolButton("ToolButton16", false, false);
    SetItem("AllUsersmode1", false, false);
    ToolButton("ToolButton10", true, false);
    ToolButton("ToolButton9", true, false);
    s.onlySupported = true;
    s.hideDanger = true;
    SetItem("show_only_support", true, false);
    SetItem("show_only_danger", true, false);
    for (const char* name : {"N25", "N17", "N27", "newplugin", "Editplugin", "Changesystem"}) EnablePart(name, false);
    for (const char* name : themeItems) EnablePart(name, false);
    main->newplugin->SetShortCut("");
    main->Editplugin->SetShortCut("");
    s.advancedTree = false;
    s.confirmShutdown = true;
    s.autoApply = false;
    s.confirmSupport = true;
    s.confirmDanger = true;
    s.limitUndo = 1;
    s.limitCount = 30;
    SetItem("LogFile1", true, false);
    s.logEnabled = s.logReading = s.logWriting = true;
    s.showLogWindow = false;
    SetItem("Showlogwindow1", false, false);
    if (TLogForm* log = p.forms.LogForm.IfCreated()) log->Hide();
    s.logWindowAlpha = 255;
    SetLogWindowAlpha(255);
    s.restrictLogSize = true;
    s.logSize = 500;
    s.showPluginInfo = false;
    ShowPluginInfo(false);
    main->Showplugininfo1->SetEnabled(false);
  }
  if (dialog) dialog->ApplyExpertMode(fromMenu);
  if (!p.readingSettings) ReloadPluginsTree();
  LoadToolBarButtons(file);
}

void ProfClick() {
  TweakManager& p = Program();
  if (sys::IniFile* file = p.settingsFile.get())
    // SaveSettings writes the section again at close and tells of a failure then.
    for (int i = 0; i < kToolBarControlCount; ++i) (void)file->WriteBool("ToolBarButtons", std::to_string(i), true);
  Tmainform* main = p.forms.mainform.IfCreated();
  p.settings.expertMode = main && main->Prof->Checked();
  ApplyExpertMode(main ? main->Prof : nullptr);
}

void WireSettingsCommands(Tmainform& form) {
  TweakForms& forms = form.program.forms;
  form.N9->OnClick = [&forms] { forms.SettForm->Show(); };
  form.Language1->OnClick = [&forms] {
    TSettForm& f = *forms.SettForm;
    f.PageControl1->SetActivePageIndex(2);
    f.Show();
  };
  form.Prof->OnClick = [] { ProfClick(); };
  auto toolBar = [&forms] { forms.ToolBarForm->ShowModal(); };
  form.Settings1->OnClick = toolBar;
  form.ChangeToolBar->OnClick = toolBar;
}

}  // namespace tweakmanager
