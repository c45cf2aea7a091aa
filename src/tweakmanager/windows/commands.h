// The tweak manager's parts call each other through these routines, so each part lives in its
// own files: the plug-in window, the main window and tree, the undo records and tools, and the
// settings. Their state is the program object's (program.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tweakmanager {

struct TreeNode;
class PluginFile;
class Tmainform;
class PluginTree;

// Each part connects its own commands of the main window (menu items, buttons, tool buttons)
// when the window is built.
void WirePluginWindow(Tmainform& form);
void WireMainCommands(Tmainform& form);
void WireUndoCommands(Tmainform& form);
void WireSettingsCommands(Tmainform& form);
void WireEditorCommands(Tmainform& form);

// Plug-in window (plug-in_window.cpp and friends).
void PluginsTreeChange(TreeNode* node);  // the tree's selection-change handler
// Apply: records the plug-in's current state when record mode is on, then writes the controls back.
void ApplyClick();
void ApplyRegistryPlugin();                    // writes the plug-in window's controls to the registry
void ApplyIniPlugin();                         // writes the plug-in window's controls to the plug-in's INI file
void SetPresetValues(std::string_view which);  // "Recommended" or "Default"
void ClearPluginWindow();
// The plug-in being shown (`CurrentPlugin`); null when none is.
PluginFile* CurrentPlugin();
void DropCurrentPlugin();

// Tells the user of a failure: message n of the table, followed by what it concerns as given.
void ReportFailure(int message, const std::string& detail = {});

// Main window and tree.
void ReloadPluginsTree();
void LoadFavorites();
void UpdateThemeCaption();
void recClick();
TreeNode* SelectedNode();
void WriteLog(const std::string& line);  // log file and log window; callers decide whether to log
// "----------- Tweak Manager started at " + date + " " + time + "-----...", as logging starts.
void WriteStartLine();
// The theme the tree is restricted to (empty: all themes); callers reload the tree after a change.
std::string& CurrentTheme();
bool TreeLoading();  // the tree is being filled
// The tree with exactly these plug-in files (the search window's show-all-hits command).
void BuildTreeFromList(const std::vector<std::string>& paths);
// Selects the node at a backslash path of captions; none when a part is missing.
void SelectTreePath(const std::string& path);
// 0 log off, 1 forced log off, 2 restart Windows, 3 reboot, 4 shut down; caption names it in the question.
void ExitWindowsAction(int action, const std::string& caption);

// Undo records, snapshots and tools.
void LoadUndoHistory();
void WriteFirstUndo();
void LoadTools();
// The tool editor for entry (1-based grid row) when editing (tag 1), for a new entry when adding (tag 0).
// Returns the entry number saved, 0 when cancelled or the write failed.
int ShowToolEditor(int tag, int entry);
// Removes entry n from the tools file (the later entries move up) and reloads the tools.
[[nodiscard]] bool DeleteTool(int entry);

// Settings file and dialog.
void ReadSettings();
void SaveSettings();
void SelectLastPosition();
void ProfClick();

}  // namespace tweakmanager
