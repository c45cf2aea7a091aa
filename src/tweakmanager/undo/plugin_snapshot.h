// The registry places a registry plug-in changes, as REGEDIT4 snapshot items: what undo records, the
// first-run snapshot and the exports hold.
#pragma once

#include <string>
#include <vector>

#include "shared/regedit4.h"
#include "tweakmanager/model/plugin_format.h"

namespace tweakmanager {

// The places of objects that are not read-only and of type checkbox, edit, spinedit or combobox, with the
// root and key path of the given mode (placeholders expanded). In the all-users-only pass, only objects that
// name an all-users root or path.
std::vector<shared::SnapshotItem> SnapshotItems(const PluginFile& plugin, bool allUsersMode, bool allUsersOnly);

// The header of the tweak manager's snapshot files: "REGEDIT4", an empty line, four framed comment lines,
// an empty line.
std::string RegSnapshotHeader();

}  // namespace tweakmanager
