/*
 * Reads and writes the ini-file values that a plug-in's objects name. ResolveIniObject gathers an
 * object's section, key, value type, default key and hint from the plug-in. The Read functions
 * turn the target file's value into a control state, falling back to the plug-in's default. The
 * Apply functions write a control state back, logging each step through the context. The undo
 * helpers copy the target file before a change and put its keys back afterwards.
 */
#include "tweakmanager/model/ini_plugin.h"

#include <windows.h>

#include "shared/split_list.h"
#include "sys/files.h"
#include "sys/text.h"
#include "tweakmanager/model/plugin_paths.h"
#include "tweakmanager/model/registry_object.h"

namespace tweakmanager {
namespace keys = plugin_keys;
namespace {

void LogRead(const IniContext& context, const std::string& line) {
  // Logging is optional: an empty callback makes these calls silent.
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
  // A missing key gives nullopt, so each reader can choose its own default.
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
  // Text that TryStrToInt64 rejects gives nullopt instead of 0, so callers can tell a bad number
  // from zero.
  if (!sys::TryStrToInt64(text, n)) return std::nullopt;
  return n;
}

std::string DefaultKeyText(const IniContext& context, const IniObject& object, std::string_view fallback) {
  // Reads the default from the plug-in's own file, in the object's section, not from the target
  // file.
  return context.plugin.Ini().ReadString(object.name, object.defaultKey, fallback);
}

void Write(const IniContext& context, const IniObject& object, const std::string& value) {
  LogWrite(context, "Write to ini-file: " + context.target.FileName() + "   section:" + object.section +
                        "   value:" + object.key);
  // The log line below shows what the file holds now.
  (void)context.target.WriteString(object.section, object.key, value);
  LogWrite(context, "Result: " + context.target.ReadString(object.section, object.key, ""));
}

}  // namespace

IniObject ResolveIniObject(const IniContext& context, std::string_view name) {
  const PluginFile& plugin = context.plugin;
  IniObject object;
  object.name = std::string(name);
  object.type = plugin.Type(name);
  object.section = plugin.IniSection(name);
  // Key and value type are cut to 255 characters; PluginKeys cuts the same way, so undo copies
  // cover the same keys.
  object.key = plugin.ReadSystem(name, keys::kValName).substr(0, 255);
  object.valType = plugin.IniValType(name).substr(0, 255);
  object.defaultKey = plugin.SystemKey(name, keys::kDefault);
  std::optional<std::string> recommended = plugin.Recommended(name);
  std::string recommendedText = recommended ? context.Text(57) + " " + *recommended : std::string();
  std::string description = plugin.ObjectInfo(name);
  // Profy mode adds the file, section and key to the hint; the parts are joined by #, e.g.
  // "info#<text 41> c:\a.ini, [S], K#<text 57> 1".
  if (context.profyMode)
    object.hint = description + "#" + context.Text(41) + " " + context.target.FileName() + ", [" + object.section +
                  "], " + object.key + "#" + recommendedText;
  else
    object.hint = description + "#" + recommendedText;
  return object;
}

bool ReadIniCheckBox(const IniContext& context, const IniObject& object) {
  const PluginFile& plugin = context.plugin;
  // The plug-in's default, false when it has none, also covers a value type other than string or
  // integer.
  bool fallback = plugin.Ini().ReadBool(object.name, object.defaultKey, false);
  std::optional<std::string> value = ReadTarget(context, object);
  if (!value) return fallback;
  std::string valTrue = plugin.ValTrue(object.name).value_or("");
  if (object.valType == "string") {
    // String values compare exactly only when the object asks for case; otherwise both sides are
    // lowered.
    if (plugin.CaseSensitive(object.name)) return *value == valTrue;
    return sys::LowerCase(*value) == sys::LowerCase(valTrue);
  }
  if (object.valType == "integer") {
    std::optional<int64_t> stored = Integer(*value), wanted = Integer(valTrue);
    // A missing or non-numeric true value, or a stored value that is no number, leaves the box
    // unchecked.
    return stored && wanted && *stored == *wanted;
  }
  return fallback;
}

std::string ReadIniEdit(const IniContext& context, const IniObject& object) {
  std::string text = DefaultKeyText(context, object, "");
  // The default text counts only when the key is missing; an empty stored value stays empty.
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
  // The default index comes from the plug-in's default key read as text, with 0 when that is
  // missing or is no number.
  int index = static_cast<int>(Integer(DefaultKeyText(context, object, "0")).value_or(0));
  std::optional<std::string> value = ReadTarget(context, object);
  if (!value) return index;
  std::vector<std::string> cases = context.plugin.ValCase(object.name);
  if (object.valType == "string") {
    // String cases compare exactly, case included; the first match wins.
    for (size_t i = 0; i < cases.size(); ++i)
      if (cases[i] == *value) return static_cast<int>(i);
  } else if (object.valType == "integer") {
    std::optional<int64_t> stored = Integer(*value);
    // Integer cases compare as numbers, so a case that is no number never matches; with a stored
    // value that is no number the loop does not run.
    for (size_t i = 0; stored && i < cases.size(); ++i)
      if (Integer(cases[i]) == stored) return static_cast<int>(i);
  }
  return index;
}

std::string ReadIniLabel(const IniContext& context, const IniObject& object) {
  // No logging and no default here: the raw value, or empty when the key is missing.
  return HasKey(context, object) ? context.target.ReadString(object.section, object.key, "") : std::string();
}

void ApplyIniCheckBox(const IniContext& context, const IniObject& object, bool checked) {
  const PluginFile& plugin = context.plugin;
  // A missing true or false value for the state means the key is deleted instead of written.
  std::optional<std::string> value = checked ? plugin.ValTrue(object.name) : plugin.ValFalse(object.name);
  if (value) {
    Write(context, object, *value);
  } else {
    LogWrite(context, "Write to ini-file: " + context.target.FileName() + "   section:" + object.section +
                          "   value:" + object.key);
    // The log shows the outcome.
    (void)context.target.DeleteKey(object.section, object.key);
  }
}

void ApplyIniEdit(const IniContext& context, const IniObject& object, const std::string& text) {
  Write(context, object, text);
}

void ApplyIniSpinEdit(const IniContext& context, const IniObject& object, int64_t shown) {
  int64_t n = shown;
  // Only a plug-in that names a scale converts the shown value back with the effective scale
  // before it is stored.
  if (!context.plugin.Ini().ReadString(object.name, keys::kScale, "").empty())
    n = StoredValue(shown, EffectiveScale(context.plugin, object.name));
  Write(context, object, sys::IntToStr(n));
}

void ApplyIniComboBox(const IniContext& context, const IniObject& object, int itemIndex) {
  std::vector<std::string> cases = context.plugin.ValCase(object.name);
  // With no cases the list gets one empty entry, so index 0 still writes an empty string for a
  // string value.
  if (cases.empty()) cases.emplace_back();
  // An index outside the list, e.g. -1, writes nothing.
  if (itemIndex < 0 || itemIndex >= static_cast<int>(cases.size())) return;
  const std::string& stored = cases[static_cast<size_t>(itemIndex)];
  if (object.valType == "string") {
    Write(context, object, stored);
  } else if (object.valType == "integer") {
    // A stored value that is no number writes nothing.
    if (std::optional<int64_t> n = Integer(stored)) Write(context, object, sys::IntToStr(*n));
  }
}

std::string IniTargetPath(std::string_view iniFileName, const PluginPlaces& places) {
  std::string path = ResolvePluginPath(sys::Trim(iniFileName), places);
  const std::string& windows = places.systemFolders[kWindowsFolder];
  // A bare file name, with no backslash, colon or slash, is placed in the Windows folder, e.g.
  // win.ini becomes <Windows>\win.ini; empty results and full paths are kept.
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
    // Objects without a section or a key are left out.
    if (!section.empty() && !key.empty()) places.push_back({section, key});
  }
  return places;
}

}  // namespace

