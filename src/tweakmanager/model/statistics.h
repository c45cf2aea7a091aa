// The sixteen counts of the statistics window over the plug-in files of the Plugins folder.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <string>

namespace tweakmanager {

// In the window's order.
enum StatisticCount {
  kPluginsCount,
  kParametersCount,
  kPluginsForThisSystem,
  kNewPlugins,
  kDangerPlugins,
  kRegistryPlugins,
  kIniPlugins,
  kDllPlugins,
  kWizardPlugins,
  kPluginsFor95,  // then 98, ME, NT, 2000, XP, 2003 in the order of the OS codes
  kStatisticCounts = kPluginsFor95 + 7
};
using PluginStatistics = std::array<int, kStatisticCounts>;

// Every file of the folder (not its subfolders) that is a plug-in file counts. A date that is no
// dd.mm.yyyy date counts as not new, as in the tree. counted, when given, sees the counts after each
// plug-in, so the counts reached so far show as the walk goes.
PluginStatistics CountPluginStatistics(const std::string& pluginsFolder, const std::string& osCode, int newDays,
                                       std::chrono::sys_days today,
                                       const std::function<void(const PluginStatistics&)>& counted = {});

}  // namespace tweakmanager
