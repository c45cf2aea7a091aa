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

// Sets the check and enabled state of a main-window menu item; a missing part or one that is not a
// menu item is ignored.
void SetItem(TweakManager& program, std::string_view name, bool checked, bool enabled) {
  if (auto* item = dynamic_cast<ui::MenuItem*>(MainPart(program, name))) {
    item->SetChecked(checked);
    item->SetEnabled(enabled);
  }
}

// Null when there is no main window, no part of that name, or the part is not a tool button.
ui::ToolButton* MainButton(TweakManager& program, std::string_view name) {
  return dynamic_cast<ui::ToolButton*>(MainPart(program, name));
}

void ToolButton(TweakManager& program, std::string_view name, bool down, bool enabled) {
  if (ui::ToolButton* button = MainButton(program, name)) {
    button->SetDown(down);
    button->SetEnabled(enabled);
  }
}

}  // namespace

// IfCreated means a lookup never builds the main window; before it exists every part lookup yields
// null.
ui::Component* MainPart(TweakManager& program, std::string_view name) {
  Tmainform* main = program.forms.mainform.IfCreated();
  return main ? main->FindComponent(name) : nullptr;
}

// An empty toolButton name skips the button, so settings that have only a menu item (such as
// "LogFile1") pass "".
void SetMirror(TweakManager& program, std::string_view menuItem, std::string_view toolButton, bool checked) {
  if (auto* item = dynamic_cast<ui::MenuItem*>(MainPart(program, menuItem))) item->SetChecked(checked);
  if (ui::ToolButton* button = toolButton.empty() ? nullptr : MainButton(program, toolButton)) button->SetDown(checked);
}

// The part is tried as each of the three kinds in turn, and it is enabled through every kind it
// matches.
void EnablePart(TweakManager& program, std::string_view name, bool enabled) {
  ui::Component* part = MainPart(program, name);
  if (auto* item = dynamic_cast<ui::MenuItem*>(part)) item->SetEnabled(enabled);
  if (auto* control = dynamic_cast<ui::Control*>(part)) control->SetEnabled(enabled);
  if (auto* button = dynamic_cast<ui::ToolButton*>(part)) button->SetEnabled(enabled);
}

