// Writing the plug-ins' current registry state to a file of the user's choice.
#pragma once

#include <string>

#include "tweakmanager/model/plugin_tree.h"

namespace tweakmanager {

// Appends a snapshot of every registry plug-in node of the tree, in tree order, to file (the header only
// into a new file). False, with the reason in error, when a write failed.
bool ExportTreeToReg(const std::string& file, const PluginTree& tree, bool allUsersMode, std::string* error = nullptr);

// "Save plugins in tree to *.reg" (F2) and "Save settings to file..." (Ctrl+S) with their save dialogs.
void Savecurrentsystemstate1Click();
void Savesettingstofile1Click();

}  // namespace tweakmanager
