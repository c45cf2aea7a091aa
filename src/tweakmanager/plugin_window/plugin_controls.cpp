/*
 * Creates the plug-in window's controls and lays them out. Each factory makes its control with the
 * window as owner and parent. Title labels, dialog buttons and all-users markers carry the
 * control's name plus a suffix, so the layout and the handlers find them by name. PlaceTitle
 * positions the title and returns the next top, taking the titleOffset that the caller,
 * AddDialogButton or AddAllUsersMarker left in PluginLayout. WriteControlValues reads values back
 * by name for applying. InstallDependencies wires the DblList handlers that call DependencyChange,
 * and Kedit's colour mode keeps an "r g b" text and its background in step.
 */
#include "tweakmanager/plugin_window/plugin_controls.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "shared/split_list.h"
#include "sys/text.h"
#include "tweakmanager/plugin_window/plugin_pane.h"
#include "ui/dialogs.h"
#include "ui/form.h"

namespace tweakmanager {
namespace {

constexpr int kDefaultLeft = 8;   // an object's Left when the plug-in gives none
constexpr int kEditMargins = 10;  // an edit's frame and inner margins around its text

// Window colour of "r g b"; numbers that are none count as 0.
ui::Color ColorOfText(const std::string& text) {
  // Only the first three space-separated parts count, each clamped to 0..255. For example, "300 x"
  // gives RGB(255, 0, 0).
  std::vector<std::string> parts = shared::SplitToList(text, ' ');
  int rgb[3] = {0, 0, 0};
  // A missing third part also stays 0, so "10 20" gives RGB(10, 20, 0).
  for (size_t i = 0; i < 3 && i < parts.size(); ++i) rgb[i] = std::clamp(sys::StrToIntDef(parts[i], 0), 0, 255);
  return RGB(rgb[0], rgb[1], rgb[2]);
}

// Brightness as the eye sees it, 0 to 255.
int Brightness(COLORREF c) { return (299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c)) / 1000; }

// Inverse of ColorOfText: RGB(0, 0, 128) gives "0 0 128".
std::string TextOfColor(ui::Color color) {
  COLORREF c = ui::ToColorRef(color);
  return std::to_string(GetRValue(c)) + " " + std::to_string(GetGValue(c)) + " " + std::to_string(GetBValue(c));
}

// An empty name yields null without searching the window.
ui::Control* FindControl(ui::Control* window, std::string_view name) {
  return name.empty() ? nullptr : window->Find<ui::Control>(name);
}

}  // namespace

// For navy (0 0 128), the brightness is 14 and the complement (255 255 127) has 240. The gap of
// 226 is at least 96, so the complement is used.
ui::Color ReadableTextColor(ui::Color background) {
  COLORREF c = ui::ToColorRef(background);
  COLORREF complement = RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
  constexpr int kLeastContrast = 96;
  if (std::abs(Brightness(complement) - Brightness(c)) >= kLeastContrast) return complement;
  // For mid grey (128 128 128), the gap to the complement (127 127 127) is only 1, and a
  // brightness of 128 selects black.
  return Brightness(c) >= 128 ? ui::clBlack : ui::clWhite;
}

Kcheckbox::Kcheckbox(ui::Control* window, std::string name) : ui::CheckBox(window, window, std::move(name)) {}

Kedit::Kedit(ui::Control* window, std::string name) : ui::Edit(window, window, std::move(name)) {}

// Turning the mode off removes the double-click chooser but leaves the current colours. Turning it
// on colours the edit at once.
void Kedit::SetColorEdit(bool colorEdit) {
  colorEdit_ = colorEdit;
  OnDblClick = colorEdit ? std::function<void()>([this] { ChooseColor(); }) : nullptr;
  if (colorEdit) UpdateColors(false);
}

void Kedit::UpdateColors(bool changed) {
  std::string text = Text();
  // At setup, an empty text shows navy. After an edit, an empty text parses as all zeros, so it
  // gives black.
  ui::Color color = ColorOfText(text.empty() && !changed ? "0 0 128" : text);
  SetColor(color);
  ui::Font font = GetFont();
  font.color = ReadableTextColor(color);
  // SetFont is called only when the text colour really differs.
  if (font != GetFont()) SetFont(font);
}

