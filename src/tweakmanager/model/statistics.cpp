/*
 * Counts the plug-in files directly in the Plugins folder. Each one adds to the counts from keys
 * of its "main" section and from each listed object's Type. Counts never go down, so the callback
 * sees totals that only grow as files are read.
 */
#include "tweakmanager/model/statistics.h"

#include "shared/split_list.h"
#include "sys/files.h"
#include "sys/ini.h"
#include "sys/text.h"
#include "tweakmanager/model/plugin_tree.h"
#include "tweakmanager/model/os_codes.h"

namespace tweakmanager {

PluginStatistics CountPluginStatistics(const std::string& pluginsFolder, const std::string& osCode, int newDays,
                                       std::chrono::sys_days today,
                                       const std::function<void(const PluginStatistics&)>& counted) {
  PluginStatistics counts{};
  // A missing folder gives all sixteen counts as zero, and the callback is never called.
  if (!sys::DirectoryExists(pluginsFolder)) return counts;
  auto contains = [](const std::string& text, const std::string& part) {
    // An empty part never matches, so an empty osCode adds nothing to kPluginsForThisSystem.
    return !part.empty() && text.find(part) != std::string::npos;
  };
  for (const sys::FolderEntry& entry : sys::ListFolder(pluginsFolder, "*")) {
    if (entry.isDirectory) continue;
    sys::IniReader ini(sys::IncludeTrailingBackslash(pluginsFolder) + entry.name);
    if (!IsPluginFile(ini)) continue;
    ++counts[kPluginsCount];
    for (const std::string& name : shared::SplitToList(ini.ReadString("main", "objects", ""), ',')) {
      std::string type = sys::LowerCase(ini.ReadString(name, "Type", ""));
      // Type is compared lower-cased, so "CheckBox" counts; labels, buttons and unknown types do
      // not count as parameters.
      if (type == "combobox" || type == "checkbox" || type == "edit" || type == "spinedit") ++counts[kParametersCount];
    }
    std::string support = ini.ReadString("main", "Support", "");
    if (contains(support, osCode)) ++counts[kPluginsForThisSystem];
    // Each OS code in the Support text adds to its own count, taken in kOsCodes order from
    // kPluginsFor95, so one plug-in can add to several counts.
    for (size_t i = 0; i < std::size(kOsCodes); ++i)
      if (contains(support, kOsCodes[i])) ++counts[kPluginsFor95 + i];
    if (contains(ini.ReadString("main", "flags", ""), "danger")) ++counts[kDangerPlugins];
    if (IsNewDate(ini.ReadString("main", "date", ""), today, newDays)) ++counts[kNewPlugins];
    std::string kind = ini.ReadString("main", "plugintype", "");
    // An absent or empty plugintype counts as a registry plug-in; other values are compared
    // case-sensitively, so one such as "DLL" adds to none of the four kind counts.
    if (kind.empty()) kind = "registry";
    if (kind == "registry") ++counts[kRegistryPlugins];
    if (kind == "dll") ++counts[kDllPlugins];
    if (kind == "ini") ++counts[kIniPlugins];
    if (kind == "wizard") ++counts[kWizardPlugins];
    if (counted) counted(counts);
  }
  return counts;
}

}  // namespace tweakmanager
