/*
 * Lists a registry plug-in's writable places as REGEDIT4 snapshot items and builds the framed
 * header of the snapshot files.
 */
#include "tweakmanager/undo/plugin_snapshot.h"

#include <string_view>

namespace tweakmanager {

std::vector<shared::SnapshotItem> SnapshotItems(const PluginFile& plugin, bool allUsersMode, bool allUsersOnly) {
  std::vector<shared::SnapshotItem> items;
  for (const std::string& object : plugin.Objects()) {
    // Only editable objects of the four value types are recorded; read-only objects and any other
    // type are skipped.
    if (plugin.ReadOnly(object)) continue;
    if (allUsersOnly && !plugin.IsAllUsersObject(object)) continue;
    std::string type = plugin.Type(object);
    if (type != "combobox" && type != "checkbox" && type != "edit" && type != "spinedit") continue;
    shared::SnapshotItem item;
    item.title = plugin.Title(object);
    item.rootName = plugin.RootKey(object, allUsersMode);
    item.keyPath = plugin.ExpandKeyPath(plugin.KeyPath(object, allUsersMode));
    item.valueName = plugin.ValName(object);
    // A checkbox that deletes a key records the key it deletes: its own delete path when one is
    // named, else its key path.
    if (type == "checkbox" && plugin.DeleteKey(object)) {
      std::string deleted = plugin.DeleteKeyPath(object);
      item.deletedKeyPath = deleted.empty() ? item.keyPath : plugin.ExpandKeyPath(deleted);
    } else if (type == "edit" && plugin.DeleteKeyIfEmpty(object) && !plugin.DeleteValueIfEmpty(object)) {
      item.deletedKeyPath = item.keyPath;
    }
    items.push_back(std::move(item));
  }
  return items;
}

std::string RegSnapshotHeader() {
  static constexpr std::string_view kLines[] = {
      ";--------------- Windows registry file -----------;", ";-------- Zarnik Utilities Tweak Manager ---------;",
      ";------ Import it with the registry editor -------;", ";-------- to restore the recorded values ---------;"};
  // The four framed comment lines go to shared::RegFileHeader to make the header.
  return shared::RegFileHeader(kLines);
}

}  // namespace tweakmanager
