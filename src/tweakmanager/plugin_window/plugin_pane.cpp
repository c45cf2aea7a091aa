/*
 * Implements the plug-in pane as an object that holds the window parts it is lent, plus a host
 * that supplies settings, language, registry, history and paths. A tree selection goes through
 * PluginsTreeChange, which clears the window and asks the enabled confirmations. It then loads the
 * plug-in into current_ and builds one control per object, keeping the names of the value controls
 * in objectNames_. Apply, the presets and the hints later work only from current_ and
 * objectNames_, so they act on whatever the last selection built. DropCurrentPlugin empties both,
 * which turns Apply and the presets into no-ops.
 */
#include "tweakmanager/plugin_window/plugin_pane.h"

#include <exception>
#include <memory>

#include "shared/split_list.h"
#include "sys/files.h"
#include "sys/text.h"
#include "tweakmanager/model/execute_section.h"
#include "tweakmanager/model/ini_plugin.h"
#include "tweakmanager/model/registry_apply.h"
#include "tweakmanager/plugin_window/plugin_controls.h"
#include "ui/dialogs.h"

namespace tweakmanager {
namespace {

// Joins a node's text with its ancestors' texts, root first, separated by backslashes. For "Speed"
// under "System", the loop builds "Speed" and then "System\Speed". A null node gives an empty
// string.
std::string NodeTreePath(const TreeNode* node) {
  std::string path;
  for (; node; node = node->parent) path = node->text + (path.empty() ? "" : "\\" + path);
  return path;
}

}  // namespace

// The menu item and the button for Apply, and for each preset, share one handler. Every lambda
// captures this, so the pane must outlive any click these parts can still deliver.
PluginPane::PluginPane(PaneHost& host, const PluginPaneParts& parts) : host_(host), parts_(parts) {
  PluginPaneParts& p = parts_;
  p.Apply->OnClick = [this] { ApplyClick(); };
  p.ApplyButton->OnClick = [this] { ApplyClick(); };
  p.BestSpeed->OnClick = [this] { SetPresetValues(kPresetRecommended); };
  p.Recommended1->OnClick = [this] { SetPresetValues(kPresetRecommended); };
  p.Default->OnClick = [this] { SetPresetValues(kPresetDefault); };
  p.SystemDefault1->OnClick = [this] { SetPresetValues(kPresetDefault); };
  p.Change1->OnClick = [this] { Change1Click(); };
  p.View2->OnClick = [this] { View2Click(); };
  p.Clear1->OnClick = [this] { Clear1Click(); };
  p.Restore1->OnClick = [this] { Restore1Click(); };
}

// Clearing the names as well as the plug-in means the preset loop has nothing to walk. Apply finds
// no plug-in kind and does nothing until the next read.
void PluginPane::DropCurrentPlugin() {
  current_.reset();
  objectNames_.clear();
}

// The INI reader and the PluginFile given it are owned together. Because ini is declared before
// file, file is destroyed first. Assigning current_ destroys the previous plug-in, so the returned
// reference lasts only until the next OpenAsCurrent or DropCurrentPlugin.
const PluginFile& PluginPane::OpenAsCurrent(const std::string& path) {
  auto loaded = std::make_unique<LoadedPlugin>();
  // A plug-in file that cannot be read shows as an empty one.
  (void)loaded->ini.Open(path);
  loaded->file = std::make_unique<PluginFile>(loaded->ini, host_.Language().Name(), host_.OsCode());
  current_ = std::move(loaded);
  return *current_->file;
}

// Reads the name from the section of the plug-in's language, falling back to "Noname". It
// dereferences CurrentPlugin unchecked, so a plug-in must be current.
std::string PluginPane::PluginName() const {
  const PluginFile& plugin = *CurrentPlugin();
  return plugin.Ini().ReadString(plugin.LanguageName(), plugin_keys::kName, "Noname");
}

// Builds the context that the registry read and apply functions take. Logging is on when either
// reading or writing logs are on. Notices go to a message box, and texts come from the current
// language's table.
RegistryContext PluginPane::MakeContext(const PluginFile& plugin) {
  const TweakSettings& s = host_.Settings();
  RegistryContext context{.plugin = plugin, .registry = host_.Registry(), .allUsersMode = s.allUsersMode};
  context.profyMode = s.expertMode;
  context.logReading = s.LogsReading();
  context.logWriting = s.LogsWriting();
  context.log = Log(context.logReading || context.logWriting);
  context.notice = [](const std::string& text) { ui::ShowMessage(text); };
  context.messages = &host_.Language().Messages();
  return context;
}

// Info and restrictions are joined with "#", the separator that DescribeHint and FormatHint split
// on. With no info, the hint starts with "#", and that empty first part is skipped when split.
void PluginPane::SetWindowHint(const PluginFile& plugin) {
  std::string hint;
  if (!plugin.Info().empty()) hint = Message(4) + " " + plugin.Info();
  if (!plugin.Restrictions().empty()) hint += "#" + Message(3) + " " + plugin.Restrictions();
  Window().SetHint(hint);
}

// The enter handler captures the control by reference, so it may fire only while the control
// exists. ClearPluginWindow hides the picture before deleting controls.
void PluginPane::TrackHover(ui::Control& control) {
  control.OnMouseEnter = [this, &control] { ShowHoverPicture(control.Name()); };
  control.OnMouseLeave = [this] { HideHoverPicture(); };
}

// A command may be a menu item or any control. For anything else, including null, both casts fail
// and nothing changes.
void PluginPane::SetCommandEnabled(ui::Component* command, bool enabled) {
  if (auto* item = dynamic_cast<ui::MenuItem*>(command))
    item->SetEnabled(enabled);
  else if (auto* control = dynamic_cast<ui::Control*>(command))
    control->SetEnabled(enabled);
}

void PluginPane::ClearPanels() {
  parts_.plugininfo->Clear();
  parts_.Memo1->Clear();
}

// Lines are the tree path, file, version and date, support, flags, subjects, author and languages,
// each after its caption message. Every subject is followed by ", ". Setting the caret to 0 and
// scrolling to it shows the first line.
void PluginPane::FillInformation(const TreeNode* node) {
  PluginFile* plugin = CurrentPlugin();
  if (!plugin) return;
  std::string themes = Message(54) + " ";
  for (const std::string& subject : plugin->Subjects()) themes += subject + ", ";
  ui::Memo& memo = *parts_.Memo1;
  memo.SetLines({
      Message(42) + " " + NodeTreePath(node),
      Message(36) + " " + plugin->FileName(),
      Message(37) + " " + plugin->Version() + "  " + Message(38) + " " + plugin->DateText(),
      Message(1) + " " + plugin->Support(),
      Message(2) + " " + plugin->Flags(),
      themes,
      Message(39) + " " + plugin->Author(),
      Message(53) + " " + plugin->Languages(),
  });
  memo.SetSelStart(0);
  memo.ScrollToCaret();
}

// Uses a temporary reader and PluginFile and leaves current_ untouched, so a file can be judged
// before it is loaded.
bool PluginPane::IsDangerous(const std::string& path) const {
  sys::IniReader ini(path);
  return PluginFile(ini, host_.Language().Name(), host_.OsCode()).IsDangerous();
}

// The question puts the node's text in quotes on its own line. Any answer other than Yes returns
// false.
bool PluginPane::Confirm(const TreeNode& node, int message) {
  return ui::CurrentDialogs().MessageDialog("\"" + node.text + "\"\r\n" + Message(message), Message(9),
                                            MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// A confirmation the user declined: nothing shown may be applied.
void PluginPane::Declined() {
  DropCurrentPlugin();
  EnableCommandGroup('A', false);
  EnableCommandGroup('C', false);
}

// Creates one object's control at layout.top and moves layout.top past it. Checkbox, edit,
// spinedit and combobox controls are read through the context, get hover tracking and are added to
// objectNames_, which Apply and the presets walk. Buttons, labels and unknown types are not
// listed, so nothing is ever written for them.
void PluginPane::MakeObjectControl(PluginLayout& layout, const RegistryContext& context, const std::string& name) {
  const PluginFile& plugin = context.plugin;
  RegistryObject object = ResolveObject(context, name);
  // Reset for each object, so whatever an earlier object left there does not reach this object's
  // PlaceTitle.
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
    // An edit with no Width key is 200 designed pixels wide; spin edits default to 60, combo boxes
    // to 0.
    Kedit* edit = CreateEdit(layout.window, name, text, object.hint, plugin.Color(name), plugin.Password(name),
                             plugin.ReadOnly(name), px(plugin.Width(name, 200)), top, left);
    std::string kind = plugin.DialogButton(name);
    // Only an edit with a non-empty DialogButton key gets a chooser button. The kind later selects
    // the dialog in DialogButtonClick.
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
      ui::Button* button = CreateObjectButton(layout, name, left, top);
      // A button gets no title; the next object starts 3 scaled pixels below it.
      layout.top = top + button->Height() + px(3);
      return;
    }
    bool label = object.type == "label";
    // An unknown type shows Message(12) at left 8 scaled pixels, with zero height and width, and
    // the next object goes 3 scaled pixels below it. A label uses its Height and Width keys and
    // reaches PlaceTitle.
    std::string text = label ? ReadLabel(context, object) : Message(12);
    control = CreateLabel(layout.window, name, text, px(8), label ? px(plugin.Height(name, 0)) : 0,
                          label ? px(plugin.Width(name, 0)) : 0, top);
    if (!label) {
      layout.top = control->Top() + control->Height() + px(3);
      return;
    }
  }
  if (valueControl) {
    TrackHover(*control);
    objectNames_.push_back(name);
    // In expert mode, an object that writes for all users gets a marker. The call is told whether
    // the object has a dialog button.
    if (context.profyMode && object.allUsers) AddAllUsersMarker(layout, *control, !plugin.DialogButton(name).empty());
  }
  // The title follows the object's Placement key. PlaceTitle's return value is where the next
  // object starts.
  layout.top = PlaceTitle(layout, *control, plugin.Title(name), plugin.Placement(name));
}

// The hover picture is hidden first, so no picture of a deleted control stays over the tree. The
// loop ends only because each deleted control leaves Controls(). Scrolling back to the origin
// makes the next plug-in start at the top.
void PluginPane::ClearPluginWindow() {
  ui::ScrollBox& window = Window();
  HideHoverPicture();
  while (!window.Controls().empty()) delete window.Controls().front();
  window.SetHint({});
  window.ScrollTo(0, 0);
  window.UpdateScrollRange();
}

void PluginPane::ReadRegistryPlugin(const std::string& path) {
  objectNames_.clear();
  // The names are cleared even for a missing file, which leaves Apply and the presets no controls.
  // A missing file also leaves current_ as it was.
  if (!sys::FileExists(path)) return;
  const PluginFile& plugin = OpenAsCurrent(path);
  RegistryContext context = MakeContext(plugin);
  LogPluginRead(context);

  ui::ScrollBox& window = Window();
  PluginLayout layout{.window = &window, .plugin = &plugin, .pane = this, .top = LayoutStartTop(window)};
  SetWindowHint(plugin);
  // Objects are made in the plug-in's Objects order, starting at LayoutStartTop, each one
  // advancing layout.top. The scroll range is updated once all controls exist.
  for (const std::string& name : plugin.Objects()) MakeObjectControl(layout, context, name);
  window.UpdateScrollRange();
}

void PluginPane::EnableCommandGroup(char group, bool enabled) {
  const PluginPaneParts& p = parts_;
  const std::vector<ui::Component*> a = {p.Apply, p.ApplyButton, p.Recommended1, p.BestSpeed, p.Default};
  const std::vector<ui::Component*> b = {p.N14, p.N15, p.N22, p.N23};
  const std::vector<ui::Component*> c = {p.N25, p.N17, p.Addtotheme1, p.Addtotheme2,        p.Editplugin,
                                         p.N19, p.N16, p.N27,         p.Savesettingstofile1};
  const std::vector<ui::Component*> d = {p.Savecurrentsystemstate1, p.N26, p.N20};
  // Any letter other than 'A', 'B' or 'C' selects group D, so 'x' toggles the tree-scope commands.
  const std::vector<ui::Component*>& commands = group == 'A' ? a : group == 'B' ? b : group == 'C' ? c : d;
  for (ui::Component* command : commands) SetCommandEnabled(command, enabled);
}

// The window is hidden while it is rebuilt and shown only at the end. No node disables every
// command and clears the panels. A folder enables navigation and tree scope only. A plug-in node,
// once confirmed, is read by its kind.
void PluginPane::PluginsTreeChange(const TreeNode* node) {
  const PluginPaneParts& p = parts_;
  ui::ScrollBox& window = Window();
  window.Hide();
  ClearPluginWindow();
  if (!node) {
    DropCurrentPlugin();
    for (char group : {'A', 'B', 'C', 'D'}) EnableCommandGroup(group, false);
    p.N1->SetEnabled(false);
    p.addfavorites->SetEnabled(false);
    ClearPanels();
  } else {
    // Tree scope stays on for any node. N16 and Savesettingstofile1 start disabled and come back
    // only through group C for a plug-in in expert mode.
    EnableCommandGroup('D', true);
    p.N16->SetEnabled(false);
    p.Savesettingstofile1->SetEnabled(false);
    const PluginNodeData& data = node->data;
    const TweakSettings& s = host_.Settings();
    if (data.IsFolder()) {
      DropCurrentPlugin();
      p.addfavorites->SetCaption(Message(8));
      EnableCommandGroup('A', false);
      EnableCommandGroup('C', false);
      EnableCommandGroup('B', true);
      for (ui::MenuItem* item :
           {p.addfavorites, p.N1, p.N17, p.N19, p.N25, p.N27, p.Addtotheme1, p.Addtotheme2, p.Editplugin})
        item->SetEnabled(false);
      ClearPanels();
    } else if (!data.path.empty()) {
      // Each confirmation is asked only when its setting is on. The danger check reads the file
      // before loading it. A No to either calls Declined, leaving the window empty.
      if (s.confirmSupport && node->imageIndex == kUnsupportedImage && !Confirm(*node, 11)) {
        Declined();
      } else if (s.confirmDanger && IsDangerous(data.path) && !Confirm(*node, 31)) {
        Declined();
      } else {
        ui::HourglassCursor hourglass;
        ClearPluginWindow();
        // A favourite node gets Message(7) and tag 1 on both menus' favourite switch; other nodes
        // get Message(8) and tag 0.
        int favoriteMessage = data.favorite ? 7 : 8;
        p.addfavorites->SetCaption(Message(favoriteMessage));
        p.N1->SetCaption(Message(favoriteMessage));
        p.addfavorites->SetTag(data.favorite ? 1 : 0);
        p.N1->SetTag(data.favorite ? 1 : 0);
        EnableCommandGroup('C', s.expertMode);
        EnableCommandGroup('B', false);
        p.N1->SetEnabled(true);
        p.addfavorites->SetEnabled(true);
        try {
          if (data.kind == "registry") {
            ReadRegistryPlugin(data.path);
            // Dependencies are installed only when a plug-in is current, using the value control
            // names just recorded.
            if (PluginFile* plugin = CurrentPlugin()) InstallDependencies(&window, *plugin, objectNames_);
            EnableCommandGroup('A', true);
          } else if (data.kind == "wizard" || data.kind == "dll") {
            if (data.kind == "dll")
              ReadDllPlugin(data.path);
            else
              ReadWizardPlugin(data.path);
            // Dll and wizard plug-ins get neither Apply, the presets nor saving settings.
            EnableCommandGroup('A', false);
            p.Savesettingstofile1->SetEnabled(false);
          } else if (data.kind == "ini") {
            ReadIniPlugin(data.path);
            EnableCommandGroup('A', true);
          }
          if (p.Memo1->Visible()) FillInformation(node);
        } catch (...) {
          // The window stays hidden until the next selection change.
          p.Savesettingtofile1->SetEnabled(p.Savesettingstofile1->Enabled());
          ui::App().HandleException(std::current_exception());
          return;
        }
      }
    }
  }
  // The main menu's Savesettingtofile1 mirrors Savesettingstofile1 after every path, including the
  // catch block before it returns.
  p.Savesettingtofile1->SetEnabled(p.Savesettingstofile1->Enabled());
  window.Show();
}

// WriteControlValues is handed one callback per control type, each writing a named value control
// through the context. The execute section runs only after all values are written. With no
// plug-in, nothing happens.
void PluginPane::ApplyRegistryPlugin() {
  PluginFile* plugin = CurrentPlugin();
  if (!plugin) return;
  RegistryContext context = MakeContext(*plugin);
  LogPluginApply(context);
  WriteControlValues(
      Window(), objectNames_,
      {.checkBox = [&](const std::string& name, bool checked) { ApplyCheckBox(context, name, checked); },
       .spinEdit = [&](const std::string& name, int64_t shown) { ApplySpinEdit(context, name, shown); },
       .edit = [&](const std::string& name, const std::string& text) { ApplyEdit(context, name, text); },
       .comboBox = [&](const std::string& name, int itemIndex) { ApplyComboBox(context, name, itemIndex); }});
  RunExecuteSection(*plugin);
}

// Recording needs a plug-in of kind registry or ini, record mode on and a history. Dll and wizard
// kinds, or no plug-in, skip both branches, and nothing is applied.
void PluginPane::ApplyClick() {
  ui::HourglassCursor hourglass;
  const TweakSettings& s = host_.Settings();
  PluginFile* plugin = CurrentPlugin();
  std::string kind = plugin ? plugin->PluginType() : "";
  UndoHistory* history = host_.History();
  if (plugin && s.recordMode && history && (kind == "registry" || kind == "ini")) {
    history->log = Log(s.LogsWriting());
    bool recorded = kind == "registry" ? history->RecordRegistry(*plugin, s.allUsersMode, UndoTimeStamp())
                                       : history->RecordIni(*plugin, UndoTimeStamp());
    // A change that cannot be undone is not made while recording; an INI file not there yet has nothing to
    // keep.
    if (!recorded && (kind == "registry" || sys::FileExists(IniTargetPath(plugin->IniFileName(), host_.Places()))))
      return;
    // The history is trimmed only after a record succeeds.
    if (recorded) host_.LimitHistory();
  }
  if (kind == "registry")
    ApplyRegistryPlugin();
  else if (kind == "ini")
    ApplyIniPlugin();
}

// Each preset function returns a value or none, and none leaves the control unchanged. Casts are
// tried in order, and the first match wins. The spin edit's preset also gets the physical memory
// in MB, and its result is cast to int.
void PluginPane::SetPresetValues(std::string_view which) {
  PluginFile* plugin = CurrentPlugin();
  if (!plugin) return;
  for (const std::string& name : objectNames_) {
    ui::Control* control = Window().Find<ui::Control>(name);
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

void PluginPane::DialogButtonClick(ui::Button& button, const std::string& kind) {
  // The dialog button's hint holds its edit's name, so without that edit nothing happens.
  auto* edit = Window().Find<ui::Edit>(button.Hint());
  if (!edit) return;
  ui::Dialogs& dialogs = ui::CurrentDialogs();
  if (kind == "open_folder") {
    constexpr unsigned kFolderFlags = 20;  // BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT... as the plug-ins expect
    // A cancelled chooser leaves the text as it was.
    if (std::string folder = dialogs.BrowseForFolder(Message(13), kFolderFlags, 0); !folder.empty())
      edit->SetText(folder);
    return;
  }
  if (kind == "open_ico") {
    if (std::string icon = host_.ChooseIcon(); !icon.empty()) edit->SetText(icon);
    return;
  }
  // Any other kind opens a file dialog seeded with the edit's text and the plug-in's filter for
  // that edit. The text is replaced only when the dialog returns true.
  ui::FileDialogOptions options;
  options.fileName = edit->Text();
  if (PluginFile* plugin = CurrentPlugin()) options.filter = plugin->DialogFilter(edit->Name());
  if (dialogs.OpenFile(options)) edit->SetText(options.fileName);
}

void PluginPane::ShowHoverPicture(const std::string& name) {
  PluginFile* plugin = CurrentPlugin();
  // Nothing shows without a plug-in, for an empty name or "Image1", without an Image key, or when
  // the file is missing.
  if (!plugin || name.empty() || name == "Image1") return;
  std::string image = plugin->Image(name);
  if (image.empty()) return;
  // The picture path is relative to the plug-in file's folder.
  std::string path = sys::ExtractFilePath(plugin->FileName()) + image;
  if (!sys::FileExists(path)) return;
  ui::Image& picture = *parts_.Image1;
  picture.SetProportional(true);
  picture.SetCenter(true);
  picture.LoadFromFile(path);
  ui::Control* tree = parts_.PluginsTree;
  ui::Panel& panel = *parts_.Panel3;
  // The panel spans from x 0 to the tree's right edge, at the tree's top and height, and is raised
  // over it.
  panel.SetBounds(0, tree->Top(), tree->Left() + tree->Width(), tree->Height());
  panel.Show();
  panel.BringToFront();
}

void PluginPane::HideHoverPicture() {
  parts_.Image1->Clear();
  parts_.Panel3->Hide();
}

// Runs only while the description panel is visible. The application hint is split at "#", empty
// parts are dropped and a blank line goes between the rest. "A#B" gives "A", "", "B"; "#X" gives
// just "X".
void PluginPane::DescribeHint() {
  if (!parts_.ScrollBox1->Visible()) return;
  std::vector<std::string> lines;
  bool previous = false;
  for (const std::string& part : shared::SplitToList(ui::App().Hint(), '#')) {
    if (part.empty()) continue;
    if (previous) lines.push_back({});
    lines.push_back(part);
    previous = true;
  }
  ui::Memo& memo = *parts_.plugininfo;
  memo.SetLines(lines);
  memo.SetSelStart(0);
  memo.ScrollToCaret();
}

void PluginPane::FormatHint(ui::HintInfo& info) {
  // Hints are capped at 400 wide. Over the plug-in window with a plug-in loaded, the facts are
  // separated by blank lines, with Message(5) standing in for an empty support value. Info and
  // restrictions are read straight from the language section.
  info.maxWidth = 400;
  const std::string breaks = "\r\n\r\n";
  PluginFile* plugin = CurrentPlugin();
  if (info.control && info.control == &Window() && plugin) {
    std::string support = plugin->Support();
    info.text = Message(36) + " " + plugin->FileName() + breaks + Message(37) + " " + plugin->Version() + "  " +
                Message(38) + "  " + plugin->DateText() + breaks + Message(39) + " " + plugin->Author() + breaks +
                Message(53) + " " + plugin->Languages() + breaks + Message(1) + " " +
                (support.empty() ? Message(5) : support) + breaks + Message(2) + " " + plugin->Flags() + breaks +
                Message(4) + " " + plugin->Ini().ReadString(plugin->LanguageName(), plugin_keys::kInfo, "") + breaks +
                Message(3) + " " + plugin->Ini().ReadString(plugin->LanguageName(), plugin_keys::kRestrictions, "");
  } else if (info.control && !info.control->Hint().empty()) {
    // Any other control's hint is split at "#", and its non-empty parts are joined with blank
    // lines.
    std::string text;
    for (const std::string& part : shared::SplitToList(info.control->Hint(), '#')) {
      if (part.empty()) continue;
      if (!text.empty()) text += breaks;
      text += part;
    }
    info.text = text;
  }
  // The theme line is appended to whatever text the branches above left, with Message(14) when no
  // theme is current.
  if (info.part && info.part == parts_.ToolButton11) {
    const std::string& theme = host_.CurrentTheme();
    info.text += "\r\n" + Message(20) + " " + (theme.empty() ? Message(14) : theme);
  }
}

}  // namespace tweakmanager