bool CopyIniForUndo(const std::string& copyPath, const PluginFile& plugin, const PluginPlaces& places,
                    std::string& target, const IniLog& log) {
  // target is set before any check, so the caller learns the path even when no copy is made.
  target = IniTargetPath(plugin.IniFileName(), places);
  if (log) log("Coping undo file: " + copyPath);
  // A missing target gives no copy: false, and the caller has nothing to restore.
  if (target.empty() || !sys::FileExists(target)) return false;
  // FALSE lets CopyFileW overwrite an older copy.
  if (!CopyFileW(sys::Widen(target).c_str(), sys::Widen(copyPath).c_str(), FALSE)) return false;
  // Sections the system keeps in the registry (win.ini and system.ini on the NT family) are not in the
  // file: the copy takes the plug-in's keys as the profile functions give them.
  sys::IniFile from(target), copy(copyPath);
  const sys::IniReader copied(copyPath);
  for (const KeyPlace& place : PluginKeys(plugin)) {
    bool present = from.ValueExists(place.section, place.key);
    std::string value = from.ReadString(place.section, place.key, "");
    bool written = true;
    // The copy is changed only where it differs from what the profile functions report: the key is
    // written when missing or different, and deleted when the source lacks it.
    if (present &&
        (!copied.ValueExists(place.section, place.key) || copied.ReadString(place.section, place.key, "") != value))
      written = copy.WriteString(place.section, place.key, value);
    else if (!present && copied.ValueExists(place.section, place.key))
      written = copy.DeleteKey(place.section, place.key);
    if (!written) {
      // A copy without one of the keys would restore the file wrongly: none is kept.
      DWORD error = GetLastError();
      (void)sys::ForceDeleteFile(copyPath);
      // The error code is saved around the delete, so the caller still sees why the write failed.
      SetLastError(error);
      return false;
    }
  }
  return true;
}

