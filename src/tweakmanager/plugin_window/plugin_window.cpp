/*
 * Drives the plug-in window through free functions over program-wide state. The current plug-in
 * and its object names live in Program(), and the window's parts belong to the main form reached
 * through Forms(), which may not exist yet. WirePluginWindow hooks Apply, the presets, the picture
 * menu and the application's hint events onto the form. A tree selection reaches
 * PluginsTreeChange, which rebuilds the window and sets the current plug-in. ApplyClick,
 * SetPresetValues and the hint handlers then read that shared state, and several functions return
 * early when the form or window is absent.
 */
#include "tweakmanager/plugin_window/plugin_window.h"

#include <climits>
#include <exception>
#include <memory>

#include "shared/split_list.h"
#include "sys/files.h"
#include "sys/text.h"
#include "tweakmanager/model/execute_section.h"
#include "tweakmanager/model/ini_plugin.h"
#include "tweakmanager/model/plugin_tree.h"
#include "tweakmanager/model/registry_apply.h"
#include "tweakmanager/model/registry_object.h"
#include "tweakmanager/plugin_window/dll_plugin.h"
#include "tweakmanager/plugin_window/ini_plugin_window.h"
#include "tweakmanager/plugin_window/picture_menu.h"
#include "tweakmanager/plugin_window/plugin_controls.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/commands.h"
#include "tweakmanager/windows/mainform.h"
#include "tweakmanager/windows/settings_window.h"
#include "tweakmanager/windows/undo_commands.h"
#include "ui/dialogs.h"

