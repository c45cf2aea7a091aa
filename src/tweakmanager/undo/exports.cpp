/*
 * Exports the plug-in tree: registry plug-ins append their current registry values to one REGEDIT4
 * file, and ini plug-ins get a copy of their target file beside it. ExportTreeToReg walks the tree
 * through ExportNodes and ExportNode, and the walk stops at the first failure with its reason in
 * error.
 */
#include "tweakmanager/undo/exports.h"

#include "sys/files.h"
#include "sys/ini.h"
#include "sys/win32_error.h"
#include "tweakmanager/model/ini_plugin.h"

namespace tweakmanager {
namespace {

[[nodiscard]] bool ExportNodes(const std::string& file, const PluginTree::Nodes& nodes, bool allUsersMode,
                               const ExportSource& source, std::string* error) {
  // Depth first: each node is exported before its children, and the first failure ends the whole
  // walk.
  for (const auto& node : nodes) {
    if (!ExportNode(file, *node, allUsersMode, source, error)) return false;
    if (!ExportNodes(file, node->children, allUsersMode, source, error)) return false;
  }
  return true;
}

}  // namespace

bool ExportIniCopy(const std::string& file, const PluginFile& plugin, const ExportSource& source, std::string* error,
                   IniCopy* made) {
  if (plugin.IniFileName().empty()) return true;
  std::string copy = IniCopyPath(file, plugin), target;
  // A copy already beside the file is kept, so the first export's copy of a shared target wins.
  if (sys::FileExists(copy)) return true;
  if (CopyIniForUndo(copy, plugin, source.places, target, source.log)) {
    if (made) *made = {copy, target};
    return true;
  }
  // Taken at once, before FileExists can overwrite the last error.
  DWORD failure = GetLastError();
  if (!sys::FileExists(target)) return true;  // nothing to copy
  if (error) *error = copy + ": " + sys::ErrorText(failure);
  return false;
}

bool ExportNode(const std::string& file, const TreeNode& node, bool allUsersMode, const ExportSource& source,
                std::string* error) {
  // Folder nodes hold no plug-in to export, so they count as success.
  if (node.data.IsFolder()) return true;
  sys::IniReader ini(node.data.path);
  PluginFile plugin(ini, source.languageName, source.osCode);
  if (node.data.kind == "registry")
    return WritePluginSnapshot(file, plugin, allUsersMode, false, false, source.log, error);
  return ExportIniCopy(file, plugin, source, error);
}

bool ExportTreeToReg(const std::string& file, const PluginTree& tree, bool allUsersMode, const ExportSource& source,
                     std::string* error) {
  return ExportNodes(file, tree.Roots(), allUsersMode, source, error);
}

}  // namespace tweakmanager
