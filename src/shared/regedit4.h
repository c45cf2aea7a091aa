// Registry snapshots as REGEDIT4 text: what undo records, the first-run snapshot and the exports hold.
// Importing such a text with the registry editor puts the recorded places back as they were.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "tweakmanager/plugin_format.h"

namespace tweakmanager {

// One registry place to record, under a root given by its full name ("HKEY_CURRENT_USER").
struct SnapshotItem {
  std::string title;  // written as a ";" comment line before the place
  std::string rootName;
  std::string keyPath;    // below the root, "\"-rooted
  std::string valueName;  // empty: the key's default value
  // A key that applying may delete (the object's own key or another one): recorded with all its values and
  // subkeys, so importing brings it back. Empty: applying deletes no key.
  std::string deletedKeyPath;
};

// The places a registry plug-in's objects change: objects that are not read-only and of type checkbox, edit,
// spinedit or combobox, with the root and key path of the given mode (placeholders expanded). In the
// all-users-only pass, only objects that name an all-users root or path.
std::vector<SnapshotItem> SnapshotItems(const PluginFile& plugin, bool allUsersMode, bool allUsersOnly);

// The file header: "REGEDIT4", an empty line, four framed comment lines, an empty line.
std::string RegSnapshotHeader();

// The current registry state of the items as REGEDIT4 blocks (UTF-8, CR LF line ends, no header). A key
// that does not exist is written as a key deletion, a value that does not exist as a value deletion.
std::string RenderRegSnapshot(const std::vector<SnapshotItem>& items);

// How the file is opened: exports and the first-run snapshot append to what is there (the header is written
// only into a new or empty file); an undo record starts a new file, removing one left with the same name.
enum class SnapshotTarget { kAppend, kNewFile };

// Renders the items and writes them in the ANSI code page. Returns ERROR_SUCCESS or the Win32 error.
DWORD WriteRegSnapshot(const std::string& fileName, const std::vector<SnapshotItem>& items, SnapshotTarget target);

// The hex(2) form of a text: each byte of its ANSI form as two upper-case hex digits and ",", then "00".
std::string HexBytesText(std::string_view text);

}  // namespace tweakmanager
