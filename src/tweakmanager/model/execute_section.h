// What a plug-in does after it has been applied: the shell refresh actions and the command of [Execute].
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "tweakmanager/model/plugin_format.h"

namespace tweakmanager {

// One refresh action ("icon_names", "time", "all windows", ...; compared ignoring case). False when the
// action is unknown or its window was not found (then nothing is sent). Settings-change notices go out
// with a time-out, so a hung window cannot hold the program.
bool RefreshWindow(std::string_view action);

// Runs [Execute] (the section name compared ignoring case) in file order: keys containing "refreshwindow"
// go to refresh (RefreshWindow when empty), "run" opens its value with the shell verb "open" through the
// current launcher.
using RefreshHandler = std::function<void(const std::string&)>;
void RunExecuteSection(const PluginFile& plugin, const RefreshHandler& refresh = {});

}  // namespace tweakmanager