// Sides other than 0 and 1 leave the layout unchanged. Tree and splitter get the same alignment,
// and then the splitter is moved to the tree's inner edge: a left tree at 0 with width 200 puts
// the splitter at 200, and a right tree at 600 with a 3-wide splitter puts it at 597.
void AlignPluginsTree(TweakManager& program, int side) {
  Tmainform* main = program.forms.mainform.IfCreated();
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

// The side indexes Top, Bottom, Left, Right, so 2 gives Left; values outside 0..3 are ignored.
void AlignThemesPanel(TweakManager& program, int side) {
  Tmainform* main = program.forms.mainform.IfCreated();
  static constexpr ui::Align kSides[] = {ui::Align::Top, ui::Align::Bottom, ui::Align::Left, ui::Align::Right};
  if (main && side >= 0 && side < 4) main->ToolBar2->SetAlign(kSides[side]);
}

// The option is stored negated: true gives raised buttons.
void ApplyThemesBarFlat(TweakManager& program, bool notFlat) {
  if (Tmainform* main = program.forms.mainform.IfCreated()) main->ToolBar2->SetFlat(!notFlat);
}

// With auto-apply the button is hidden and its row is reused. For example, with the apply button
// at Top 10, Height 25 and ScaleValue(5) taken as 5, the row is 40 without auto-apply and 10 with
// it. The panel then ends 5 below the BestSpeed button.
void ApplyAutoApply(TweakManager& program, bool autoApply) {
  Tmainform* main = program.forms.mainform.IfCreated();
  if (!main) return;
  main->ApplyButton->SetVisible(!autoApply);
  // The row of the recommended and default values below the apply button, or in its place.
  const ui::Control& apply = *main->ApplyButton;
  int row = autoApply ? apply.Top() : apply.Top() + apply.Height() + main->ScaleValue(5);
  main->BestSpeed->SetTop(row);
  main->Default->SetTop(row);
  main->Panel2->SetHeight(row + main->BestSpeed->Height() + main->ScaleValue(5));
}

// The memo and its splitter are shown or hidden together, and the menu check is kept in step.
void ShowPluginInfo(TweakManager& program, bool show) {
  Tmainform* main = program.forms.mainform.IfCreated();
  if (!main) return;
  main->Showplugininfo1->SetChecked(show);
  main->Memo1->SetVisible(show);
  main->Splitter2->SetVisible(show);
}

// Does nothing while the log window has never been created.
void SetLogWindowAlpha(TweakManager& program, int alpha) {
  TLogForm* log = program.forms.LogForm.IfCreated();
  if (!log) return;
  log->SetOpacity(alpha);
}

// Indexes outside the table, or whose table entry is null, are ignored; the entry names the
// main-window button.
void ShowToolBarButton(TweakManager& program, int index, bool show) {
  if (index < 0 || index >= kToolBarControlCount || !kToolBarControls[index]) return;
  if (ui::ToolButton* button = MainButton(program, kToolBarControls[index])) button->SetVisible(show);
}

// The image list is picked by the unscaled width, while the button size is scaled. The same list
// is shared with the tool-bar form's list view when that form exists.
void ApplyToolButtonSize(TweakManager& program) {
  SIZE size = program.toolButtonSize;
  Tmainform* main = program.forms.mainform.IfCreated();
  if (!main) return;
  // Pictures of the size that fits the buttons, in the tool bar and the row list alike.
  ui::ImageList* images = main->ToolImages(size.cx);
  main->ToolBar1->SetImages(images);
  main->ToolBar1->SetButtonSize(main->ScaleValue(size.cx), main->ScaleValue(size.cy));
  if (TToolBarForm* bar = program.forms.ToolBarForm.IfCreated()) bar->ListView1->SetSmallImages(images);
}

// Index 0 gives 18x18, 1 gives 26x26 and 2 gives 34x34. Any other index keeps the current size but
// still reapplies it.
void ApplyToolBarIconSize(TweakManager& program, int index) {
  static constexpr int kSizes[] = {18, 26, 34};
  if (index >= 0 && index < 3) program.toolButtonSize = {kSizes[index], kSizes[index]};
  ApplyToolButtonSize(program);
}

bool ExpertMode(const TweakManager& program) { return program.settings.expertMode; }

// Each button defaults to shown when the file lacks its key. In simple mode the rows in
// kExpertRows are forced off whatever the file says, so "2=true" still yields hidden. If the
// tool-bar form exists, its rows are refilled and its combo handler is rerun; otherwise the stored
// icon-size index is applied directly.
void LoadToolBarButtons(TweakManager& program, const sys::IniSource& file) {
  TweakSettings& s = program.settings;
  for (int i = 0; i < kToolBarControlCount; ++i) {
    bool shown = file.ReadBool("ToolBarButtons", std::to_string(i), true);
    if (!ExpertMode(program))
      for (int row : kExpertRows) shown = shown && row != i;
    s.toolBarButtons[i] = shown;
    ShowToolBarButton(program, i, shown);
  }
  if (TToolBarForm* bar = program.forms.ToolBarForm.IfCreated()) {
    bar->FillRows();
    bar->ComboBox1Change();
  } else {
    ApplyToolBarIconSize(program, s.toolBarIconSize);
  }
}

// The settings file is parsed afresh by its name, so values written since the start (as by
// ProfClick) are seen.
void LoadToolBarButtons(TweakManager& program) {
  const sys::IniFile* file = program.settingsFile.get();
  LoadToolBarButtons(program, sys::IniReader(file ? file->FileName() : std::string()));
}

void ApplyExpertMode(TweakManager& program, const void* sender) {
  const sys::IniFile* file = program.settingsFile.get();
  ApplyExpertMode(program, sender, sys::IniReader(file ? file->FileName() : std::string()));
}

// No-op without a main window. fromMenu is true only when the sender is the Prof item; the
// settings load passes null. The expert branch enables again what the simple branch disables. The
// simple branch pins a fixed profile: recording on, all-users off, both filters on, logging on,
// the log window hidden and opaque, and the undo and log limits set. Each pinned control is
// disabled.
void ApplyExpertMode(TweakManager& program, const void* sender, const sys::IniSource& file) {
  Tmainform* main = program.forms.mainform.IfCreated();
  if (!main) return;
  TweakSettings& s = program.settings;
  TSettForm* dialog = program.forms.SettForm.IfCreated();
  bool fromMenu = sender == main->Prof;
  const char* themeItems[] = {"Addtotheme1", "Addtotheme2"};
  if (ExpertMode(program)) {
    for (const char* name :
         {"recbutton", "Rec", "ToolButton10", "ToolButton16", "show_only_support", "show_only_danger", "ToolButton9",
          "N25", "N17", "N27", "AllUsersmode1", "Changesystem", "LogFile1", "Showlogwindow1"})
      EnablePart(program, name, true);
    for (const char* name : themeItems) EnablePart(program, name, true);
    // The plug-in editor's commands come back with the mode that took them away.
    main->newplugin->SetEnabled(true);
    main->newplugin->SetShortCut("F7");
    main->Editplugin->SetShortCut("F4");
    if (fromMenu) {
      s.advancedTree = true;
      s.showPluginInfo = true;
      ShowPluginInfo(program, true);
      main->Showplugininfo1->SetEnabled(true);
    }
  } else {
    s.recordMode = true;
    ToolButton(program, "recbutton", true, false);
    SetItem(program, "Rec", true, false);
    s.allUsersMode = false;
    ToolButton(program, "ToolButton16", false, false);
    SetItem(program, "AllUsersmode1", false, false);
    ToolButton(program, "ToolButton10", true, false);
    ToolButton(program, "ToolButton9", true, false);
    s.onlySupported = true;
    s.hideDanger = true;
    SetItem(program, "show_only_support", true, false);
    SetItem(program, "show_only_danger", true, false);
    for (const char* name : {"N25", "N17", "N27", "newplugin", "Editplugin", "Changesystem"})
      EnablePart(program, name, false);
    for (const char* name : themeItems) EnablePart(program, name, false);
    main->newplugin->SetShortCut("");
    main->Editplugin->SetShortCut("");
    s.advancedTree = false;
    s.confirmShutdown = true;
    s.autoApply = false;
    s.confirmSupport = true;
    s.confirmDanger = true;
    s.limitUndo = 1;
    s.limitCount = 30;
    SetItem(program, "LogFile1", true, false);
    s.logEnabled = s.logReading = s.logWriting = true;
    s.showLogWindow = false;
    SetItem(program, "Showlogwindow1", false, false);
    if (TLogForm* log = program.forms.LogForm.IfCreated()) log->Hide();
    s.logWindowAlpha = 255;
    SetLogWindowAlpha(program, 255);
    s.restrictLogSize = true;
    s.logSize = 500;
    s.showPluginInfo = false;
    ShowPluginInfo(program, false);
    main->Showplugininfo1->SetEnabled(false);
  }
  if (dialog) dialog->ApplyExpertMode(fromMenu);
  // During the start-up the settings step skips this, because StartUpSteps reloads the tree itself
  // once the settings are in.
  if (!program.readingSettings) ReloadPluginsTree(program);
  // Runs last so that the expert rows are hidden or shown to match the mode just applied.
  LoadToolBarButtons(program, file);
}

// Marking every button as shown in the file means switching modes brings back all buttons, except
// those that simple mode then forces off.
void ProfClick(TweakManager& program) {
  if (sys::IniFile* file = program.settingsFile.get())
    // SaveSettings writes the section again at close and tells of a failure then.
    for (int i = 0; i < kToolBarControlCount; ++i) (void)file->WriteBool("ToolBarButtons", std::to_string(i), true);
  Tmainform* main = program.forms.mainform.IfCreated();
  // The mode follows the menu's check state, and is false when there is no main window.
  program.settings.expertMode = main && main->Prof->Checked();
  ApplyExpertMode(program, main ? main->Prof : nullptr);
}

// The handlers capture the form and its forms holder by reference, so both must outlive the menu
// items.
void WireSettingsCommands(Tmainform& form) {
  TweakForms& forms = form.program.forms;
  form.N9->OnClick = [&forms] { forms.SettForm->Show(); };
  form.Language1->OnClick = [&forms] {
    TSettForm& f = *forms.SettForm;
    // Opens the settings dialog at page index 2.
    f.PageControl1->SetActivePageIndex(2);
    f.Show();
  };
  form.Prof->OnClick = [&form] { ProfClick(form.program); };
  // One handler is shared by both commands and shows the tool-bar form modally.
  auto toolBar = [&forms] { forms.ToolBarForm->ShowModal(); };
  form.Settings1->OnClick = toolBar;
  form.ChangeToolBar->OnClick = toolBar;
}

}  // namespace tweakmanager
