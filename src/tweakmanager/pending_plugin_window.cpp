// Stand-ins until the plug-in window is built.
#include "tweakmanager/commands.h"

namespace tweakmanager {

void WirePluginWindow(Tmainform&) {}

void PluginsTreeChange(TreeNode*) {}
void ApplyRegistryPlugin() {}
void SetPresetValues(std::string_view) {}
void ClearPluginWindow() {}
PluginFile* CurrentPlugin() { return nullptr; }
void DropCurrentPlugin() {}

}  // namespace tweakmanager
