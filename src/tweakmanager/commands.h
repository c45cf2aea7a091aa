// The tweak manager's parts call each other through these routines, so each part lives in its
// own files: the plug-in window, the main window and tree, the undo records and tools, and the
// settings.
#pragma once

#include <string>
#include <string_view>

namespace tweakmanager {

struct TreeNode;
class PluginFile;
class Tmainform;

// Each part connects its own commands of the main window (menu items, buttons, tool buttons)
// when the window is built.
void WirePluginWindow(Tmainform& form);
void WireMainCommands(Tmainform& form);
void WireUndoCommands(Tmainform& form);
void WireSettingsCommands(Tmainform& form);

// Plug-in window (plug-in_window.cpp and friends).
void PluginsTreeChange(TreeNode* node);  // the tree's selection-change handler
void ApplyRegistryPlugin();              // writes the plug-in window's controls to the registry
void SetPresetValues(std::string_view which);  // "Recommended" or "Default"
void ClearPluginWindow();
// The plug-in being shown (`CurrentPlugin`); null when none is.
PluginFile* CurrentPlugin();
void DropCurrentPlugin();

// Main window and tree.
void ReloadPluginsTree();
void LoadFavorites();
void UpdateThemeCaption();
void recClick();
TreeNode* SelectedNode();
void WriteLog(const std::string& line);  // log file and log window; callers decide whether to log

// Undo records, snapshots and tools.
void ApplyClick();
void LoadUndoHistory();
void WriteFirstUndo();
void LoadTools();

// Settings file and dialog.
void ReadSettings();
void SaveSettings();
void SelectLastPosition();
void ProfClick();

}  // namespace tweakmanager
