#include "tweakmanager/undo/exports.h"

#include <functional>

#include "sys/files.h"
#include "sys/ini.h"
#include "tweakmanager/windows/commands.h"
#include "tweakmanager/model/ini_plugin.h"
#include "tweakmanager/windows/main_tree.h"
#include "tweakmanager/program.h"
#include "tweakmanager/undo/undo_history.h"
#include "ui/dialogs.h"

namespace tweakmanager {
namespace {

UndoLog WritingLog() {
  const TweakSettings& s = Settings();
  if (!s.logEnabled || !s.logWriting) return {};
  return [](const std::string& line) { WriteLog(line); };
}

// A copy of an ini plug-in's target beside file, unless one is there already; a plug-in that names no INI
// file, or whose file is missing, copies nothing.
void ExportIniCopy(const std::string& file, const PluginFile& plugin) {
  if (plugin.IniFileName().empty()) return;
  std::string copy = IniCopyPath(file, plugin), target;
  if (!sys::FileExists(copy)) CopyIniForUndo(copy, plugin, target, WritingLog());
}

// Snapshot of one plug-in node: registry plug-ins into file, ini plug-ins as copies beside it.
bool ExportNode(const std::string& file, const TreeNode& node, bool allUsersMode, std::string* error) {
  if (node.data.IsFolder()) return true;
  sys::IniReader ini(node.data.path);
  PluginFile plugin(ini, CurrentLanguage().Name(), Program().osCode);
  if (node.data.kind == "registry")
    return WritePluginSnapshot(file, plugin, allUsersMode, false, false, WritingLog(), error);
  ExportIniCopy(file, plugin);
  return true;
}

bool ExportNodes(const std::string& file, const PluginTree::Nodes& nodes, bool allUsersMode, std::string* error) {
  for (const auto& node : nodes) {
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
  options.fileName = Message(85);
  options.overwritePrompt = true;
  if (!ui::CurrentDialogs().SaveFile(options)) return;
  std::string error;
  if (!ExportTreeToReg(options.fileName, TreeModel(), Settings().allUsersMode, &error))
    ui::ShowMessage(Message(73) + "\n" + error);
}

void Savesettingstofile1Click() {
  TreeNode* node = SelectedNode();
  if (!node || node->data.IsFolder()) return;
  bool registry = node->data.kind == "registry";
  ui::FileDialogOptions options;
  options.filter = registry ? "*.reg|*.reg|*.*|*.*" : "*.ini|*.ini|*.*|*.*";
  options.defaultExt = registry ? "reg" : "ini";
  options.fileName = node->text + (registry ? ".reg" : ".ini");
  if (!ui::CurrentDialogs().SaveFile(options)) return;
  if (!registry) {
    sys::IniReader ini(node->data.path);
    ExportIniCopy(options.fileName, PluginFile(ini, CurrentLanguage().Name(), Program().osCode));
    return;
  }
  std::string error;
  if (!ExportNode(options.fileName, *node, Settings().allUsersMode, &error))
    ui::ShowMessage(Message(74) + "\n" + error);
}

}  // namespace tweakmanager
