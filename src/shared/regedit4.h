// Registry snapshots as REGEDIT4 text: the current state of chosen registry places, written so that
// importing the text with the registry editor puts those places back as they were.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include <span>

namespace shared {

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

// A file header: "REGEDIT4", an empty line, the comment lines (each written as given), an empty line.
std::string RegFileHeader(std::span<const std::string_view> commentLines);

// The current registry state of the items as REGEDIT4 blocks (UTF-8, CR LF line ends, no header). A key
// that does not exist is written as a key deletion, a value that does not exist as a value deletion.
// Text that cannot be quoted exactly goes in the hex form of its type. A place the format cannot restore
// exactly (a name with a line break or a character outside the ANSI code page, string data of such
// characters or of an odd length) gives an empty text and the reason in unwritable.
std::string RenderRegSnapshot(const std::vector<SnapshotItem>& items, std::string* unwritable = nullptr);

// How the file is opened: appending to what is there (the header is written only into a new or empty
// file), or starting a new file, removing one left with the same name.
enum class SnapshotTarget { kAppend, kNewFile };

// Renders the items and writes them in the ANSI code page, after the header in a new or empty file.
// Returns ERROR_SUCCESS or the Win32 error; ERROR_INVALID_DATA, with the reason in unwritable and nothing
// written, when a place cannot be recorded exactly.
[[nodiscard]] DWORD WriteRegSnapshot(const std::string& fileName, std::string_view header,
                                     const std::vector<SnapshotItem>& items, SnapshotTarget target,
                                     std::string* unwritable = nullptr);

// The hex(2) form of a text: each byte of its ANSI form as two upper-case hex digits and ",", then "00".
std::string HexBytesText(std::string_view text);

}  // namespace shared