bool RestoreIniKeys(const std::string& copyPath, const std::string& target, const PluginFile* plugin) {
  const sys::IniReader copy(copyPath);
  sys::IniFile to(target);
  bool restored = true;
  for (const std::string& section : copy.ReadSections())
    for (const std::string& key : copy.ReadSection(section)) {
      std::string value = copy.ReadString(section, key, "");
      // Every key of the copy is written back when missing or changed; a failed write makes the
      // result false, but the rest still run.
      if (!to.ValueExists(section, key) || to.ReadString(section, key, "") != value)
        restored = to.WriteString(section, key, value) && restored;
    }
  // Without the plug-in only restoring happens; with it, plug-in keys that the copy lacks are
  // removed, undoing keys the change added.
  if (!plugin) return restored;
  for (const KeyPlace& place : PluginKeys(*plugin))
    if (!copy.ValueExists(place.section, place.key) && to.ValueExists(place.section, place.key))
      restored = to.DeleteKey(place.section, place.key) && restored;
  return restored;
}

std::string IniCopyPath(const std::string& beside, const PluginFile& plugin) {
  return sys::ChangeFileExt(beside, "") + " - " + sys::ExtractFileName(plugin.IniFileName());
}

bool CopyOverKeepingAttributes(const std::string& from, const std::string& to, const PluginFile* plugin) {
  std::wstring target = sys::Widen(to);
  DWORD attributes = GetFileAttributesW(target.c_str());
  // Read-only is lifted so CopyFileW can overwrite the target, then the old attributes are put
  // back whatever the outcome.
  if (attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesW(target.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  // After a plain file copy, RestoreIniKeys writes the keys again through the profile functions,
  // which reach sections the file copy cannot.
  bool restored = CopyFileW(sys::Widen(from).c_str(), target.c_str(), FALSE) && RestoreIniKeys(from, to, plugin);
  if (attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesW(target.c_str(), attributes);
  return restored;
}

}  // namespace tweakmanager