// In colour mode, each text change recolours the edit before the base class handles the
// notification.
bool Kedit::Command(WORD code) {
  if (code == EN_CHANGE && colorEdit_) UpdateColors(true);
  return ui::Edit::Command(code);
}

// A cancelled dialog changes nothing. Otherwise the background and the "r g b" text are both set
// to the chosen colour.
void Kedit::ChooseColor() {
  ui::Color color = GetColor();
  if (!ui::CurrentDialogs().ColorDialog(color)) return;
  SetColor(color);
  SetText(TextOfColor(color));
}

Kspinedit::Kspinedit(ui::Control* window, std::string name) : ui::SpinEdit(window, window, std::move(name)) {}

KCombobox::KCombobox(ui::Control* window, std::string name) : ui::ComboBox(window, window, std::move(name)) {}

KImage::KImage(ui::Control* window, std::string name) : ui::Image(window, window, std::move(name)) {}

int LayoutStartTop(const ui::Control& window) {
  ui::Form* form = window.ParentForm();
  // Without a form, the design resolution stands in.
  return MulDiv(8, form ? form->PixelsPerInch() : ui::kDesignPixelsPerInch, 72);
}

// The label first takes the caption wrapped at the given bounds. It is then auto-sized on one line
// to find its natural width. When that line is wider than allowed, it wraps again at the given
// width and auto-sizes its height to the lines.
ui::Label* CreateLabel(ui::Control* window, const std::string& name, const std::string& caption, int left, int height,
                       int width, int top) {
  auto* label = new ui::Label(window, window, name);
  // Zero means a default: the font's line height, or 1000 scaled.
  if (height == 0) height = ui::LineHeight(window->FontHandle());
  if (width == 0) width = window->ScaleValue(1000);
  label->SetBounds(left, top, width, height);
  label->SetAutoSize(false);
  label->SetWordWrap(true);
  label->SetCaption(caption);
  label->SetBounds(left, top, width, height);
  // Fit the width to the text, at most the given width.
  label->SetWordWrap(false);
  label->SetAutoSize(true);
  if (label->Width() > width) {
    label->SetAutoSize(false);
    label->SetWordWrap(true);
    label->SetAutoSize(true);
    label->SetBounds(left, top, width, height);
  }
  return label;
}

int MeasureTextWidth(ui::Control* window, const std::string& text) {
  return ui::TextExtent(window->FontHandle(), text).cx;
}

// Without an owner edit the button's name is empty, so several such buttons may share it. The four
// open_ kinds go to DialogButtonClick in lower case. Any other command runs exactly as written,
// not lower-cased.
ui::Button* CreateButton(PluginLayout& layout, const std::string& caption, const std::string& command, int left,
                         ui::Edit* ownerEdit, int height, int width, int top) {
  ui::Control* window = layout.window;
  std::string name = ownerEdit ? ownerEdit->Name() + std::string(kDialogButtonSuffix) : std::string();
  auto* button = new ui::Button(window, window, name);
  button->SetCaption(caption);
  button->SetHint(ownerEdit ? ownerEdit->Name() : command);
  // The hint stores the owner edit's name or the command for the click handlers; it is never
  // shown.
  button->SetShowHint(false);
  button->SetBounds(left, top, width, height);
  std::string kind = sys::LowerCase(command);
  PluginPane* pane = layout.pane;
  if (kind == "open_folder" || kind == "open_file" || kind == "open_picture" || kind == "open_ico")
    button->OnClick = [pane, button, kind] { pane->DialogButtonClick(*button, kind); };
  else
    button->OnClick = [pane, command] { pane->RunPluginButton(command); };
  return button;
}

ui::Button* CreateObjectButton(PluginLayout& layout, const std::string& name, int left, int top) {
  const PluginFile& plugin = *layout.plugin;
  auto px = [&layout](int designed) { return layout.window->ScaleValue(designed); };
  ButtonState button = ReadButton(plugin, name);
  // INT_MIN marks "no width given". A given width is scaled; a missing one is the caption's width
  // plus 15 scaled pixels.
  constexpr int kMeasured = INT_MIN;
  int width = plugin.Width(name, kMeasured);
  width = width == kMeasured ? MeasureTextWidth(layout.window, button.caption) + px(15) : px(width);
  return CreateButton(layout, button.caption, button.command, left, nullptr, px(plugin.Height(name, 25)), width, top);
}

