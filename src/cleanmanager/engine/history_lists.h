// The eighteen history lists: where each lives, its entries, and deleting selected entries,
// clearing a list and removing the entries whose file is missing. Every walk works on a snapshot
// of the rows taken before it starts, so rows changed by pumped messages cannot move it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/path_checks.h"

namespace cleanmanager {

inline constexpr int kHistoryListCount = 18;
inline constexpr int kInstalledProgramsList = 0;
inline constexpr int kOpenSaveList = 5;
inline constexpr int kOpenWithList = 6;
inline constexpr int kRecentList = 7;
inline constexpr int kNetHoodList = 8;
inline constexpr int kSendToList = 9;
inline constexpr int kShellNewList = 16;
inline constexpr int kMenuExtList = 17;

// Where the lists are read and deleted; a test points them at keys and folders of its own.
struct HistoryPlaces {
  HKEY userRoot = HKEY_CURRENT_USER;
  std::string userBase;  // prepended to every list's key path
  HKEY classesRoot = HKEY_CLASSES_ROOT;
  std::string classesBase;  // the key whose subkeys are the file types ("" the root itself)
  std::string recentFolder, netHoodFolder, sendToFolder, templatesFolder;  // without trailing "\"
  shared::SystemFolders systemFolders;

  // The system's own places.
  static HistoryPlaces System();
  // The "\"-rooted key path of a registry list below userRoot; empty for the others.
  std::string KeyPath(int list) const;
};

// One row of an entry list: as the list view shows it.
struct HistoryRow {
  std::string caption;
  std::vector<std::string> subItems;
  int state = -1;        // 0 faulty, 1 fine, -1 not judged
  std::string iconFile;  // the file whose type's icon the row shows; empty: no icon
};

// Lists 7 and 11 to 17 can lose their faulty entries.
bool HasFaultyEntries(int list);
// Lists 5 and 6 show the values of the chosen entry's key below the entries.
bool HasDetailList(int list);

// The entries of a list (not list 0, which has a panel of its own); empty for a list that is absent.
std::vector<HistoryRow> LoadHistoryList(int list, const HistoryPlaces& places);
// The values of the chosen entry's key, for lists 5 and 6.
std::vector<HistoryRow> LoadDetailList(int list, const HistoryRow& entry, const HistoryPlaces& places);

std::vector<HistoryRow> LoadRegistryValueList(HKEY root, std::string_view keyPath, bool judgeFiles,
                                              const shared::SystemFolders& folders);

// Called with the path of a file inside a folder tree that could not be deleted.
using DeleteFailure = std::function<void(const std::string& path)>;
// Deletes a folder with everything inside; links (reparse points) inside are removed, never followed.
// True only when the folder is gone.
[[nodiscard]] bool DeleteFolderTree(std::string_view folder, const DeleteFailure& failed = {});

// Deletes what one row stands for; true when it is gone.
[[nodiscard]] bool DeleteHistoryEntry(int list, const HistoryRow& row, const HistoryPlaces& places,
                                      const DeleteFailure& failed = {});
// Deletes the given rows' items; the indexes (into rows) of those deleted, in order.
[[nodiscard]] std::vector<size_t> DeleteHistoryRows(int list, const std::vector<HistoryRow>& rows,
                                                    const HistoryPlaces& places, const DeleteFailure& failed = {});
// Deletes the items of the faulty rows (lists 7 and 11 to 17); the indexes of those deleted.
[[nodiscard]] std::vector<size_t> RemoveWrongRows(int list, const std::vector<HistoryRow>& rows,
                                                  const HistoryPlaces& places);
// Clears a whole list (its rows as loaded); false when anything could not be deleted.
[[nodiscard]] bool ClearHistoryList(int list, const std::vector<HistoryRow>& rows, const HistoryPlaces& places,
                                    const DeleteFailure& failed = {});

}  // namespace cleanmanager
