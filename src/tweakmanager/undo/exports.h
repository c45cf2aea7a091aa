// Writing the plug-ins' current registry state to a file of the user's choice.
#pragma once

#include <string>

#include "tweakmanager/model/plugin_format.h"
#include "tweakmanager/model/plugin_paths.h"
#include "tweakmanager/model/plugin_tree.h"
#include "tweakmanager/undo/undo_history.h"

namespace tweakmanager {

// What the plug-ins of an export are read with and where their INI files are found; log: the writing
// log, empty when writing is not logged.
struct ExportSource {
  std::string languageName;
  std::string osCode;
  PluginPlaces places;
  UndoLog log;
};

// Appends a snapshot of every registry plug-in node of the tree, in tree order, to file (the header only
// into a new file). False, with the reason in error, when a write failed.
[[nodiscard]] bool ExportTreeToReg(const std::string& file, const PluginTree& tree, bool allUsersMode,
                                   const ExportSource& source, std::string* error = nullptr);
// Snapshot of one plug-in node: a registry plug-in into file, an ini plug-in as a copy beside it.
[[nodiscard]] bool ExportNode(const std::string& file, const TreeNode& node, bool allUsersMode,
                              const ExportSource& source, std::string* error);
// An INI copy made beside a file, and the target it copies.
struct IniCopy {
  std::string copy;
  std::string target;
};
// A copy of an ini plug-in's target beside file, unless one is there already; a plug-in that names no INI
// file, or whose file is missing, copies nothing. made gets the copy when one is made now. False, with the
// reason in error, when the copy failed.
[[nodiscard]] bool ExportIniCopy(const std::string& file, const PluginFile& plugin, const ExportSource& source,
                                 std::string* error = nullptr, IniCopy* made = nullptr);

}  // namespace tweakmanager