Kcheckbox* CreateCheckBox(ui::Control* window, const PluginFile& plugin, const std::string& name,
                          const std::string& caption, const std::string& hint, bool checked, int left, int top) {
  auto* box = new Kcheckbox(window, name);
  box->SetCaption(caption);
  box->SetHint(hint);
  box->SetChecked(checked);
  std::string measured = caption;
  // With an empty caption, the box is sized on the English title of the object (name + "_title").
  if (measured.empty()) measured = plugin.Ini().ReadString(plugin_keys::kEnglish, name + "_title", "");
  // The width adds the box's height, as room for the check square, plus 5 scaled pixels.
  box->SetBounds(left, top, MeasureTextWidth(window, measured) + box->Height() + window->ScaleValue(5), box->Height());
  if (plugin.ReadOnly(name)) box->SetEnabled(false);
  return box;
}

Kedit* CreateEdit(ui::Control* window, const std::string& name, const std::string& text, const std::string& hint,
                  bool color, bool password, bool readOnly, int width, int top, int left) {
  auto* edit = new Kedit(window, name);
  edit->SetText(text);
  edit->SetHint(hint);
  // Wide enough for its value, as far as the window reaches.
  if (!password) {
    int needed = MeasureTextWidth(window, text) + window->ScaleValue(kEditMargins);
    int room = window->ClientWidth() - left - window->ScaleValue(8);
    if (needed > width) width = std::max(width, std::min(needed, room));
  }
  edit->SetBounds(left, top, width, edit->Height());
  // For a read-only colour edit, SetColorEdit below recolours after this, so its background shows
  // the colour, not the button face.
  if (readOnly) {
    edit->SetReadOnly(true);
    edit->SetColor(ui::clBtnFace);
  }
  if (password) edit->SetPasswordChar(L'*');
  if (color) edit->SetColorEdit(true);
  return edit;
}

Kspinedit* CreateSpinEdit(ui::Control* window, const PluginFile& plugin, const std::string& name,
                          const std::string& hint, int64_t shownValue, int width, int top, int left) {
  auto* spin = new Kspinedit(window, name);
  spin->SetHint(hint);
  spin->SetBounds(left, top, width, spin->Height());
  // Equal bounds mean no bounds; the first value is shown as read.
  int low = plugin.MinValue(name), high = plugin.MaxValue(name);
  if (low == high) {
    low = INT_MIN + 1;
    high = INT_MAX;
  }
  spin->SetRange(std::min(low, static_cast<int>(std::clamp<int64_t>(shownValue, INT_MIN + 1, INT_MAX))),
                 std::max(high, static_cast<int>(std::clamp<int64_t>(shownValue, INT_MIN + 1, INT_MAX))));
  spin->SetValue(static_cast<int>(std::clamp<int64_t>(shownValue, INT_MIN + 1, INT_MAX)));
  spin->SetRange(low, high);
  spin->SetIncrement(plugin.Increment(name));
  if (plugin.ReadOnly(name)) spin->SetEnabled(false);
  return spin;
}

KCombobox* CreateComboBox(ui::Control* window, const PluginFile& plugin, const std::string& name,
                          const std::string& hint, const std::vector<std::string>& items, int itemIndex, int width,
                          int top, int left) {
  auto* combo = new KCombobox(window, name);
  combo->SetHint(hint);
  combo->SetItems(items);
  combo->SetItemIndex(itemIndex);
  // With a 9-point font at a scale of one, the width is 36 plus the widest item.
  if (width == 0) width = window->ScaleValue(4 * window->GetFont().size) + combo->WidestItem();
  combo->SetBounds(left, top, width, combo->Height());
  if (plugin.ReadOnly(name)) combo->SetEnabled(false);
  return combo;
}

