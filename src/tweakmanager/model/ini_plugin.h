// Ini plug-ins: objects that are keys of an INI file ([main] IniFileName), read into the states of the
// plug-in window's controls and written back. The target is read and written through the profile functions,
// so the files the system maps elsewhere behave as the system has them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sys/ini.h"
#include "tweakmanager/model/messages.h"
#include "tweakmanager/model/plugin_format.h"
#include "tweakmanager/model/plugin_paths.h"

namespace tweakmanager {

using IniLog = std::function<void(const std::string&)>;

// What reading and applying an ini plug-in work with; the plug-in carries the LanguageName and OsCode.
struct IniContext {
  const PluginFile& plugin;
  sys::IniFile& target;  // the resolved IniFileName
  bool profyMode = false;
  IniLog logReading = {};                                     // set when reading is logged
  IniLog logWriting = {};                                     // set when writing is logged
  const shared::MessageTable* messages = &BuiltInMessages();  // the labels of the hints

  const std::string& Text(int message) const { return (*messages)[message]; }
};

// An object of an ini plug-in resolved for reading and writing (per-system keys chosen).
struct IniObject {
  std::string name;
  std::string type;  // lower-cased
  std::string section;
  std::string key;         // at most 255 characters
  std::string valType;     // lower-cased, "string" when absent
  std::string defaultKey;  // "default", or with the OsCode appended when the section has it
  std::string hint;        // parts separated by "#"
};

IniObject ResolveIniObject(const IniContext& context, std::string_view name);

// The initial states by control type.
bool ReadIniCheckBox(const IniContext& context, const IniObject& object);
std::string ReadIniEdit(const IniContext& context, const IniObject& object);
int64_t ReadIniSpinEdit(const IniContext& context, const IniObject& object);  // stored value, before Scale
int ReadIniComboBox(const IniContext& context, const IniObject& object);
std::string ReadIniLabel(const IniContext& context, const IniObject& object);

// Writing one control's value to the target.
void ApplyIniCheckBox(const IniContext& context, const IniObject& object, bool checked);
void ApplyIniEdit(const IniContext& context, const IniObject& object, const std::string& text);
void ApplyIniSpinEdit(const IniContext& context, const IniObject& object, int64_t shown);
void ApplyIniComboBox(const IniContext& context, const IniObject& object, int itemIndex);

// The file [main] IniFileName names, through ResolvePluginPath; a name without a folder lies in the
// Windows folder, where the profile functions look for it. Empty when the plug-in names none.
std::string IniTargetPath(std::string_view iniFileName, const PluginPlaces& places);

// Copies the plug-in's target INI file to copyPath, overwriting it, and gives the target's path. Keys of
// the plug-in that the system keeps outside the file (the sections of win.ini and system.ini it maps to
// the registry) go into the copy as the profile functions read them. False when there was nothing to
// copy or the copy failed.
[[nodiscard]] bool CopyIniForUndo(const std::string& copyPath, const PluginFile& plugin, const PluginPlaces& places,
                                  std::string& target, const IniLog& log = {});

// The name of an INI backup beside another file: its path without extension + " - " + the file-name part
// of [main] IniFileName (which may hold folders or macros).
std::string IniCopyPath(const std::string& beside, const PluginFile& plugin);

// Copies a backup over a target, clearing the target's read-only attribute for the copy and giving its
// attributes back afterwards; then RestoreIniKeys. False when the copy or a key's restore failed.
[[nodiscard]] bool CopyOverKeepingAttributes(const std::string& from, const std::string& to,
                                             const PluginFile* plugin = nullptr);
// Writes every key of the copy that the profile functions read otherwise from the target (mapped keys)
// back through them, and with a plug-in deletes its keys that the copy lacks. False when a key could
// not be written or deleted (every other key is still restored).
[[nodiscard]] bool RestoreIniKeys(const std::string& copyPath, const std::string& target, const PluginFile* plugin);

}  // namespace tweakmanager
