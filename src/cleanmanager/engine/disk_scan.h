// The junk-file search: the fixed drives, and the walk that finds files by mask, files of zero length
// and shortcuts whose target is missing, honouring folder and file exceptions. The walk is window-free:
// JunkScanner walks on the calling thread, JunkSearch (junk_tasks.h) runs it on a worker thread.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "cleanmanager/engine/settings.h"
#include "shared/path_checks.h"
#include "sys/exact_file.h"
#include "sys/wildcard.h"

namespace sys {
class WalkEntry;
}

namespace cleanmanager {

struct FixedDrive {
  char letter = 0;  // upper case
  std::string label;
  uint64_t totalBytes = 0;
  uint64_t freeBytes = 0;
  uint64_t UsedKB() const { return totalBytes >= freeBytes ? (totalBytes - freeBytes) / 1024 : 0; }
};
// The fixed drives A to Z with their label and sizes; a failed volume query leaves the label empty.
std::vector<FixedDrive> QueryFixedDrives();
// The roots ("C:\") of the fixed drives A to Z.
std::vector<std::string> ListFixedDrives();

// A byte count in megabytes with two decimals and a point: "3.45".
std::string MbText(uint64_t bytes);

enum class JunkKind { kMask, kZeroLength, kDeadShortcut };

struct JunkFinding {
  std::string path;
  JunkKind kind = JunkKind::kMask;
  std::string mask;  // the mask that matched, as the list has it (kMask only)
  uint64_t size = 0;
  std::string iconName;  // the file whose type gives the row's icon: the file, or a shortcut's target
  // What the listing showed, for the check at removal; the name is path's last nameLength bytes (a name
  // made on a Unix host can hold a backslash).
  size_t nameLength = 0;
  DWORD attributes = 0;
  uint64_t fileSize = 0;  // size is 0 for a zero-length finding's row, this is the file's own
  FILETIME lastWrite{};
  DWORD volume = 0;  // the identity the listing gave: the volume's serial number, the file's and its folder's ids
  uint64_t fileId = 0;
  uint64_t folderId = 0;
  sys::FileRecord Record() const {
    size_t folder = path.size() - nameLength;
    return {path.substr(0, folder), path.substr(folder), attributes, fileSize, lastWrite, volume, fileId, folderId};
  }
};

struct JunkScanOptions {
  bool byMask = true;                         // files whose name matches a mask
  bool zeroLength = false;                    // files of zero length
  bool deadShortcuts = true;                  // shortcuts whose target is missing
  bool shortcutsOnlyInProfiles = true;        // judge shortcuts only below profilesRoot
  bool skipReadOnlySystem = false;            // leave read-only and system files alone
  std::vector<std::string> masks;             // the checked masks, in list order
  std::vector<std::string> folderExceptions;  // the checked rows' texts
  std::vector<std::string> fileExceptions;
  std::string profilesRoot;  // empty: there is no profiles folder

  // Only shortcuts in the profiles folder are wanted: the search walks profilesRoot instead of the drives.
  bool OnlyProfileShortcuts() const { return shortcutsOnlyInProfiles && deadShortcuts && !zeroLength && !byMask; }
};

// What the disk page's options ask of a search.
JunkScanOptions ScanOptionsOf(const DiskOptions& disk, std::string profilesRoot);

// How shortcut files are judged (the shell's link object and the command checks).
struct ShortcutJudge {
  std::function<bool(const std::string& shortcutFile)> targetExists;
  // The file whose icon a broken shortcut's row shows (the file its target names).
  std::function<std::string(const std::string& shortcutFile)> iconFile;
};

// Shortcuts judged by the shared path checks: ShortcutTargetExists, and the icon of the file that
// ExtractCommandFile finds in the resolved target.
ShortcutJudge SystemShortcutJudge(shared::SystemFolders folders);

// Texts of which any one occurring in a lower-cased path excludes it; empty texts exclude nothing.
class ExclusionList {
 public:
  ExclusionList() = default;
  explicit ExclusionList(const std::vector<std::string>& texts);
  bool Excludes(std::wstring_view lowerPath) const { return all_.EndsFrom(texts_, lowerPath, 0); }
  bool Empty() const { return texts_.empty(); }

  // For many entries of one folder: SetFolder once with the folder's lower-cased path (with its
  // trailing "\"), then ExcludesName for each lower-cased name (never holding a "\"): whether
  // folder + name is excluded. Per name only what can end in it is looked at; the folders of a walk
  // come in depth-first order, and a folder's own state is worked out from its parent's.
  // unchanged: how many leading characters are known to be those of the folder set last.
  void SetFolder(std::wstring_view lowerFolder, size_t unchanged = 0);
  bool ExcludesName(std::wstring_view lowerName) const;