KImage* CreateImage(ui::Control* window, const std::string& name, const std::string& path, const std::string& hint,
                    bool stretch, int height, int width, int top, int left) {
  auto* image = new KImage(window, name);
  image->SetHint(hint);
  image->SetBounds(left, top, width, height);
  // Proportional sizing follows stretch, and the picture is always centred.
  image->SetStretch(stretch);
  image->SetProportional(stretch);
  image->SetCenter(true);
  // The file loads only when the path is non-empty and its attributes can be read; otherwise the
  // image stays empty.
  if (!path.empty() && GetFileAttributesW(sys::Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES)
    image->LoadFromFile(path);
  return image;
}

int PlaceTitle(PluginLayout& layout, ui::Control& control, const std::string& title, TitlePlacement placement) {
  ui::Control* window = layout.window;
  auto px = [window](int designed) { return window->ScaleValue(designed); };
  if (placement == TitlePlacement::kNone) return control.Top() + control.Height() + px(3);
  // The label starts at the control's own left and top. Each placement below moves it, or moves
  // the control past it.
  ui::Label* label =
      CreateLabel(window, control.Name() + std::string(kTitleLabelSuffix), title, control.Left(), 0, 0, control.Top());
  // The dialog button and the marker are looked up by name, so they move together with their
  // control.
  auto* button = window->Find<ui::Button>(control.Name() + std::string(kDialogButtonSuffix));
  auto* marker = window->Find<ui::Control>(control.Name() + std::string(kAllUsersMarkerSuffix));
  // A title beside its control is centred on it; the next control goes below both.
  auto beside = [&](int left) {
    // With a control 24 high and a label 15 high, the label sits 4 pixels lower than the control's
    // top. The next top is below whichever of the two ends lower, plus 3.
    label->SetBounds(left, control.Top() + std::max(0, (control.Height() - label->Height()) / 2), label->Width(),
                     label->Height());
    return std::max(control.Top() + control.Height(), label->Top() + label->Height()) + px(3);
  };
  switch (placement) {
    case TitlePlacement::kRight:
      // The title offset leaves room for a dialog button or marker that sits right of the control.
      return beside(control.Left() + control.Width() + layout.titleOffset + px(5));
    case TitlePlacement::kTop: {
      // The label keeps the original top, and the control, its button and its marker move below
      // it.
      control.SetTop(label->Top() + label->Height() + px(2));
      if (button) button->SetTop(control.Top());
      if (marker) marker->SetTop(control.Top());
      return control.Top() + control.Height() + px(3);
    }
    case TitlePlacement::kLeft: {
      int margin = px(kDefaultLeft);
      int start = marker ? marker->Left() : control.Left();
      // An object placed to the right leaves room for its title: the control keeps its place and the
      // title starts at the margin. Otherwise the control moves right of the title.
      if (start - px(3) - label->Width() >= margin) return beside(margin);
      // The label still starts at the control's left, so the shift is the label's width plus 3.
      // With a control at 50, the shift is 103 and the control moves to 153; its button moves too.
      int shift = label->Left() + label->Width() + px(3) - control.Left();
      control.SetLeft(control.Left() + shift);
      if (button) button->SetLeft(button->Left() + shift);
      return beside(label->Left());
    }
    case TitlePlacement::kBottom:
      // Only the label moves; the next top is below the label.
      label->SetTop(control.Top() + control.Height() + px(2));
      return label->Top() + label->Height() + px(3);
    case TitlePlacement::kNone:
      break;
  }
  // Reached only for a placement value outside the enum's cases.
  return control.Top() + control.Height() + px(3);
}

void AddDialogButton(PluginLayout& layout, Kedit& edit, const std::string& kind, bool allUsersObject, bool profy) {
  // b leaves room for the all-users marker, which moves the edit right.
  int b = allUsersObject && profy ? layout.window->ScaleValue(20) : 0;
  int side = edit.Height();
  CreateButton(layout, "..", kind, edit.Left() + edit.Width() + b, &edit, side, side, edit.Top());
  // A right-hand title then clears both the gap and the button, plus 2 pixels.
  layout.titleOffset = b + side + layout.window->ScaleValue(2);
}

void AddAllUsersMarker(PluginLayout& layout, ui::Control& control, bool hasDialogButton) {
  // The 16-pixel marker takes the control's old place, and the control moves 18 pixels right.
  int width = layout.window->ScaleValue(16);
  auto* marker = new ui::Label(layout.window, layout.window, control.Name() + std::string(kAllUsersMarkerSuffix));
  marker->SetAutoSize(false);
  marker->SetCaption("\xE2\x97\x86");  // a diamond: the object has an all-users variant
  marker->SetFont(ui::Font{.color = ui::clMaroon});
  marker->SetBounds(control.Left(), control.Top(), width, control.Height());
  control.SetLeft(control.Left() + layout.window->ScaleValue(18));
  // The offset is set outright, so any offset set earlier for this object is replaced; it is 0
  // without a dialog button.
  layout.titleOffset = hasDialogButton ? width + layout.window->ScaleValue(6) : 0;
}

void WriteControlValues(const ui::Control& window, const std::vector<std::string>& names, const ValueWriters& writers) {
  for (const std::string& name : names) {
    // Names that no longer match a control, or that match another kind of control, are skipped.
    // Spin edits are tested before plain edits, so a spin edit always reaches the spinEdit writer.
    auto* control = window.Find<ui::Control>(name);
    if (auto* box = dynamic_cast<ui::CheckBox*>(control))
      writers.checkBox(name, box->Checked());
    else if (auto* spin = dynamic_cast<ui::SpinEdit*>(control))
      writers.spinEdit(name, spin->Value());
    else if (auto* edit = dynamic_cast<ui::Edit*>(control))
      writers.edit(name, edit->Text());
    else if (auto* combo = dynamic_cast<ui::ComboBox*>(control))
      writers.comboBox(name, combo->ItemIndex());
  }
}

// Only checkboxes, comboboxes and edits that have a non-empty DblList become sources. The counter
// stops the loop at the 22nd source, so 21 are served. Each handler keeps its own copy of the
// dependents and a pointer to the plug-in, so the plug-in must outlive the controls.
void InstallDependencies(ui::Control* window, const PluginFile& plugin, const std::vector<std::string>& objectNames) {
  size_t sources = 0;
  for (const std::string& name : objectNames) {
    ui::Control* control = FindControl(window, name);
    if (!control || plugin.DblList(name).empty()) continue;
    bool isBox = dynamic_cast<ui::CheckBox*>(control) != nullptr;
    if (!isBox && !dynamic_cast<ui::ComboBox*>(control) && !dynamic_cast<ui::Edit*>(control)) continue;
    if (sources++ >= kMaxDependencySources) break;  // no more sources are served
    const PluginFile* file = &plugin;
    auto handler = [window, file, control, dependents = plugin.DblList(name)] {
      DependencyChange(window, *file, *control, dependents);
    };
    // Checkboxes react to clicks; the others react to changes.
    if (isBox)
      control->OnClick = handler;
    else
      control->OnChange = handler;
    // Running the handler once at once gives the dependents their starting state from the values
    // as read.
    handler();
  }
}

void DependencyChange(ui::Control* window, const PluginFile& plugin, ui::Control& sender,
                      const std::vector<std::string>& dependents) {
  // The sender is "at value" when its value matches DblValue. For a checkbox that means checked
  // equals a non-zero DblValue, for a combobox the item index, for a spin edit its 64-bit value
  // and for an edit the exact text. At value, the dependents are disabled.
  std::string dblValue = plugin.DblValue(sender.Name());
  bool atValue = false;
  if (auto* box = dynamic_cast<ui::CheckBox*>(&sender)) {
    atValue = box->Checked() == (sys::StrToIntDef(dblValue, 0) != 0);
  } else if (auto* combo = dynamic_cast<ui::ComboBox*>(&sender)) {
    atValue = combo->ItemIndex() == sys::StrToIntDef(dblValue, 0);
  } else if (auto* spin = dynamic_cast<ui::SpinEdit*>(&sender)) {
    int64_t value = 0;
    // A spin edit whose text is not an integer is first reset to 0, and then compared.
    if (!sys::TryStrToInt64(spin->Text(), value)) spin->SetValue(0);
    atValue = spin->Value() == sys::StrToInt64Def(dblValue, 0);
  } else if (auto* edit = dynamic_cast<ui::Edit*>(&sender)) {
    atValue = edit->Text() == dblValue;
  }
  for (const std::string& name : dependents) {
    ui::Control* dependent = FindControl(window, name);
    if (!dependent) continue;
    dependent->SetEnabled(!atValue);
    // Each dependent's dialog button and title label, found by their suffixes, follow the
    // dependent's enabled state.
    if (ui::Control* button = FindControl(window, name + std::string(kDialogButtonSuffix)))
      button->SetEnabled(!atValue);
    if (ui::Control* label = FindControl(window, name + std::string(kTitleLabelSuffix))) label->SetEnabled(!atValue);
  }
}

}  // namespace tweakmanager
