/*
 * Reads and clears the history lists chosen by list number. PlaceOf maps each number to a source
 * kind and, for registry lists, a key path joined to userBase by HistoryPlaces::KeyPath.
 * LoadHistoryList dispatches to loaders for registry values, registry subkeys, shell-new keys and
 * the recent, network-places and send-to folders, each producing HistoryRow values. In those rows
 * state 1 means fine, 0 means faulty and -1 means not judged. Every deletion goes through
 * DeleteHistoryEntry, which deletes only entries directly inside a list's folder and removes links
 * without following them. DeleteHistoryRows, RemoveWrongRows and ClearHistoryList build on it and
 * report the deleted indices or overall success.
 */
#include "cleanmanager/engine/history_lists.h"

#include <shlobj.h>

#include <optional>

#include "sys/files.h"
#include "sys/registry_key.h"
#include "sys/shell.h"
#include "sys/text.h"

namespace cleanmanager {

namespace {

// Key paths below the user base, each starting with "\" so that KeyPath can append them to
// userBase directly.
constexpr std::string_view kCurrentVersion = "\\Software\\Microsoft\\Windows\\CurrentVersion";
constexpr std::string_view kExplorer = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
constexpr std::string_view kMenuExt = "\\Software\\Microsoft\\Internet Explorer\\MenuExt";

// kValues and kJudgedValues list a key's values, the latter also checking the file each names;
// kKeys lists subkeys; the other kinds read shell folders or the classes root.
enum class Source { kNone, kValues, kJudgedValues, kKeys, kRecent, kNetHood, kSendTo, kShellNew };

struct ListPlace {
  Source source;
  std::string path;  // below HKEY_CURRENT_USER, for the registry lists
};

// Numbers outside the switch give kNone, which loads nothing and has an empty key path. Folder
// lists carry no path either, so KeyPath is empty for them.
ListPlace PlaceOf(int list) {
  const std::string c(kCurrentVersion), e(kExplorer);
  switch (list) {
    case 1:
      return {Source::kJudgedValues, "\\InstallLocationsMRU"};
    case 2:
      return {Source::kValues, e + "\\RunMRU"};
    case 3:
      return {Source::kValues, e + "\\Doc Find Spec MRU"};
    case 4:
      return {Source::kValues, e + "\\FindComputerMRU"};
    case kOpenSaveList:
      return {Source::kKeys, e + "\\ComDlg32\\OpenSaveMRU"};
    case kOpenWithList:
      return {Source::kKeys, e + "\\FileExts"};
    case kRecentList:
      return {Source::kRecent, {}};
    case kNetHoodList:
      return {Source::kNetHood, {}};
    case kSendToList:
      return {Source::kSendTo, {}};
    case 10:
      return {Source::kValues, "\\Software\\Microsoft\\Internet Explorer\\TypedUrls"};
    case 11:
      return {Source::kJudgedValues, c + "\\Applets\\Paint\\Recent File List"};
    case 12:
      return {Source::kJudgedValues, "\\Software\\Ahead\\Nero - Burning Rom\\Recent File List"};
    case 13:
      return {Source::kJudgedValues, "\\Software\\Microsoft\\MediaPlayer\\Player\\RecentFileList"};
    case 14:
      return {Source::kJudgedValues, "\\Software\\Freeware\\VirtualDub\\MRU List"};
    case 15:
      return {Source::kJudgedValues, c + "\\Applets\\Wordpad\\Recent File List"};
    case kShellNewList:
      return {Source::kShellNew, {}};
    case kMenuExtList:
      return {Source::kKeys, std::string(kMenuExt)};
    default:
      return {Source::kNone, {}};
  }
}

// DeleteHistoryEntry uses this to send both value kinds to DeleteValue, whichever list number they
// have.
bool IsRegistryValueList(int list) {
  Source source = PlaceOf(list).source;
  return source == Source::kValues || source == Source::kJudgedValues;
}

// A value that cannot be read as text gives an empty string, so callers test for empty rather than
// for absence.
std::string TextOrEmpty(const sys::RegistryKey& key, std::string_view name) {
  return key.ReadString(name).value_or(std::string());
}

// INVALID_FILE_ATTRIBUTES stands for a path that cannot be queried, which Exists reads as missing.
DWORD Attributes(std::string_view path) { return GetFileAttributesW(sys::Widen(path).c_str()); }

bool Exists(std::string_view path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }

// A reparse point is a link or junction, and it is always removed as itself rather than entered.
bool IsLink(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// True when path names an entry directly inside folder: only listed entries are ever deleted.
bool IsEntryOf(std::string_view path, std::string_view folder) {
  // An empty folder never matches. The path's folder part must equal the list folder with one
  // trailing backslash, compared through sys::SameText, and "." or ".." as the name is refused.
  if (folder.empty()) return false;
  std::string name = sys::ExtractFileName(path);
  return !name.empty() && name != "." && name != ".." &&
         sys::SameText(sys::ExtractFilePath(path), sys::IncludeTrailingBackslash(folder));
}

// Removes a link (a reparse point) itself, never what it points at.
[[nodiscard]] bool RemoveLink(std::string_view path, DWORD attributes) {
  std::wstring wide = sys::Widen(path);
  // A link that is already gone counts as removed, so a second attempt or someone else's removal
  // is not reported as a failure.
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return RemoveDirectoryW(wide.c_str()) || !Exists(path);
  return DeleteFileW(wide.c_str()) || !Exists(path);
}

// Refuses paths outside the list folder, paths that cannot be queried and real folders. Links are
// removed as links, and a file counts as deleted when sys::DeleteFile succeeds or the file is
// already gone.
[[nodiscard]] bool DeleteListedFile(std::string_view path, std::string_view folder) {
  if (!IsEntryOf(path, folder)) return false;
  DWORD attributes = Attributes(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (IsLink(attributes)) return RemoveLink(path, attributes);
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  return sys::DeleteFile(path) || !Exists(path);
}

[[nodiscard]] bool DeleteListedFolder(std::string_view path, std::string_view folder, const DeleteFailure& failed) {
  return IsEntryOf(path, folder) && DeleteFolderTree(path, failed);
}

// A key that is already missing counts as deleted; otherwise success needs both DeleteTree and the
// key's absence afterwards.
[[nodiscard]] bool DeleteKeyTree(HKEY root, std::string_view path) {
  sys::RegistryKey rootKey = sys::RegistryKey::Root(root);
  if (!rootKey.SubKeyExists(path)) return true;
  return rootKey.DeleteTree(path) && !rootKey.SubKeyExists(path);
}

[[nodiscard]] bool DeleteValue(HKEY root, std::string_view keyPath, std::string_view name) {
  // An empty name is refused, so the value lists never target a key's unnamed value. The key is
  // opened with query rights too, so ValueExists can confirm the deletion.
  if (name.empty()) return false;
  sys::RegistryKey key = sys::RegistryKey::Root(root).Open(keyPath, KEY_QUERY_VALUE | KEY_SET_VALUE);
  return key && key.DeleteValue(name) && !key.ValueExists(name);
}

// An index past the end gives an empty string, which the delete helpers then refuse, instead of
// reading out of range.
std::string SubItem(const HistoryRow& row, size_t index) {
  return index < row.subItems.size() ? row.subItems[index] : std::string();
}

// One row per subkey, with the name as both caption and icon file and state -1. For the
// menu-extension list, the subkey's unnamed text is judged as a command, and the subitems become
// the full key path and the file found.
std::vector<HistoryRow> LoadRegistryKeyList(HKEY root, std::string_view keyPath, bool menuExt,
                                            const shared::SystemFolders& folders) {
  std::vector<HistoryRow> rows;
  sys::RegistryKey key = sys::RegistryKey::Root(root).Open(keyPath);
  if (!key) return rows;
  for (const std::string& name : key.SubKeyNames()) {
    HistoryRow row{name, {}, -1, name};
    if (menuExt) {
      std::string file;
      std::string command = TextOrEmpty(key.Open(name), "");
      row.state = shared::CommandFileExists(command, folders, file) ? 1 : 0;
      row.subItems = {std::string(keyPath) + "\\" + name, file};
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Only "*.lnk" entries are read, and one whose attributes are exactly FILE_ATTRIBUTE_DIRECTORY is
// skipped. Example: "Notes.TXT.lnk" gives the caption "notes.txt". The state comes from
// TargetFound, and the icon file stays kNotJudged when the shortcut has no target.
std::vector<HistoryRow> LoadRecentList(std::string_view folder, const shared::SystemFolders& folders) {
  std::vector<HistoryRow> rows;
  if (folder.empty()) return rows;
  for (const sys::FolderEntry& entry : sys::ListFolder(folder, "*.lnk")) {
    if (entry.attributes == FILE_ATTRIBUTE_DIRECTORY) continue;
    std::string lower = sys::LowerCase(entry.name);
    std::string path = std::string(folder) + "\\" + lower;
    size_t extension = lower.rfind(".lnk");
    HistoryRow row{lower.substr(0, extension), {path}, 0, std::string(shared::kNotJudged)};
    shared::ResolvedShortcut shortcut = shared::ReadShortcut(path);
    if (!shortcut.target.empty()) row.iconFile = shared::ExtractCommandFile(shortcut.target, folders);
    row.state = shortcut.TargetFound() ? 1 : 0;
    rows.push_back(std::move(row));
  }
  return rows;
}

// Keeps directories whose attributes hold more than FILE_ATTRIBUTE_DIRECTORY alone. The caption is
// the folder name, " - ", and the target read from its "target.lnk"; the rows are never judged.
std::vector<HistoryRow> LoadNetHoodList(std::string_view folder) {
  std::vector<HistoryRow> rows;
  if (folder.empty()) return rows;
  for (const sys::FolderEntry& entry : sys::ListFolder(folder, "*.*")) {
    if (!entry.isDirectory || entry.attributes == FILE_ATTRIBUTE_DIRECTORY) continue;
    std::string path = std::string(folder) + "\\" + entry.name;
    std::string target = shared::ResolveShortcut(path + "\\target.lnk");
    rows.push_back({entry.name + " - " + target, {path}, -1, {}});
  }
  return rows;
}

// Every file except desktop.ini, whatever its case, becomes a row whose subitem and icon file are
// its full path; folders are left out.
std::vector<HistoryRow> LoadSendToList(std::string_view folder) {
  std::vector<HistoryRow> rows;
  if (folder.empty()) return rows;
  for (const sys::FolderEntry& entry : sys::ListFolder(folder, "*.*")) {
    if (entry.isDirectory || sys::LowerCase(entry.name) == "desktop.ini") continue;
    std::string path = std::string(folder) + "\\" + entry.name;
    rows.push_back({entry.name, {path}, -1, path});
  }
  return rows;
}

// An extension counts when ext\ShellNew, or ext\<class>\ShellNew, holds one of the four values.
// The last candidate that counts gives the key path, and any counting candidate whose FileName or
// Command text cannot be found makes the row faulty. Extensions with no counting candidate, and
// ".lnk", give no row.
std::vector<HistoryRow> LoadShellNewList(const HistoryPlaces& places) {
  std::vector<HistoryRow> rows;
  sys::RegistryKey classes = sys::RegistryKey::Root(places.classesRoot).Open(places.classesBase);
  if (!classes) return rows;
  const shared::SystemFolders& folders = places.systemFolders;
  // Example: the text "t.txt" is tried as given, then as "<windows>\ShellNew\t.txt", then as
  // "<templates>\t.txt"; it is missing only if all three fail.
  auto missing = [&](const std::string& text) {
    std::string file;
    return !shared::CommandFileExists(text, folders, file) &&
           !shared::CommandFileExists(folders.windows + "\\ShellNew\\" + text, folders, file) &&
           !shared::CommandFileExists(places.templatesFolder + "\\" + text, folders, file);
  };
  for (const std::string& extension : classes.SubKeyNames()) {
    if (extension.empty() || extension[0] != '.' || sys::LowerCase(extension) == ".lnk") continue;
    std::string className = TextOrEmpty(classes.Open(extension), "");
    std::vector<std::string> candidates = {extension + "\\ShellNew"};
    if (!className.empty()) candidates.push_back(extension + "\\" + className + "\\ShellNew");
    std::string keyPath;
    bool faulty = false;
    for (const std::string& place : candidates) {
      sys::RegistryKey shellNew = classes.Open(place);
      if (!shellNew) continue;
      bool counts = false;
      for (std::string_view value : {"FileName", "NullFile", "Command", "Data"})
        if (shellNew.ValueExists(value)) counts = true;
      if (!counts) continue;
      keyPath = places.classesBase + "\\" + place;
      std::optional<std::string> text = shellNew.ReadString("FileName");
      if (!text) text = shellNew.ReadString("Command");
      if (text && missing(*text)) faulty = true;
    }
    if (keyPath.empty()) continue;
    // The caption is the class key's unnamed text, and the extension serves as the icon file.
    std::string description = className.empty() ? std::string() : TextOrEmpty(classes.Open(className), "");
    rows.push_back({description, {keyPath}, faulty ? 0 : 1, extension});
  }
  return rows;
}

}  // namespace

// Only the four shell folders and the system folders are filled here.
HistoryPlaces HistoryPlaces::System() {
  HistoryPlaces places;
  places.recentFolder = sys::SpecialFolderPath(CSIDL_RECENT);
  places.netHoodFolder = sys::SpecialFolderPath(CSIDL_NETHOOD);
  places.sendToFolder = sys::SpecialFolderPath(CSIDL_SENDTO);
  places.templatesFolder = sys::SpecialFolderPath(CSIDL_TEMPLATES);
  places.systemFolders = shared::QuerySystemFolders();
  return places;
}

// An empty result for folder lists and unknown numbers lets callers such as ClearHistoryList
// refuse them.
std::string HistoryPlaces::KeyPath(int list) const {
  ListPlace place = PlaceOf(list);
  return place.path.empty() ? std::string() : userBase + place.path;
}

// The recent list and every number from 11 up to kMenuExtList are judged, so only their rows can
// have state 0.
bool HasFaultyEntries(int list) { return list == kRecentList || (list >= 11 && list <= kMenuExtList); }

bool HasDetailList(int list) { return list == kOpenSaveList || list == kOpenWithList; }

// The unnamed value and "MRUList" give no row. The caption is the value's text (empty for other
// types), and subitem 0 is the value name that DeleteValue later uses. When judged, a row is fine
// if its command file exists or the file found is a directory, and the icon file is kNotJudged
// when nothing was found.
std::vector<HistoryRow> LoadRegistryValueList(HKEY root, std::string_view keyPath, bool judgeFiles,
                                              const shared::SystemFolders& folders) {
  std::vector<HistoryRow> rows;
  sys::RegistryKey key = sys::RegistryKey::Root(root).Open(keyPath);
  if (!key) return rows;
  // A key that cannot be listed gives the rows listed so far.
  (void)key.ForEachValue([&](const sys::RegistryEntry& entry) {
    if (entry.name.empty() || entry.name == "MRUList") return true;
    HistoryRow row{entry.IsText() ? entry.Text() : std::string(), {std::string(entry.name)}, -1, {}};
    if (judgeFiles) {
      std::string file;
      bool fine = shared::CommandFileExists(row.caption, folders, file) || sys::DirectoryExists(file);
      row.state = fine ? 1 : 0;
      row.iconFile = file.empty() ? std::string(shared::kNotJudged) : file;
    }
    rows.push_back(std::move(row));
    return true;
  });
  return rows;
}

// The list number is resolved once, and only the menu-extension list judges its subkeys' commands.
std::vector<HistoryRow> LoadHistoryList(int list, const HistoryPlaces& places) {
  ListPlace place = PlaceOf(list);
  const shared::SystemFolders& folders = places.systemFolders;
  switch (place.source) {
    case Source::kValues:
    case Source::kJudgedValues:
      return LoadRegistryValueList(places.userRoot, places.KeyPath(list), place.source == Source::kJudgedValues,
                                   folders);
    case Source::kKeys:
      return LoadRegistryKeyList(places.userRoot, places.KeyPath(list), list == kMenuExtList, folders);
    case Source::kRecent:
      return LoadRecentList(places.recentFolder, folders);
    case Source::kNetHood:
      return LoadNetHoodList(places.netHoodFolder);
    case Source::kSendTo:
      return LoadSendToList(places.sendToFolder);
    case Source::kShellNew:
      return LoadShellNewList(places);
    case Source::kNone:
      break;
  }
  return {};
}

// entry.caption is the subkey name from the key list. Open-save values are judged as files,
// open-with values are not, and other lists have no details.
std::vector<HistoryRow> LoadDetailList(int list, const HistoryRow& entry, const HistoryPlaces& places) {
  if (list == kOpenSaveList)
    return LoadRegistryValueList(places.userRoot, places.KeyPath(list) + "\\" + entry.caption, true,
                                 places.systemFolders);
  if (list == kOpenWithList)
    return LoadRegistryValueList(places.userRoot, places.KeyPath(list) + "\\" + entry.caption + "\\OpenWithList", false,
                                 places.systemFolders);
  return {};
}

// Links are removed without entering them, and subfolders are cleared recursively. Each file that
// stays is reported through failed. The result is whether the folder is gone afterwards, since the
// RemoveDirectoryW result is not used.
bool DeleteFolderTree(std::string_view folder, const DeleteFailure& failed) {
  DWORD attributes = Attributes(folder);
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (IsLink(attributes)) return RemoveLink(folder, attributes);
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  for (const sys::FolderEntry& entry : sys::ListFolder(folder, "*.*")) {
    std::string path = std::string(folder) + "\\" + entry.name;
    if (IsLink(entry.attributes)) {
      if (!RemoveLink(path, entry.attributes) && failed) failed(path);
    } else if (entry.isDirectory) {
      // Its files that stay are told through failed; the folder itself shows in this one's check below.
      (void)DeleteFolderTree(path, failed);
    } else {
      std::wstring wide = sys::Widen(path);
      // Setting only FILE_ATTRIBUTE_ARCHIVE clears read-only, hidden and system attributes, which
      // could otherwise keep DeleteFileW from deleting the file.
      if (entry.attributes != FILE_ATTRIBUTE_ARCHIVE) SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_ARCHIVE);
      if (!DeleteFileW(wide.c_str()) && failed) failed(path);
    }
  }
  RemoveDirectoryW(sys::Widen(folder).c_str());
  return !Exists(folder);
}

bool DeleteHistoryEntry(int list, const HistoryRow& row, const HistoryPlaces& places, const DeleteFailure& failed) {
  if (IsRegistryValueList(list)) return DeleteValue(places.userRoot, places.KeyPath(list), SubItem(row, 0));
  // Other lists need a caption, but a shell-new row's caption is a class description that can be
  // empty, so that list is exempt.
  if (row.caption.empty() && list != kShellNewList) return false;
  switch (list) {
    case kOpenSaveList:
    case kMenuExtList:
      return DeleteKeyTree(places.userRoot, places.KeyPath(list) + "\\" + row.caption);
    case kOpenWithList:
      // Only the trace of the Open With dialog; the extension's own choices stay.
      return DeleteKeyTree(places.userRoot, places.KeyPath(list) + "\\" + row.caption + "\\OpenWithList");
    case kShellNewList: {
      std::string path = SubItem(row, 0);
      // Deletes only a key path whose last part is "shellnew" in any case, so a wrong subitem
      // cannot remove a whole class key; shell-new keys live under classesRoot, not userRoot.
      return sys::LowerCase(sys::ExtractFileName(path)) == "shellnew" && DeleteKeyTree(places.classesRoot, path);
    }
    case kRecentList:
      return DeleteListedFile(SubItem(row, 0), places.recentFolder);
    case kSendToList:
      return DeleteListedFile(SubItem(row, 0), places.sendToFolder);
    case kNetHoodList:
      return DeleteListedFolder(SubItem(row, 0), places.netHoodFolder, failed);
    default:
      return false;
  }
}

// Every row is tried even after a failure, and the indices come back in row order for the caller
// to drop those rows.
std::vector<size_t> DeleteHistoryRows(int list, const std::vector<HistoryRow>& rows, const HistoryPlaces& places,
                                      const DeleteFailure& failed) {
  std::vector<size_t> deleted;
  for (size_t i = 0; i < rows.size(); ++i)
    if (DeleteHistoryEntry(list, rows[i], places, failed)) deleted.push_back(i);
  return deleted;
}

// Only rows judged faulty (state 0) of a list that judges are deleted, and failures are not
// reported per file here.
std::vector<size_t> RemoveWrongRows(int list, const std::vector<HistoryRow>& rows, const HistoryPlaces& places) {
  std::vector<size_t> deleted;
  if (!HasFaultyEntries(list)) return deleted;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].state == 0 && DeleteHistoryEntry(list, rows[i], places)) deleted.push_back(i);
  return deleted;
}

// The installed-programs list is left untouched yet reported as cleared. Folder lists and the
// shell-new list succeed only when every given row is deleted; the other registry lists delete
// their whole key, and an unknown number with an empty path fails.
bool ClearHistoryList(int list, const std::vector<HistoryRow>& rows, const HistoryPlaces& places,
                      const DeleteFailure& failed) {
  switch (list) {
    case kInstalledProgramsList:
      return true;
    case kOpenWithList: {
      // Each extension loses its Open With trace; FileExts and the extensions' keys stay.
      bool all = true;
      sys::RegistryKey fileExts = sys::RegistryKey::Root(places.userRoot).Open(places.KeyPath(list));
      // The call comes before "&& all", so every extension is tried even after one fails.
      for (const std::string& extension : fileExts.SubKeyNames())
        all = DeleteKeyTree(places.userRoot, places.KeyPath(list) + "\\" + extension + "\\OpenWithList") && all;
      return all;
    }
    case kShellNewList:
    case kRecentList:
    case kSendToList:
    case kNetHoodList:
      return DeleteHistoryRows(list, rows, places, failed).size() == rows.size();
    default: {
      std::string path = places.KeyPath(list);
      return !path.empty() && DeleteKeyTree(places.userRoot, path);
    }
  }
}

}  // namespace cleanmanager