 private:
  // Texts by how they end: a bit per pair of last two characters when both are ASCII and the texts
  // by their last character; the rest (one character, or past ASCII) apart.
  class EndIndex {
   public:
    void Add(const std::wstring& text, uint32_t index);
    // Whether one of the texts occurs in path ending at from or after.
    bool EndsFrom(const std::vector<std::wstring>& texts, std::wstring_view path, size_t from) const;

   private:
    std::array<uint64_t, 128 * 128 / 64> pairs_{};
    std::array<std::vector<uint32_t>, 128> byLast_;
    std::vector<uint32_t> others_;
    size_t shortest_ = SIZE_MAX;
  };
  struct Level {
    size_t length;  // of folder_
    bool excluded;
  };

  std::vector<std::wstring> texts_;
  EndIndex all_;
  EndIndex inName_;  // the texts without a "\": in a name they lie inside it
  // Texts with a "\": ending in the name, their last "\" is the folder's last one, so a folder whose
  // path ends with what comes up to it leaves the rest as a start of the name that excludes.
  std::vector<uint32_t> crossing_;
  std::vector<std::wstring_view> namePrefixes_;
  std::wstring folder_;
  std::vector<Level> levels_;  // the folders leading to folder_ that SetFolder met, outermost first
  bool folderExcluded_ = false;
  // A folder not ending with "\" (a walk root given as "c:/x/"): every name is looked up in the path.
  bool wholePath_ = false;
  mutable std::wstring path_;
};

// What the walking thread and the window thread share: requests one way, progress the other.
class ScanControl {
 public:
  void RequestStop() { stopped_.store(true); }
  void SetPaused(bool paused) { paused_.store(paused); }
  bool StopRequested() const { return stopped_.load(std::memory_order_relaxed); }
  bool Paused() const { return paused_.load(std::memory_order_relaxed); }
  void Reset(int64_t totalKB);
  // A total measured once the walk is under way; requests stay as they are.
  void SetTotal(int64_t totalKB) {
    totalKB_.store(totalKB);
    remainingKB_.store(totalKB);
  }

  int64_t TotalKB() const { return totalKB_.load(std::memory_order_relaxed); }
  int64_t RemainingKB() const { return remainingKB_.load(std::memory_order_relaxed); }
  void Walked(int64_t kb) { remainingKB_.fetch_sub(kb, std::memory_order_relaxed); }
  // Position on a bar of max steps: walked share of the total, rounded; 0 while the total is 0.
  int Position(int max) const;

  std::string CurrentFolder() const;
  void SetCurrentFolder(std::wstring_view folder);

 private:
  std::atomic<bool> stopped_{false};
  std::atomic<bool> paused_{false};
  std::atomic<int64_t> totalKB_{0};
  std::atomic<int64_t> remainingKB_{0};
  mutable std::mutex folderLock_;
  std::wstring folder_;
};

class JunkScanner {
 public:
  using Sink = std::function<void(JunkFinding&&)>;
  // While paused, the walk waits between entries until the pause ends or a stop is requested.
  JunkScanner(const JunkScanOptions& options, ShortcutJudge judge, ScanControl& control);

  // Walks a folder tree; every finding goes to sink. checkpoint runs as the walk reaches the entries
  // of another folder and as it begins to wait while paused. An empty folder is walked as nothing (it
  // would be the current folder). Folder links are never entered. False when stopped.
  bool Scan(std::string_view folder, const Sink& sink, const std::function<void()>& checkpoint = {});

 private:
  bool VisitFile(const sys::WalkEntry& entry, const Sink& sink);
  std::string PathOf(const sys::WalkEntry& entry);

  const JunkScanOptions& options_;
  ShortcutJudge judge_;
  ScanControl& control_;
  sys::MaskSet masks_;
  ExclusionList folderExceptions_, fileExceptions_;
  std::wstring profilesRootUpper_;
  std::wstring lowerFolder_;    // the walked folder lower-cased, once per folder
  std::wstring lowerFolderOf_;  // the folder it was made from
  std::wstring lowerPart_;
  std::string narrowFolder_;  // the walked folder as UTF-8, when a file of it is found
  bool folderNarrowed_ = false;
  std::string narrowName_;  // the last name PathOf converted
  std::wstring upperPath_;
};

}  // namespace cleanmanager
