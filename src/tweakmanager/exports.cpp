/*
 * Writes registry plug-ins of the tree as snapshot files: the whole tree from the save-state
 * command, or the selected node from the save-settings command. Both commands ask for a file name
 * first and show the error text when writing fails.
 */
#include "tweakmanager/exports.h"

#include <functional>

#include "sys/ini.h"
#include "tweakmanager/commands.h"
#include "tweakmanager/main_tree.h"
#include "tweakmanager/program.h"
#include "tweakmanager/undo_history.h"
#include "ui/dialogs.h"

namespace tweakmanager {
namespace {

UndoLog WritingLog() {
  const TweakSettings& s = Settings();
  // An empty log makes the snapshot writer log nothing; logging needs both the general switch and
  // the writing switch.
  if (!s.logEnabled || !s.logWriting) return {};
  return [](const std::string& line) { WriteLog(line); };
}

// Snapshot of one plug-in node; plug-ins of other kinds are not exported.
bool ExportNode(const std::string& file, const TreeNode& node, bool allUsersMode, std::string* error) {
  // Folders and other kinds count as done, so they do not stop the walk.
  if (node.data.IsFolder() || node.data.kind != "registry") return true;
  sys::IniReader ini(node.data.path);
  PluginFile plugin(ini, CurrentLanguage().Name(), Program().osCode);
  return WritePluginSnapshot(file, plugin, allUsersMode, false, false, WritingLog(), error);
}

bool ExportNodes(const std::string& file, const PluginTree::Nodes& nodes, bool allUsersMode, std::string* error) {
  for (const auto& node : nodes) {
    // Each node is written before its children, depth first; the first failure ends the walk and
    // leaves its text in error.
    if (!ExportNode(file, *node, allUsersMode, error)) return false;
    if (!ExportNodes(file, node->children, allUsersMode, error)) return false;
  }
  return true;
}

}  // namespace

bool ExportTreeToReg(const std::string& file, const PluginTree& tree, bool allUsersMode, std::string* error) {
  return ExportNodes(file, tree.Roots(), allUsersMode, error);
}

void Savecurrentsystemstate1Click() {
  ui::FileDialogOptions options;
  options.filter = "*.reg|*.reg|*.*|*.*";
  options.defaultExt = "reg";
  options.fileName = "Tweak Manager export";
  options.overwritePrompt = true;
  if (!ui::CurrentDialogs().SaveFile(options)) return;
  std::string error;
  if (!ExportTreeToReg(options.fileName, TreeModel(), Settings().allUsersMode, &error))
    ui::ShowMessage("The plug-ins could not be saved:\n" + error);
}

void Savesettingstofile1Click() {
  TreeNode* node = SelectedNode();
  // With nothing selected or a folder selected, no dialog opens.
  if (!node || node->data.IsFolder()) return;
  bool registry = node->data.kind == "registry";
  ui::FileDialogOptions options;
  options.filter = registry ? "*.reg|*.reg|*.*|*.*" : "*.ini|*.ini|*.*|*.*";
  options.defaultExt = registry ? "reg" : "ini";
  options.fileName = node->text + (registry ? ".reg" : ".ini");
  if (!ui::CurrentDialogs().SaveFile(options)) return;
  // The dialog opens for any plug-in, so this check comes only after the user has picked a file.
  if (!registry) {
    ui::ShowMessage("Only the settings of registry plug-ins can be saved to a file.");
    return;
  }
  std::string error;
  if (!ExportNode(options.fileName, *node, Settings().allUsersMode, &error))
    ui::ShowMessage("The settings could not be saved:\n" + error);
}

}  // namespace tweakmanager
