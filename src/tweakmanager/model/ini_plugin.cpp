#include "tweakmanager/model/ini_plugin.h"

#include <windows.h>

#include <climits>
#include <memory>

#include "shared/split_list.h"
#include "sys/files.h"
#include "sys/text.h"
#include "tweakmanager/windows/commands.h"
#include "tweakmanager/model/execute_section.h"
#include "tweakmanager/plugin_window/plugin_controls.h"
#include "tweakmanager/model/plugin_paths.h"
#include "tweakmanager/plugin_window/plugin_window.h"
#include "tweakmanager/program.h"
#include "tweakmanager/model/registry_object.h"
#include "tweakmanager/settings.h"
#include "ui/dialogs.h"

namespace tweakmanager {
namespace keys = plugin_keys;
namespace {

void LogRead(const IniContext& context, const std::string& line) {
  if (context.logReading) context.logReading(line);
}

void LogWrite(const IniContext& context, const std::string& line) {
  if (context.logWriting) context.logWriting(line);
}

// A plug-in that names no file has no keys: an empty name would make the profile functions use win.ini.
bool HasKey(const IniContext& context, const IniObject& object) {
  return !context.target.FileName().empty() && context.target.ValueExists(object.section, object.key);
}

std::optional<std::string> ReadTarget(const IniContext& context, const IniObject& object) {
  LogRead(context, "Reading ini-file: " + context.target.FileName());
  LogRead(context, "Reading value: " + object.key + " from section: [" + object.section + "]");
  if (!HasKey(context, object)) {
    LogRead(context, "Result: value not found!!!");
    return std::nullopt;
  }
  std::string value = context.target.ReadString(object.section, object.key, "");
  LogRead(context, "Result: " + value);
  return value;
}

std::optional<int64_t> Integer(std::string_view text) {
  int64_t n = 0;
  if (!sys::TryStrToInt64(text, n)) return std::nullopt;
  return n;
}

std::string DefaultKeyText(const IniContext& context, const IniObject& object, std::string_view fallback) {
  return context.plugin.Ini().ReadString(object.name, object.defaultKey, fallback);
}

void Write(const IniContext& context, const IniObject& object, const std::string& value) {
  LogWrite(context, "Write to ini-file: " + context.target.FileName() + "   section:" + object.section +
                        "   value:" + object.key);
  context.target.WriteString(object.section, object.key, value);
  LogWrite(context, "Result: " + context.target.ReadString(object.section, object.key, ""));
}

}  // namespace

IniObject ResolveIniObject(const IniContext& context, std::string_view name) {
  const PluginFile& plugin = context.plugin;
  IniObject object;
  object.name = std::string(name);
  object.type = plugin.Type(name);
  object.section = plugin.IniSection(name);
  object.key = plugin.ReadSystem(name, keys::kValName).substr(0, 255);
  object.valType = plugin.IniValType(name).substr(0, 255);
  object.defaultKey = plugin.SystemKey(name, keys::kDefault);
  std::optional<std::string> recommended = plugin.Recommended(name);
  std::string recommendedText = recommended ? context.recommendedLabel + " " + *recommended : std::string();
  std::string description = plugin.ObjectInfo(name);
  if (context.profyMode)
    object.hint = description + "#" + context.placementLabel + " " + context.target.FileName() + ", [" +
                  object.section + "], " + object.key + "#" + recommendedText;
  else
    object.hint = description + "#" + recommendedText;
  return object;
}

bool ReadIniCheckBox(const IniContext& context, const IniObject& object) {
  const PluginFile& plugin = context.plugin;
  bool fallback = plugin.Ini().ReadBool(object.name, object.defaultKey, false);
  std::optional<std::string> value = ReadTarget(context, object);
  if (!value) return fallback;
  std::string valTrue = plugin.ValTrue(object.name).value_or("");
  if (object.valType == "string") {
    if (plugin.CaseSensitive(object.name)) return *value == valTrue;
    return sys::LowerCase(*value) == sys::LowerCase(valTrue);
  }
  if (object.valType == "integer") {
    std::optional<int64_t> stored = Integer(*value), wanted = Integer(valTrue);
    return stored && wanted && *stored == *wanted;
  }
  return fallback;
}

std::string ReadIniEdit(const IniContext& context, const IniObject& object) {
  std::string text = DefaultKeyText(context, object, "");
  return ReadTarget(context, object).value_or(text);
}

int64_t ReadIniSpinEdit(const IniContext& context, const IniObject& object) {
  int64_t n = context.plugin.Ini().ReadInteger(object.name, object.defaultKey, 0);
  std::optional<std::string> value = ReadTarget(context, object);
  if (!value) return n;
  // A text that is no number: the default stays for a string value, any other type reads as 0.
  std::optional<int64_t> stored = Integer(*value);
  if (object.valType == "string") return stored.value_or(n);
  return stored.value_or(0);
}

int ReadIniComboBox(const IniContext& context, const IniObject& object) {
  int index = static_cast<int>(Integer(DefaultKeyText(context, object, "0")).value_or(0));
  std::optional<std::string> value = ReadTarget(context, object);
  if (!value) return index;
  std::vector<std::string> cases = context.plugin.ValCase(object.name);
  if (object.valType == "string") {
    for (size_t i = 0; i < cases.size(); ++i)
      if (cases[i] == *value) return static_cast<int>(i);
  } else if (object.valType == "integer") {
    std::optional<int64_t> stored = Integer(*value);
    for (size_t i = 0; stored && i < cases.size(); ++i)
      if (Integer(cases[i]) == stored) return static_cast<int>(i);
  }
  return index;
}

std::string ReadIniLabel(const IniContext& context, const IniObject& object) {
  return HasKey(context, object) ? context.target.ReadString(object.section, object.key, "") : std::string();
}

void ApplyIniCheckBox(const IniContext& context, const IniObject& object, bool checked) {
  const PluginFile& plugin = context.plugin;
  std::optional<std::string> value = checked ? plugin.ValTrue(object.name) : plugin.ValFalse(object.name);
  if (value) {
    Write(context, object, *value);
  } else {
    LogWrite(context, "Write to ini-file: " + context.target.FileName() + "   section:" + object.section +
                          "   value:" + object.key);
    context.target.DeleteKey(object.section, object.key);
  }
}

void ApplyIniEdit(const IniContext& context, const IniObject& object, const std::string& text) {
  Write(context, object, text);
}

void ApplyIniSpinEdit(const IniContext& context, const IniObject& object, int64_t shown) {
  int64_t n = shown;
  if (!context.plugin.Ini().ReadString(object.name, keys::kScale, "").empty())
    n = StoredValue(shown, EffectiveScale(context.plugin, object.name));
  Write(context, object, sys::IntToStr(n));
}

void ApplyIniComboBox(const IniContext& context, const IniObject& object, int itemIndex) {
  std::vector<std::string> cases = context.plugin.ValCase(object.name);
  if (cases.empty()) cases.emplace_back();
  if (itemIndex < 0 || itemIndex >= static_cast<int>(cases.size())) return;
  const std::string& stored = cases[static_cast<size_t>(itemIndex)];
  if (object.valType == "string") {
    Write(context, object, stored);
  } else if (object.valType == "integer") {
    // A stored value that is no number writes nothing.
    if (std::optional<int64_t> n = Integer(stored)) Write(context, object, sys::IntToStr(*n));
  }
}

std::string IniTargetPath(std::string_view iniFileName) {
  std::string path = ResolvePluginPath(sys::Trim(iniFileName));
  const std::string& windows = Program().systemFolders[kWindowsFolder];
  if (path.empty() || windows.empty() || path.find_first_of("\\:/") != std::string::npos) return path;
  return sys::IncludeTrailingBackslash(windows) + path;
}

namespace {

struct KeyPlace {
  std::string section, key;
};

// The sections and keys the plug-in's objects name.
std::vector<KeyPlace> PluginKeys(const PluginFile& plugin) {
  std::vector<KeyPlace> places;
  for (const std::string& name : plugin.Objects()) {
    std::string section = plugin.IniSection(name);
    std::string key = plugin.ReadSystem(name, keys::kValName).substr(0, 255);
    if (!section.empty() && !key.empty()) places.push_back({section, key});
  }
  return places;
}

}  // namespace

bool CopyIniForUndo(const std::string& copyPath, const PluginFile& plugin, std::string& target, const IniLog& log) {
  target = IniTargetPath(plugin.IniFileName());
  if (log) log("Coping undo file: " + copyPath);
  if (target.empty() || !sys::FileExists(target)) return false;
  if (!CopyFileW(sys::Widen(target).c_str(), sys::Widen(copyPath).c_str(), FALSE)) return false;
  // Sections the system keeps in the registry (win.ini and system.ini on the NT family) are not in the
  // file: the copy takes the plug-in's keys as the profile functions give them.
  sys::IniFile from(target), copy(copyPath);
  const sys::IniReader copied(copyPath);
  for (const KeyPlace& place : PluginKeys(plugin)) {
    bool present = from.ValueExists(place.section, place.key);
    std::string value = from.ReadString(place.section, place.key, "");
    if (present && (!copied.ValueExists(place.section, place.key) ||
                    copied.ReadString(place.section, place.key, "") != value))
      copy.WriteString(place.section, place.key, value);
    else if (!present && copied.ValueExists(place.section, place.key))
      copy.DeleteKey(place.section, place.key);
  }
  return true;
}

void RestoreIniKeys(const std::string& copyPath, const std::string& target, const PluginFile* plugin) {
  const sys::IniReader copy(copyPath);
  sys::IniFile to(target);
  for (const std::string& section : copy.ReadSections())
    for (const std::string& key : copy.ReadSection(section)) {
      std::string value = copy.ReadString(section, key, "");
      if (!to.ValueExists(section, key) || to.ReadString(section, key, "") != value) to.WriteString(section, key, value);
    }
  if (!plugin) return;
  for (const KeyPlace& place : PluginKeys(*plugin))
    if (!copy.ValueExists(place.section, place.key) && to.ValueExists(place.section, place.key))
      to.DeleteKey(place.section, place.key);
}

std::string IniCopyPath(const std::string& beside, const PluginFile& plugin) {
  return sys::ChangeFileExt(beside, "") + " - " + sys::ExtractFileName(plugin.IniFileName());
}

bool CopyOverKeepingAttributes(const std::string& from, const std::string& to, const PluginFile* plugin) {
  std::wstring target = sys::Widen(to);
  DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesW(target.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  bool copied = CopyFileW(sys::Widen(from).c_str(), target.c_str(), FALSE) != 0;
  if (copied) RestoreIniKeys(from, to, plugin);
  if (attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesW(target.c_str(), attributes);
  return copied;
}

namespace {

IniLog ProgramLog(bool on) {
  if (!on) return {};
  return [](const std::string& line) { WriteLog(line); };
}

void MakeIniControl(PluginLayout& layout, IniContext& context, const std::string& name) {
  const PluginFile& plugin = context.plugin;
  IniObject object = ResolveIniObject(context, name);
  layout.titleOffset = 0;
  ui::Control* window = layout.window;
  auto px = [window](int designed) { return window->ScaleValue(designed); };
  int top = layout.top;
  int left = px(plugin.Left(name));
  ui::Control* control = nullptr;
  bool valueControl = true;
  TitlePlacement placement = TitlePlacement::kNone;
  if (object.type == "checkbox") {
    control = CreateCheckBox(window, plugin, name, plugin.Title(name), object.hint, ReadIniCheckBox(context, object),
                             left, top);
  } else if (object.type == "edit") {
    Kedit* edit = CreateEdit(window, name, ReadIniEdit(context, object), object.hint, plugin.Color(name),
                             plugin.Password(name), plugin.ReadOnly(name), px(plugin.Width(name, 200)), top, left);
    std::string kind = plugin.DialogButton(name);
    if (!kind.empty()) {
      int side = edit->Height();
      CreateButton(window, plugin, "..", kind, edit->Left() + edit->Width() + px(10), edit, side, side, edit->Top());
      layout.titleOffset = side + px(2);
    }
    control = edit;
    placement = plugin.Placement(name);
  } else if (object.type == "spinedit") {
    int64_t shown = ShownValue(ReadIniSpinEdit(context, object), EffectiveScale(plugin, name));
    control = CreateSpinEdit(window, plugin, name, object.hint, shown, px(plugin.Width(name, 60)), top, left);
    placement = plugin.Placement(name);
  } else if (object.type == "combobox") {
    control = CreateComboBox(window, plugin, name, object.hint, plugin.Items(name), ReadIniComboBox(context, object),
                             px(plugin.Width(name, 0)), top, left);
    placement = plugin.Placement(name);
  } else {
    valueControl = false;
    if (object.type == "button") {
      ButtonState button = ReadButton(plugin, name);
      constexpr int kMeasured = INT_MIN;
      int width = plugin.Width(name, kMeasured);
      width = width == kMeasured ? MeasureTextWidth(window, button.caption) + px(15) : px(width);
      control = CreateButton(window, plugin, button.caption, button.command, left, nullptr, px(plugin.Height(name, 25)),
                             width, top);
    } else if (object.type == "label") {
      control = CreateLabel(window, name, ReadIniLabel(context, object), left, px(plugin.Height(name, 0)),
                            px(plugin.Width(name, 0)), top);
      placement = plugin.Placement(name);
    } else if (object.type == "image") {
      std::string path = plugin.PicturePath(name);
      auto* image = CreateImage(window, name, ResolvePluginPath(path),
                                plugin.ObjectInfo(name) + "#" + context.placementLabel + " " + path,
                                plugin.Stretch(name), px(plugin.Height(name, 50)), px(plugin.Width(name, 80)), top,
                                left);
      if (Tmainform* main = Forms().mainform.IfCreated()) image->SetPopupMenu(main->ImageMenu);
      control = image;
    } else {
      ui::Label* label = CreateLabel(window, "", Message(12), px(8), 0, 0, top);
      layout.top = label->Top() + label->Height() + px(3);
      return;
    }
  }
  if (valueControl) Program().objectNames.push_back(name);
  layout.top = PlaceTitle(layout, *control, plugin.Title(name), placement);
}

}  // namespace

void ReadIniPlugin(const std::string& path) {
  TweakManager& p = Program();
  if (!sys::FileExists(path)) {
    // Nothing of the plug-in shown before may be applied in its place.
    DropCurrentPlugin();
    p.objectNames.clear();
    ui::ShowMessage(Message(28) + "\r\n" + path);
    return;
  }
  p.objectNames.clear();
  auto loaded = std::make_unique<LoadedPlugin>();
  loaded->ini.Open(path);
  loaded->file = std::make_unique<PluginFile>(loaded->ini, CurrentLanguage().Name(), p.osCode);
  p.currentPlugin = std::move(loaded);
  const PluginFile& plugin = *CurrentPlugin();
  const TweakSettings& s = p.settings;
  IniLog logReading = ProgramLog(s.logEnabled && s.logReading);
  if (logReading)
    logReading("Reading plugin: " + plugin.Ini().ReadString(plugin.LanguageName(), keys::kName, "Noname") + " - " +
               path);

  ui::ScrollBox* window = PluginWindow();
  if (!window) return;
  std::string hint;
  if (!plugin.Info().empty()) hint = Message(4) + " " + plugin.Info();
  if (!plugin.Restrictions().empty()) hint += "#" + Message(3) + " " + plugin.Restrictions();
  window->SetHint(hint);
  PluginLayout layout{.window = window, .plugin = &plugin, .top = LayoutStartTop(*window)};
  sys::IniFile target(IniTargetPath(plugin.IniFileName()));
  IniContext context{.plugin = plugin, .target = target, .profyMode = ExpertMode(), .logReading = logReading};
  context.placementLabel = Message(41);
  context.recommendedLabel = Message(57);
  for (const std::string& name : plugin.Objects()) MakeIniControl(layout, context, name);
  window->UpdateScrollRange();
}

void ApplyIniPlugin() {
  TweakManager& p = Program();
  PluginFile* plugin = CurrentPlugin();
  ui::ScrollBox* window = PluginWindow();
  if (!plugin || !window) return;
  const TweakSettings& s = p.settings;
  IniLog logWriting = ProgramLog(s.logEnabled && s.logWriting);
  if (logWriting)
    logWriting("Appling plugin: " + plugin->Ini().ReadString(plugin->LanguageName(), keys::kName, "Noname") + " - " +
               plugin->FileName());
  std::string path = IniTargetPath(plugin->IniFileName());
  if (path.empty()) {
    ui::ShowMessage(Message(75) + "\r\n" + plugin->FileName());
    return;
  }
  std::wstring wide = sys::Widen(path);
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    SetFileAttributesW(wide.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  {
    sys::IniFile target(path);
    IniContext context{.plugin = *plugin, .target = target, .logWriting = logWriting};
    for (const std::string& name : p.objectNames) {
      IniObject object = ResolveIniObject(context, name);
      ui::Control* control = window->Find<ui::Control>(name);
      if (auto* box = dynamic_cast<ui::CheckBox*>(control))
        ApplyIniCheckBox(context, object, box->Checked());
      else if (auto* spin = dynamic_cast<ui::SpinEdit*>(control))
        ApplyIniSpinEdit(context, object, spin->Value());
      else if (auto* edit = dynamic_cast<ui::Edit*>(control))
        ApplyIniEdit(context, object, edit->Text());
      else if (auto* combo = dynamic_cast<ui::ComboBox*>(control))
        ApplyIniComboBox(context, object, combo->ItemIndex());
    }
  }
  RunExecuteSection(*plugin);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    SetFileAttributesW(wide.c_str(), attributes);
}

}  // namespace tweakmanager
