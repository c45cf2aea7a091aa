// Ini plug-ins in the plug-in window: the plug-in at a path read into controls (message 28 with the path
// when the file is missing). ApplyIniPlugin, which writes the controls back, is in commands.h.
#pragma once

#include <string>

namespace tweakmanager {

void ReadIniPlugin(const std::string& path);

}  // namespace tweakmanager
