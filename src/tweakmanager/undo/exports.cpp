#include "tweakmanager/undo/exports.h"

#include "sys/files.h"
#include "sys/ini.h"
#include "tweakmanager/model/ini_plugin.h"

namespace tweakmanager {
namespace {

bool ExportNodes(const std::string& file, const PluginTree::Nodes& nodes, bool allUsersMode, const ExportSource& source,
                 std::string* error) {
  for (const auto& node : nodes) {
    if (!ExportNode(file, *node, allUsersMode, source, error)) return false;
    if (!ExportNodes(file, node->children, allUsersMode, source, error)) return false;
  }
  return true;
}

}  // namespace

void ExportIniCopy(const std::string& file, const PluginFile& plugin, const ExportSource& source) {
  if (plugin.IniFileName().empty()) return;
  std::string copy = IniCopyPath(file, plugin), target;
  if (!sys::FileExists(copy)) CopyIniForUndo(copy, plugin, source.places, target, source.log);
}

bool ExportNode(const std::string& file, const TreeNode& node, bool allUsersMode, const ExportSource& source,
                std::string* error) {
  if (node.data.IsFolder()) return true;
  sys::IniReader ini(node.data.path);
  PluginFile plugin(ini, source.languageName, source.osCode);
  if (node.data.kind == "registry")
    return WritePluginSnapshot(file, plugin, allUsersMode, false, false, source.log, error);
  ExportIniCopy(file, plugin, source);
  return true;
}

bool ExportTreeToReg(const std::string& file, const PluginTree& tree, bool allUsersMode, const ExportSource& source,
                     std::string* error) {
  return ExportNodes(file, tree.Roots(), allUsersMode, source, error);
}

}  // namespace tweakmanager
