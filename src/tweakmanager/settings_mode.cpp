// The expert mode switch, the tool-bar button choice, and the main-window parts the settings steer.
#include <algorithm>

#include "sys/text.h"
#include "tweakmanager/commands.h"
#include "tweakmanager/forms.h"
#include "tweakmanager/mainform.h"
#include "tweakmanager/settform.h"
#include "tweakmanager/settings.h"
#include "tweakmanager/tweak_state.h"

namespace tweakmanager {
namespace {

// Text of the tool-bar list row for a separator slot, that is, a null entry in kToolBarControls.
constexpr const char* kSeparatorRow = "---------------------------------------------";
// Rows of the record, all-users, show-only-supported and hide-danger buttons: hidden in simple mode.
constexpr int kExpertRows[] = {1, 2, 6, 8};

// Does nothing when the name is not a menu item on the main form.
void SetItem(std::string_view name, bool checked, bool enabled) {
  if (auto* item = dynamic_cast<ui::MenuItem*>(MainPart(name))) {
    item->SetChecked(checked);
    item->SetEnabled(enabled);
  }
}

ui::ToolButton* MainButton(std::string_view name) { return dynamic_cast<ui::ToolButton*>(MainPart(name)); }

// Sets the button's down state and whether it is enabled. Does nothing when no tool button with
// that name exists.
void ToolButton(std::string_view name, bool down, bool enabled) {
  if (ui::ToolButton* button = MainButton(name)) {
    button->SetDown(down);
    button->SetEnabled(enabled);
  }
}

}  // namespace

// Returns null until the main form exists, so every helper built on this function does nothing
// before then.
ui::Component* MainPart(std::string_view name) {
  Tmainform* main = Forms().mainform;
  return main ? main->FindComponent(name) : nullptr;
}

// An empty toolButton means the menu item has no tool-button twin.
void SetMirror(std::string_view menuItem, std::string_view toolButton, bool checked) {
  if (auto* item = dynamic_cast<ui::MenuItem*>(MainPart(menuItem))) item->SetChecked(checked);
  if (ui::ToolButton* button = toolButton.empty() ? nullptr : MainButton(toolButton)) button->SetDown(checked);
}

// Tries each kind in turn, so a part that matches more than one cast receives each SetEnabled
// call.
void EnablePart(std::string_view name, bool enabled) {
  ui::Component* part = MainPart(name);
  if (auto* item = dynamic_cast<ui::MenuItem*>(part)) item->SetEnabled(enabled);
  if (auto* control = dynamic_cast<ui::Control*>(part)) control->SetEnabled(enabled);
  if (auto* button = dynamic_cast<ui::ToolButton*>(part)) button->SetEnabled(enabled);
}

// Side 0 aligns left and side 1 right, matching treePosition. Any other value, or a missing main
// form, leaves the layout as it is.
void AlignPluginsTree(int side) {
  Tmainform* main = Forms().mainform;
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

// Side indexes kSides: 0 top, 1 bottom, 2 left, 3 right, matching themesBarPos's range 0..3.
// Out-of-range values are ignored.
void AlignThemesPanel(int side) {
  Tmainform* main = Forms().mainform;
  static constexpr ui::Align kSides[] = {ui::Align::Top, ui::Align::Bottom, ui::Align::Left, ui::Align::Right};
  if (main && side >= 0 && side < 4) main->ToolBar2->SetAlign(kSides[side]);
}

// With ApplyButton hidden, the panel is one button high plus 8; otherwise it is two buttons plus
// 12. For example, a 25-pixel button gives 33 or 62.
void ApplyAutoApply(bool autoApply) {
  Tmainform* main = Forms().mainform;
  if (!main) return;
  main->ApplyButton->SetVisible(!autoApply);
  int button = main->ApplyButton->Height();
  main->Panel2->SetHeight(autoApply ? button + 8 : button * 2 + 12);
}

void ShowPluginInfo(bool show) {
  Tmainform* main = Forms().mainform;
  if (!main) return;
  main->Showplugininfo1->SetChecked(show);
  main->Memo1->SetVisible(show);
  main->Splitter2->SetVisible(show);
}

void SetLogWindowAlpha(int alpha) {
  TLogForm* log = Forms().LogForm;
  if (!log) return;
  log->SetOpacity(alpha);
}

// Separator slots and indexes outside 0..15 are ignored.
void ShowToolBarButton(int index, bool show) {
  if (index < 0 || index >= kToolBarControlCount || !kToolBarControls[index]) return;
  if (ui::ToolButton* button = MainButton(kToolBarControls[index])) button->SetVisible(show);
}

// The image list is chosen by the unscaled width, while the button size is scaled through
// main->ScaleValue. The tool-bar dialog's list shares the same images.
void ApplyToolButtonSize() {
  SIZE size = Settings().toolButtonSize;
  Tmainform* main = Forms().mainform;
  if (!main) return;
  // Pictures of the size that fits the buttons, in the tool bar and the row list alike.
  ui::ImageList* images = main->ToolImages(size.cx);
  main->ToolBar1->SetImages(images);
  main->ToolBar1->SetButtonSize(main->ScaleValue(size.cx), main->ScaleValue(size.cy));
  if (TToolBarForm* bar = Forms().ToolBarForm) bar->ListView1->SetSmallImages(images);
}

// Expert mode is read from the Prof menu item's check state, so it is false while the main form
// does not exist.
bool ExpertMode() {
  Tmainform* main = Forms().mainform;
  return main && main->Prof->Checked();
}

// Rebuilds the tool-bar dialog's list with one row per slot. A row's caption is the button's
// caption, then its hint, then the control name if no button is found. The checked state comes
// from the ToolBarButtons keys of State().settings, which default to true, and each button's
// visibility is set to match.
void LoadToolBarButtons() {
  TToolBarForm* bar = Forms().ToolBarForm;
  if (!bar) return;
  const sys::IniFile* file = State().settings.get();
  bar->ListView1->Clear();
  if (Tmainform* main = Forms().mainform) bar->ListView1->SetSmallImages(main->ImageList4);
  for (int i = 0; i < kToolBarControlCount; ++i) {
    const char* name = kToolBarControls[i];
    ui::ToolButton* button = name ? MainButton(name) : nullptr;
    std::string caption = button ? button->Caption() : std::string(name ? name : "");
    if (caption.empty() && button) caption = button->Hint();
    bar->ListView1->AddItem(name ? caption : kSeparatorRow, {}, button ? button->ImageIndex() : -1);
    bool shown = file ? file->ReadBool("ToolBarButtons", std::to_string(i), true) : true;
    // In simple mode, rows 1, 2, 6 and 8 are always unchecked and their buttons hidden, whatever
    // the file says.
    if (!ExpertMode())
      for (int row : kExpertRows) shown = shown && row != i;
    bar->ListView1->SetChecked(i, shown);
    ShowToolBarButton(i, shown);
  }
  bar->ComboBox1Change();
}

// Only a call whose sender is main->Prof also checks the advanced tree and shows the plug-in info;
// other callers leave those alone.
void ApplyExpertMode(const void* sender) {
  TweakForms& forms = Forms();
  Tmainform* main = forms.mainform;
  TSettForm* f = forms.SettForm;
  if (!main || !f) return;
  TweakState& s = State();
  const char* themeItems[] = {"Addtotheme1", "Addtotheme2"};
  if (ExpertMode()) {
    for (const char* name : {"recbutton", "Rec", "ToolButton10", "ToolButton16", "show_only_support", "show_only_danger",
                             "ToolButton9", "N25", "N17", "N27", "AllUsersmode1", "Changesystem", "LogFile1",
                             "Showlogwindow1"})
      EnablePart(name, true);
    for (const char* name : themeItems) EnablePart(name, true);
    for (ui::Control* c : std::initializer_list<ui::Control*>{f->rec, f->support, f->danger, f->treeadv, f->Shutdown,
                                                              f->BitBtn8, f->autoapply, f->confirm_support,
                                                              f->confirm_danger, f->CheckBox3})
      c->SetEnabled(true);
    // Re-runs the dialog's handlers for rec, ComboBox1 and CheckBox3 after their controls are
    // enabled again.
    f->recClick();
    f->ComboBox1Change();
    f->CheckBox3Click();
    if (sender == main->Prof) {
      f->treeadv->SetChecked(true);
      f->CheckBox7->SetChecked(true);
      ShowPluginInfo(true);
      main->Showplugininfo1->SetEnabled(true);
      f->CheckBox7->SetEnabled(true);
    }
  } else {
    // Simple mode pins the following, then disables their controls: record mode on, all-users mode
    // off, the support and danger filters on, logging fully on, the log window hidden, opacity
    // 255, log size 500, and the undo limit at ComboBox1 index 1 with a count of 30.
    s.recordMode = true;
    ToolButton("recbutton", true, false);
    SetItem("Rec", true, false);
    f->rec->SetChecked(true);
    f->rec->SetEnabled(false);
    s.allUsersMode = false;
    ToolButton("ToolButton16", false, false);
    SetItem("AllUsersmode1", false, false);
    ToolButton("ToolButton10", true, false);
    ToolButton("ToolButton9", true, false);
    f->support->SetChecked(true);
    f->danger->SetChecked(true);
    f->support->SetEnabled(false);
    f->danger->SetEnabled(false);
    SetItem("show_only_support", true, false);
    SetItem("show_only_danger", true, false);
    for (const char* name : {"N25", "N17", "N27", "newplugin", "Editplugin", "Changesystem"}) EnablePart(name, false);
    for (const char* name : themeItems) EnablePart(name, false);
    // The shortcuts are removed along with disabling the new-plug-in and edit items.
    main->newplugin->SetShortCut("");
    main->Editplugin->SetShortCut("");
    f->treeadv->SetChecked(false);
    f->treeadv->SetEnabled(false);
    f->Shutdown->SetChecked(true);
    f->Shutdown->SetEnabled(false);
    f->BitBtn8->SetEnabled(false);
    f->autoapply->SetChecked(false);
    f->autoapply->SetEnabled(false);
    f->confirm_support->SetChecked(true);
    f->confirm_danger->SetChecked(true);
    f->confirm_support->SetEnabled(false);
    f->confirm_danger->SetEnabled(false);
    f->ComboBox1->SetItemIndex(1);
    f->SpinEdit2->SetValue(30);
    for (ui::Control* c : std::initializer_list<ui::Control*>{f->ComboBox1, f->SpinEdit2, f->Label7, f->Label6})
      c->SetEnabled(false);
    for (ui::CheckBox* box : {f->CheckBox3, f->CheckBox8, f->CheckBox9}) {
      box->SetChecked(true);
      box->SetEnabled(false);
    }
    SetItem("LogFile1", true, false);
    s.logEnabled = s.logReading = s.logWriting = true;
    f->CheckBox4->SetChecked(false);
    f->CheckBox4->SetEnabled(false);
    SetItem("Showlogwindow1", false, false);
    if (forms.LogForm) forms.LogForm->Hide();
    f->TrackBar1->SetPosition(255);
    // The change handler is called explicitly after the position is set, so it runs with the value
    // 255.
    f->TrackBar1Change();
    f->CheckBox5->SetChecked(true);
    f->SpinEdit3->SetValue(500);
    for (ui::Control* c : std::initializer_list<ui::Control*>{f->TrackBar1, f->Label11, f->Label2, f->Label10,
                                                              f->CheckBox5, f->SpinEdit3, f->Label9})
      c->SetEnabled(false);
    f->CheckBox7->SetChecked(false);
    ShowPluginInfo(false);
    main->Showplugininfo1->SetEnabled(false);
    f->CheckBox7->SetEnabled(false);
  }
  if (!Settings().readingSettings) ReloadPluginsTree();
  // Runs in both modes and comes last, so the list and button visibility follow the Prof check
  // state and the widgets just set.
  LoadToolBarButtons();
}

// Resets every ToolBarButtons key in the file to true before applying the mode, so switching modes
// shows all buttons apart from the rows that simple mode hides.
void ProfClick() {
  if (sys::IniFile* file = State().settings.get())
    for (int i = 0; i < kToolBarControlCount; ++i) file->WriteBool("ToolBarButtons", std::to_string(i), true);
  Tmainform* main = Forms().mainform;
  ApplyExpertMode(main ? main->Prof : nullptr);
}

// Each handler does nothing while its form does not exist. Language1 opens the settings dialog on
// page index 2, and Settings1 and ChangeToolBar share one handler that shows the tool-bar dialog
// modally.
void WireSettingsCommands(Tmainform& form) {
  form.N9->OnClick = [] {
    if (TSettForm* f = Forms().SettForm) f->Show();
  };
  form.Language1->OnClick = [] {
    if (TSettForm* f = Forms().SettForm) {
      f->PageControl1->SetActivePageIndex(2);
      f->Show();
    }
  };
  form.Prof->OnClick = [] { ProfClick(); };
  auto toolBar = [] {
    if (TToolBarForm* bar = Forms().ToolBarForm) bar->ShowModal();
  };
  form.Settings1->OnClick = toolBar;
  form.ChangeToolBar->OnClick = toolBar;
}

}  // namespace tweakmanager