namespace tweakmanager {
namespace {

// The plug-in and the value control names are kept in the program object, so every function here
// sees the same state between calls.
std::unique_ptr<LoadedPlugin>& Current() { return Program().currentPlugin; }

std::vector<std::string>& ObjectNames() { return Program().objectNames; }

// IfCreated yields null until the main form exists. The functions that check it return early.
Tmainform* MainForm() { return Forms().mainform.IfCreated(); }

RegistryContext MakeContext(const PluginFile& plugin) {
  TweakManager& p = Program();
  // The registry is created on first use and then kept in the program object for every later
  // context.
  if (!p.registry) p.registry = std::make_unique<sys::Registry>();
  const TweakSettings& s = p.settings;
  RegistryContext context{.plugin = plugin, .registry = *p.registry, .allUsersMode = s.allUsersMode};
  context.profyMode = ExpertMode();
  // Logging of reads and of writes each needs the log switch on as well as its own setting. The
  // callback itself always goes to WriteLog.
  context.logReading = s.logEnabled && s.logReading;
  context.logWriting = s.logEnabled && s.logWriting;
  context.log = [](const std::string& line) { WriteLog(line); };
  context.notice = [](const std::string& text) { ui::ShowMessage(text); };
  context.messages = &p.Language().Messages();
  return context;
}

// Commands are found by component name on the main form. No form, an unknown name or a component
// that is neither a menu item nor a control changes nothing.
void SetCommandEnabled(const char* name, bool enabled) {
  Tmainform* form = MainForm();
  if (!form) return;
  ui::Component* component = form->FindComponent(name);
  if (auto* item = dynamic_cast<ui::MenuItem*>(component))
    item->SetEnabled(enabled);
  else if (auto* control = dynamic_cast<ui::Control*>(component))
    control->SetEnabled(enabled);
}

void ClearPanels() {
  Tmainform* form = MainForm();
  form->plugininfo->Clear();
  form->Memo1->Clear();
}

// Root first, joined by backslashes. "Tweaks" above "System" above "Speed" gives
// "Tweaks\System\Speed".
std::string NodeTreePath(const TreeNode* node) {
  std::string path;
  for (; node; node = node->parent) path = node->text + (path.empty() ? "" : "\\" + path);
  return path;
}

// The caret goes to the start after the lines are set, so the memo shows the tree path first. Each
// subject is followed by ", ".
void FillInformation(const TreeNode* node) {
  Tmainform* form = MainForm();
  PluginFile* plugin = CurrentPlugin();
  if (!plugin) return;
  std::string themes = Message(54) + " ";
  for (const std::string& subject : plugin->Subjects()) themes += subject + ", ";
  form->Memo1->SetLines({
      Message(42) + " " + NodeTreePath(node),
      Message(36) + " " + plugin->FileName(),
      Message(37) + " " + plugin->Version() + "  " + Message(38) + " " + plugin->DateText(),
      Message(1) + " " + plugin->Support(),
      Message(2) + " " + plugin->Flags(),
      themes,
      Message(39) + " " + plugin->Author(),
      Message(53) + " " + plugin->Languages(),
  });
  form->Memo1->SetSelStart(0);
  form->Memo1->ScrollToCaret();
}

// A temporary reader and PluginFile judge the file without replacing the current plug-in.
bool PluginIsDangerous(const std::string& path) {
  sys::IniReader ini(path);
  return PluginFile(ini, CurrentLanguage().Name(), Program().osCode).IsDangerous();
}

// Only a Yes answer returns true.
bool Confirm(const TreeNode& node, int message) {
  return ui::CurrentDialogs().MessageDialog("\"" + node.text + "\"\r\n" + Message(message), Message(9),
                                            MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// A confirmation the user declined: nothing shown may be applied.
void Declined() {
  DropCurrentPlugin();
  EnableCommandGroup('A', false);
  EnableCommandGroup('C', false);
}

// Creates one object's control at layout.top and moves layout.top past it. Only checkbox, edit,
// spinedit and combobox controls are added to ObjectNames, which Apply and the presets walk.
void MakeObjectControl(PluginLayout& layout, const RegistryContext& context, const std::string& name) {
  const PluginFile& plugin = context.plugin;
  RegistryObject object = ResolveObject(context, name);
  // Reset for each object, so an earlier object's value does not reach this object's PlaceTitle.
  layout.titleOffset = 0;
  int top = layout.top;
  // The plug-in's pixels are designed at 96 pixels per inch, as the window's own.
  auto px = [&layout](int designed) { return layout.window->ScaleValue(designed); };
  int left = px(plugin.Left(name));
  ui::Control* control = nullptr;
  bool valueControl = true;
  if (object.type == "checkbox") {
    control = CreateCheckBox(layout.window, plugin, name, plugin.Title(name), object.hint,
                             ReadCheckBox(context, object), left, top);
  } else if (object.type == "edit") {
    std::string text = ReadEdit(context, object);
    // Default widths when the plug-in gives none: edits 200 designed pixels, spin edits 60, combo
    // boxes 0.
    Kedit* edit = CreateEdit(layout.window, name, text, object.hint, plugin.Color(name), plugin.Password(name),
                             plugin.ReadOnly(name), px(plugin.Width(name, 200)), top, left);
    std::string kind = plugin.DialogButton(name);
    if (!kind.empty()) AddDialogButton(layout, *edit, kind, object.allUsers, context.profyMode);
    control = edit;
  } else if (object.type == "spinedit") {
    control = CreateSpinEdit(layout.window, plugin, name, object.hint, ReadSpinEdit(context, object),
                             px(plugin.Width(name, 60)), top, left);
  } else if (object.type == "combobox") {
    ComboBoxState state = ReadComboBox(context, object);
    control = CreateComboBox(layout.window, plugin, name, object.hint, state.items, state.itemIndex,
                             px(plugin.Width(name, 0)), top, left);
  } else {
    valueControl = false;
    if (object.type == "button") {
      ButtonState button = ReadButton(plugin, name);
      // INT_MIN marks a missing Width key. The button is then its caption's measured width plus 15
      // scaled pixels, so a caption 60 pixels wide at 96 pixels per inch gives 75. Height defaults
      // to 25 designed pixels.
      constexpr int kMeasured = INT_MIN;
      int width = plugin.Width(name, kMeasured);
      width = width == kMeasured ? MeasureTextWidth(layout.window, button.caption) + px(15) : px(width);
      int height = px(plugin.Height(name, 25));
      CreateButton(layout.window, plugin, button.caption, button.command, left, nullptr, height, width, top);
      // A button gets no title, and the next object starts 3 scaled pixels below it.
      layout.top = top + height + px(3);
      return;
    }
    bool label = object.type == "label";
    // An unknown type shows Message(12) at left 8 scaled pixels, with zero size, and is followed
    // at 3 scaled pixels. A label uses its Height and Width keys and reaches PlaceTitle.
    std::string text = label ? ReadLabel(context, object) : Message(12);
    control = CreateLabel(layout.window, name, text, px(8), label ? px(plugin.Height(name, 0)) : 0,
                          label ? px(plugin.Width(name, 0)) : 0, top);
    if (!label) {
      layout.top = control->Top() + control->Height() + px(3);
      return;
    }
  }
  if (valueControl) {
    ObjectNames().push_back(name);
    // In expert mode, an all-users object gets a marker, told whether the object has a dialog
    // button.
    if (context.profyMode && object.allUsers) AddAllUsersMarker(layout, *control, !plugin.DialogButton(name).empty());
  }
  // The top that PlaceTitle returns is where the next object starts.
  layout.top = PlaceTitle(layout, *control, plugin.Title(name), plugin.Placement(name));
}

}  // namespace

ui::ScrollBox* PluginWindow() { return MainForm() ? MainForm()->plugin_window : nullptr; }

PluginFile* CurrentPlugin() { return Current() ? Current()->file.get() : nullptr; }

// Only the plug-in is released. The object names stay until the next registry read clears them.
void DropCurrentPlugin() { Current().reset(); }

// The hover picture is hidden first. The loop ends only because each deleted control leaves
// Controls(). Scrolling back to the origin starts the next plug-in at the top.
void ClearPluginWindow() {
  ui::ScrollBox* window = PluginWindow();
  if (!window) return;
  HideHoverPicture();
  while (!window->Controls().empty()) delete window->Controls().front();
  window->SetHint({});
  window->ScrollTo(0, 0);
  window->UpdateScrollRange();
}

void ReadRegistryPlugin(const std::string& path) {
  // Names are cleared before the file check. A missing file therefore leaves no value controls and
  // keeps the previous current plug-in.
  ObjectNames().clear();
  if (!sys::FileExists(path)) return;
  auto loaded = std::make_unique<LoadedPlugin>();
  // A plug-in file that cannot be read shows as an empty one.
  (void)loaded->ini.Open(path);
  loaded->file = std::make_unique<PluginFile>(loaded->ini, CurrentLanguage().Name(), Program().osCode);
  Current() = std::move(loaded);
  const PluginFile& plugin = *CurrentPlugin();
  RegistryContext context = MakeContext(plugin);
  LogPluginRead(context);

  ui::ScrollBox* window = PluginWindow();
  PluginLayout layout{.window = window, .plugin = &plugin, .top = LayoutStartTop(*window)};
  std::string hint;
  // Info and restrictions are joined with "#", which the hint functions split on. With no info,
  // the leading empty part is dropped there.
  if (!plugin.Info().empty()) hint = Message(4) + " " + plugin.Info();
  if (!plugin.Restrictions().empty()) hint += "#" + Message(3) + " " + plugin.Restrictions();
  window->SetHint(hint);
  for (const std::string& name : plugin.Objects()) MakeObjectControl(layout, context, name);
  window->UpdateScrollRange();
}

void EnableCommandGroup(char group, bool enabled) {
  // The name tables are built once. Any letter other than 'A', 'B' or 'C' selects the tree-scope
  // group.
  static const std::vector<const char*> a = {"Apply", "ApplyButton", "Recommended1", "BestSpeed", "Default"};
  static const std::vector<const char*> b = {"N14", "N15", "N22", "N23"};
  static const std::vector<const char*> c = {"N25", "N17", "Addtotheme1", "Addtotheme2",        "Editplugin",
                                             "N19", "N16", "N27",         "Savesettingstofile1"};
  static const std::vector<const char*> d = {"Savecurrentsystemstate1", "N26", "N20"};
  const std::vector<const char*>& names = group == 'A' ? a : group == 'B' ? b : group == 'C' ? c : d;
  for (const char* name : names) SetCommandEnabled(name, enabled);
}

void PluginsTreeChange(TreeNode* node) {
  Tmainform* form = MainForm();
  ui::ScrollBox* window = PluginWindow();
  // Without the form or window, nothing changes. Otherwise the window stays hidden until the end
  // of the rebuild.
  if (!form || !window) return;
  window->Hide();
  ClearPluginWindow();
  if (!node) {
    DropCurrentPlugin();
    for (char group : {'A', 'B', 'C', 'D'}) EnableCommandGroup(group, false);
    form->N1->SetEnabled(false);
    form->addfavorites->SetEnabled(false);
    ClearPanels();
  } else {
    // Tree scope stays on for any node. N16 and Savesettingstofile1 return only through group C,
    // for a plug-in in expert mode.
    EnableCommandGroup('D', true);
    form->N16->SetEnabled(false);
    form->Savesettingstofile1->SetEnabled(false);
    const PluginNodeData& data = node->data;
    if (data.IsFolder()) {
      DropCurrentPlugin();
      form->addfavorites->SetCaption(Message(8));
      EnableCommandGroup('A', false);
      EnableCommandGroup('C', false);
      EnableCommandGroup('B', true);
      for (ui::MenuItem* item : {form->addfavorites, form->N1, form->N17, form->N19, form->N25, form->N27,
                                 form->Addtotheme1, form->Addtotheme2, form->Editplugin})
        item->SetEnabled(false);
      ClearPanels();
    } else if (!data.path.empty()) {
      // Each confirmation is asked only when its setting is on, and a No calls Declined, leaving
      // the window empty.
      if (Settings().confirmSupport && node->imageIndex == kUnsupportedImage && !Confirm(*node, 11)) {
        Declined();
      } else if (Settings().confirmDanger && PluginIsDangerous(data.path) && !Confirm(*node, 31)) {
        Declined();
      } else {
        ui::HourglassCursor hourglass;
        ClearPluginWindow();
        // A favourite node gets Message(7) and tag 1 on both favourite switches; other nodes get
        // Message(8) and tag 0.
        int favoriteMessage = data.favorite ? 7 : 8;
        form->addfavorites->SetCaption(Message(favoriteMessage));
        form->N1->SetCaption(Message(favoriteMessage));
        form->addfavorites->SetTag(data.favorite ? 1 : 0);
        form->N1->SetTag(data.favorite ? 1 : 0);
        EnableCommandGroup('C', ExpertMode());
        EnableCommandGroup('B', false);
        form->N1->SetEnabled(true);
        form->addfavorites->SetEnabled(true);
        try {
          if (data.kind == "registry") {
            ReadRegistryPlugin(data.path);
            // Dependencies are installed only when a plug-in is current, using the names just
            // recorded.
            if (PluginFile* plugin = CurrentPlugin()) InstallDependencies(window, *plugin, ObjectNames());
            EnableCommandGroup('A', true);
          } else if (data.kind == "wizard" || data.kind == "dll") {
            if (data.kind == "dll")
              ReadDllPlugin(data.path);
            else
              ReadWizardPlugin(data.path);
            EnableCommandGroup('A', false);
            form->Savesettingstofile1->SetEnabled(false);
          } else if (data.kind == "ini") {
            ReadIniPlugin(data.path);
            EnableCommandGroup('A', true);
          }
          if (form->Memo1->Visible()) FillInformation(node);
        } catch (...) {
          // The window stays hidden until the next selection change.
          form->Savesettingtofile1->SetEnabled(form->Savesettingstofile1->Enabled());
          ui::App().HandleException(std::current_exception());
          return;
        }
      }
    }
  }
  // Savesettingtofile1 mirrors Savesettingstofile1 after every path, including the catch block.
  form->Savesettingtofile1->SetEnabled(form->Savesettingstofile1->Enabled());
  window->Show();
}

// Each named control is written by its cast type. A name whose control is no longer found gives
// null, matches no cast and is skipped. The execute section runs after all values.
void ApplyRegistryPlugin() {
  PluginFile* plugin = CurrentPlugin();
  ui::ScrollBox* window = PluginWindow();
  if (!plugin || !window) return;
  RegistryContext context = MakeContext(*plugin);
  LogPluginApply(context);
  for (const std::string& name : ObjectNames()) {
    ui::Control* control = window->Find<ui::Control>(name);
    if (auto* box = dynamic_cast<ui::CheckBox*>(control))
      ApplyCheckBox(context, name, box->Checked());
    else if (auto* spin = dynamic_cast<ui::SpinEdit*>(control))
      ApplySpinEdit(context, name, spin->Value());
    else if (auto* edit = dynamic_cast<ui::Edit*>(control))
      ApplyEdit(context, name, edit->Text());
    else if (auto* combo = dynamic_cast<ui::ComboBox*>(control))
      ApplyComboBox(context, name, combo->ItemIndex());
  }
  RunExecuteSection(*plugin);
}

void ApplyClick() {
  ui::HourglassCursor hourglass;
  TweakManager& p = Program();
  PluginFile* plugin = CurrentPlugin();
  std::string kind = plugin ? plugin->PluginType() : "";
  UndoHistory* history = History();
  // Recording needs a registry or ini plug-in, record mode and a history.
  if (plugin && p.settings.recordMode && history && (kind == "registry" || kind == "ini")) {
    history->log = WritingLog();
    bool recorded = kind == "registry" ? history->RecordRegistry(*plugin, p.settings.allUsersMode, UndoTimeStamp())
                                       : history->RecordIni(*plugin, UndoTimeStamp());
    // A change that cannot be undone is not made while recording; an INI file not there yet has nothing to
    // keep.
    if (!recorded && (kind == "registry" || sys::FileExists(IniTargetPath(plugin->IniFileName(), p.Places())))) return;
    if (recorded) LimitUndoHistory();
  }
  if (kind == "registry")
    ApplyRegistryPlugin();
  else if (kind == "ini")
    ApplyIniPlugin();
}

// Each preset function returns a value or none, and none leaves the control as it is. The first
// matching cast wins, and the spin edit's preset also gets the physical memory in MB.
void SetPresetValues(std::string_view which) {
  PluginFile* plugin = CurrentPlugin();
  ui::ScrollBox* window = PluginWindow();
  if (!plugin || !window) return;
  for (const std::string& name : ObjectNames()) {
    ui::Control* control = window->Find<ui::Control>(name);
    if (auto* box = dynamic_cast<ui::CheckBox*>(control)) {
      if (auto value = PresetCheckBox(*plugin, name, which, box->Checked())) box->SetChecked(*value);
    } else if (auto* spin = dynamic_cast<ui::SpinEdit*>(control)) {
      if (auto value = PresetSpinEdit(*plugin, name, which, spin->Value(), PhysicalMemoryMb()))
        spin->SetValue(static_cast<int>(*value));
    } else if (auto* edit = dynamic_cast<ui::Edit*>(control)) {
      if (auto value = PresetEdit(*plugin, name, which)) edit->SetText(*value);
    } else if (auto* combo = dynamic_cast<ui::ComboBox*>(control)) {
      if (auto value = PresetComboBox(*plugin, name, which, combo->ItemIndex())) combo->SetItemIndex(*value);
    }
  }
}

void ShowHoverPicture(const std::string& name) {
  Tmainform* form = MainForm();
  PluginFile* plugin = CurrentPlugin();
  // Nothing shows without the form or a plug-in, for an empty name or "Image1", without an Image
  // key, or when the file is missing.
  if (!form || !plugin || name.empty() || name == "Image1") return;
  std::string image = plugin->Image(name);
  if (image.empty()) return;
  std::string path = sys::ExtractFilePath(plugin->FileName()) + image;
  if (!sys::FileExists(path)) return;
  form->Image1->SetProportional(true);
  form->Image1->SetCenter(true);
  form->Image1->LoadFromFile(path);
  ui::Control* tree = form->PluginsTree;
  // The picture path is relative to the plug-in's folder. The panel spans from x 0 to the tree's
  // right edge, at the tree's top and height.
  form->Panel3->SetBounds(0, tree->Top(), tree->Left() + tree->Width(), tree->Height());
  form->Panel3->Show();
  form->Panel3->BringToFront();
}

void HideHoverPicture() {
  Tmainform* form = MainForm();
  if (!form) return;
  form->Image1->Clear();
  form->Panel3->Hide();
}

// Runs only while the description panel is visible. "A#B" becomes "A", a blank line and "B"; empty
// parts are dropped.
void DescribeHint() {
  Tmainform* form = MainForm();
  if (!form || !form->ScrollBox1->Visible()) return;
  std::vector<std::string> lines;
  bool previous = false;
  for (const std::string& part : shared::SplitToList(ui::App().Hint(), '#')) {
    if (part.empty()) continue;
    if (previous) lines.push_back({});
    lines.push_back(part);
    previous = true;
  }
  form->plugininfo->SetLines(lines);
  form->plugininfo->SetSelStart(0);
  form->plugininfo->ScrollToCaret();
}

void FormatHint(ui::HintInfo& info) {
  // Over the plug-in window, the plug-in's facts are joined with blank lines, with Message(5) for
  // an empty support value. Other controls show the non-empty "#" parts of their hint.
  info.maxWidth = 400;
  const std::string breaks = "\r\n\r\n";
  PluginFile* plugin = CurrentPlugin();
  if (info.control && info.control == PluginWindow() && plugin) {
    std::string support = plugin->Support();
    info.text = Message(36) + " " + plugin->FileName() + breaks + Message(37) + " " + plugin->Version() + "  " +
                Message(38) + "  " + plugin->DateText() + breaks + Message(39) + " " + plugin->Author() + breaks +
                Message(53) + " " + plugin->Languages() + breaks + Message(1) + " " +
                (support.empty() ? Message(5) : support) + breaks + Message(2) + " " + plugin->Flags() + breaks +
                Message(4) + " " + plugin->Ini().ReadString(plugin->LanguageName(), plugin_keys::kInfo, "") + breaks +
                Message(3) + " " + plugin->Ini().ReadString(plugin->LanguageName(), plugin_keys::kRestrictions, "");
  } else if (info.control && !info.control->Hint().empty()) {
    std::string text;
    for (const std::string& part : shared::SplitToList(info.control->Hint(), '#')) {
      if (part.empty()) continue;
      if (!text.empty()) text += breaks;
      text += part;
    }
    info.text = text;
  }
  // The theme line is appended to whatever the branches above left, with Message(14) when no theme
  // is current.
  if (info.part && MainForm() && info.part == MainForm()->ToolButton11) {
    const std::string& theme = CurrentTheme();
    info.text += "\r\n" + Message(20) + " " + (theme.empty() ? Message(14) : theme);
  }
}

// The form's parts must already exist. Setting OnHint and OnShowHint replaces any handlers the
// application had before.
void WirePluginWindow(Tmainform& form) {
  form.Apply->OnClick = [] { ApplyClick(); };
  form.ApplyButton->OnClick = [] { ApplyClick(); };
  form.BestSpeed->OnClick = [] { SetPresetValues(kPresetRecommended); };
  form.Recommended1->OnClick = [] { SetPresetValues(kPresetRecommended); };
  form.Default->OnClick = [] { SetPresetValues(kPresetDefault); };
  form.SystemDefault1->OnClick = [] { SetPresetValues(kPresetDefault); };
  WirePictureMenu(form);
  ui::App().OnHint = [] { DescribeHint(); };
  ui::App().OnShowHint = [](ui::HintInfo& info) { FormatHint(info); };
}

}  // namespace tweakmanager
