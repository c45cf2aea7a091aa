/*
 * Finds junk files and reports fixed drives. QueryFixedDrives and ListFixedDrives share one drive
 * enumeration, MbText formats sizes, and ScanOptionsOf and SystemShortcutJudge prepare what a
 * JunkScanner needs. JunkScanner::Scan walks a tree depth-first. On each change of folder it
 * lower-cases only the new tail of the path, passes it to both ExclusionList objects through
 * SetFolder, and publishes the folder to the shared ScanControl. Subfolders are then skipped or
 * entered by the folder exceptions, and files go to VisitFile, which sends at most one finding per
 * file to the sink. Progress is counted in kilobytes subtracted from ScanControl's remaining total
 * once per folder.
 */
#include "cleanmanager/engine/disk_scan.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "cleanmanager/engine/temp_folders.h"
#include "sys/folder_walker.h"
#include "sys/text.h"

namespace cleanmanager {
namespace {

// The roots "X:\\" of the fixed drives A to Z, in letter order.
template <class Visit>
void ForEachFixedRoot(Visit visit) {
  // Bit i of the mask is set when drive letter 'A' + i exists, so GetDriveTypeW is only asked
  // about letters that are present.
  DWORD mask = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    // A null-terminated root such as "C:\", rebuilt for each letter, so the callback gets a ready
    // string.
    wchar_t root[] = {static_cast<wchar_t>(L'A' + i), L':', L'\\', 0};
    if ((mask & (1u << i)) && GetDriveTypeW(root) == DRIVE_FIXED) visit(root);
  }
}

void UpperCaseInPlace(std::wstring& text) {
  if (!text.empty()) CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
}

// Compares with a lower-case ".lnk", so the caller must pass an already lower-cased name; names
// shorter than four characters never match.
bool EndsWithLnk(std::wstring_view lowerName) {
  return lowerName.size() >= 4 && lowerName.substr(lowerName.size() - 4) == L".lnk";
}

}  // namespace

// A failed GetVolumeInformationW leaves the label empty, and a failed GetDiskFreeSpaceExW leaves
// both sizes at 0; the drive is listed either way.
std::vector<FixedDrive> QueryFixedDrives() {
  std::vector<FixedDrive> drives;
  ForEachFixedRoot([&](const wchar_t* root) {
    FixedDrive drive;
    // root[0] is 'A' + i, plain ASCII, so narrowing it to char keeps the upper-case letter.
    drive.letter = static_cast<char>(root[0]);
    wchar_t label[256] = {};
    if (GetVolumeInformationW(root, label, 256, nullptr, nullptr, nullptr, nullptr, 0))
      drive.label = sys::Narrow(label);
    ULARGE_INTEGER available{}, total{}, free{};
    if (GetDiskFreeSpaceExW(root, &available, &total, &free)) {
      drive.totalBytes = total.QuadPart;
      // The disk's whole free space is stored, not the caller's available quota, which goes
      // unused.
      drive.freeBytes = free.QuadPart;
    }
    drives.push_back(std::move(drive));
  });
  return drives;
}

std::vector<std::string> ListFixedDrives() {
  std::vector<std::string> roots;
  ForEachFixedRoot([&](const wchar_t* root) { roots.push_back(sys::Narrow(root)); });
  return roots;
}

// Adding 524288, half of 1048576, before the integer division rounds half up; the integer path is
// taken only while bytes * 100 + 524288 cannot wrap, and larger counts divide a double by
// 10485.76, the bytes in a hundredth. Example: 3617587 gives (361758700 + 524288) / 1048576 = 345.
std::string MbText(uint64_t bytes) {
  // Hundredths of a megabyte, rounded half up as the two-decimal format does.
  uint64_t hundredths = bytes <= (UINT64_MAX - 524288) / 100
                            ? (bytes * 100 + 524288) / 1048576
                            : static_cast<uint64_t>(static_cast<double>(bytes) / 10485.76 + 0.5);
  // Integer part and a two-digit remainder: 345 hundredths print as "3" and "45", that is "3.45",
  // with no locale involved.
  char text[40];
  std::snprintf(text, sizeof text, "%llu.%02llu", static_cast<unsigned long long>(hundredths / 100),
                static_cast<unsigned long long>(hundredths % 100));
  return text;
}

// The flags are copied one for one, and the three lists are reduced by CheckedTexts. profilesRoot
// is moved in, and an empty one later stops every shortcut check limited to profiles.
JunkScanOptions ScanOptionsOf(const DiskOptions& disk, std::string profilesRoot) {
  JunkScanOptions scan;
  scan.byMask = disk.scanByMask;
  scan.zeroLength = disk.zeroLength;
  scan.deadShortcuts = disk.deadShortcuts;
  scan.shortcutsOnlyInProfiles = disk.shortcutsOnlyInProfiles;
  scan.skipReadOnlySystem = disk.skipReadOnlySystem;
  scan.masks = CheckedTexts(disk.masks);
  scan.folderExceptions = CheckedTexts(disk.folderExceptions);
  scan.fileExceptions = CheckedTexts(disk.fileExceptions);
  scan.profilesRoot = std::move(profilesRoot);
  return scan;
}

// Each lambda captures its own copy of folders, so the judge stays usable after the caller's value
// is gone; iconFile resolves the shortcut first, then takes the command file from its target.
ShortcutJudge SystemShortcutJudge(shared::SystemFolders folders) {
  ShortcutJudge judge;
  judge.targetExists = [folders](const std::string& file) { return shared::ShortcutTargetExists(file, folders); };
  judge.iconFile = [folders](const std::string& file) {
    return shared::ExtractCommandFile(shared::ResolveShortcut(file), folders);
  };
  return judge;
}

// Precondition: text is not empty, since text[length - 1] is read; the ExclusionList constructor
// skips empty texts. Example "ab": key = 97 * 128 + 98 = 12514, which sets bit 34 of pairs_[195].
// Texts of one character, or with a non-ASCII last pair, go to others_ and are later searched with
// find.
void ExclusionList::EndIndex::Add(const std::wstring& text, uint32_t index) {
  size_t length = text.size();
  shortest_ = std::min(shortest_, length);
  wchar_t last = text[length - 1], before = length >= 2 ? text[length - 2] : 0;
  if (length >= 2 && last < 128 && before < 128) {
    unsigned key = static_cast<unsigned>(before) * 128 + last;
    pairs_[key >> 6] |= uint64_t{1} << (key & 63);
    byLast_[last].push_back(index);
  } else {
    others_.push_back(index);
  }
}

// Returns whether any text occurs in path ending at an index of from or later. Each end position
// is first filtered by the pair bit, and only on a hit are the texts with that last character
// compared in full; a bit hit from a different pair is rejected by that compare. Starting at
// shortest_ - 1 skips ends no text can reach, and a minimum of 1 keeps end - 1 in range. With no
// texts, shortest_ is SIZE_MAX and the first test returns false.
bool ExclusionList::EndIndex::EndsFrom(const std::vector<std::wstring>& texts, std::wstring_view path,
                                       size_t from) const {
  if (path.size() < shortest_) return false;
  for (size_t end = std::max({from, shortest_ - 1, size_t{1}}); end < path.size(); ++end) {
    wchar_t last = path[end], before = path[end - 1];
    if (last >= 128 || before >= 128) continue;
    unsigned key = static_cast<unsigned>(before) * 128 + last;
    if (!((pairs_[key >> 6] >> (key & 63)) & 1)) continue;
    for (uint32_t index : byLast_[last]) {
      const std::wstring& text = texts[index];
      if (text.size() <= end + 1 && path.substr(end + 1 - text.size(), text.size()) == text) return true;
    }
  }
  for (uint32_t index : others_) {
    const std::wstring& text = texts[index];
    // An occurrence found at start or later ends at from or later: it ends at from + 1 - size +
    // size - 1 = from, clamped to 0 when the text is longer.
    size_t start = from + 1 >= text.size() ? from + 1 - text.size() : 0;
    if (path.find(text, start) != std::wstring_view::npos) return true;
  }
  return false;
}

// Indices count only the texts kept, so empty inputs shift later indices. Every text goes to all_;
// texts with a "\" go to crossing_, and the rest go to inName_, which matches them inside a bare
// name.
ExclusionList::ExclusionList(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    if (text.empty()) continue;
    std::wstring wide = sys::Widen(text);
    sys::LowerCaseInPlace(wide);
    uint32_t index = static_cast<uint32_t>(texts_.size());
    all_.Add(wide, index);
    if (wide.find(L'\\') != std::wstring::npos)
      crossing_.push_back(index);
    else
      inName_.Add(wide, index);
    texts_.push_back(std::move(wide));
  }
}

// Example: going from "c:\a\" to "c:\a\b\" keeps the level of length 5 and pushes one for length
// 8, which checks ends 5 to 7 only. Going back to "c:\a\" pops the deeper level and reuses the
// kept state without searching again.
void ExclusionList::SetFolder(std::wstring_view lowerFolder, size_t unchanged) {
  // Keep the states of the folders that still lead to this one; work out the rest from them.
  size_t limit = std::min(folder_.size(), lowerFolder.size());
  // unchanged lets the caller vouch for a prefix, so only the characters after it are compared.
  size_t common = std::min(unchanged, limit);
  while (common < limit && folder_[common] == lowerFolder[common]) ++common;
  while (!levels_.empty() && levels_.back().length > common) levels_.pop_back();
  folder_.resize(common);
  folder_.append(lowerFolder.substr(common));
  if (levels_.empty() || levels_.back().length < folder_.size()) {
    bool excluded = !levels_.empty() && levels_.back().excluded;
    // A text not yet found ends past the parent's path.
    if (!excluded) excluded = all_.EndsFrom(texts_, folder_, levels_.empty() ? 0 : levels_.back().length);
    levels_.push_back({folder_.size(), excluded});
  }
  folderExcluded_ = levels_.back().excluded;
  // A text with a "\" that ends within the folder itself was already seen by the level check.
  // Texts that end in "\" therefore yield no name prefix.
  wholePath_ = !folder_.empty() && folder_.back() != L'\\';
  namePrefixes_.clear();
  if (folderExcluded_ || wholePath_) return;
  // Example: the text "temp\~" with folder "c:\x\temp\" has the head "temp\", which the folder
  // ends with, so a name starting with "~" is excluded. The prefixes are views into texts_, which
  // only the constructor fills.
  for (uint32_t index : crossing_) {
    std::wstring_view text = texts_[index];
    size_t slash = text.rfind(L'\\');
    std::wstring_view head = text.substr(0, slash + 1);
    if (slash + 1 < text.size() && folder_.size() >= head.size() &&
        std::wstring_view(folder_).substr(folder_.size() - head.size()) == head)
      namePrefixes_.push_back(text.substr(slash + 1));
  }
}

// A text without "\" cannot span the folder's final "\" and the name, and one with "\" that ends
// in the name is covered by the prefixes, so the name alone is searched. path_ is a reused buffer,
// which is why it is mutable in this const method.
bool ExclusionList::ExcludesName(std::wstring_view lowerName) const {
  if (texts_.empty()) return false;
  if (folderExcluded_) return true;
  if (wholePath_) {
    path_.assign(folder_).append(lowerName);
    return Excludes(path_);
  }
  for (std::wstring_view prefix : namePrefixes_)
    if (lowerName.substr(0, prefix.size()) == prefix) return true;
  return inName_.EndsFrom(texts_, lowerName, 0);
}

// Clears both requests, sets total and remaining to the same value, and empties the shown folder,
// ready for a new walk.
void ScanControl::Reset(int64_t totalKB) {
  stopped_.store(false);
  paused_.store(false);
  totalKB_.store(totalKB);
  remainingKB_.store(totalKB);
  SetCurrentFolder({});
}

// Example: total 1000, remaining 250 and max 100 give 75. A share of exactly one half rounds to
// the even step, so total 8, remaining 7 and max 4 give 0.
int ScanControl::Position(int max) const {
  int64_t total = TotalKB();
  if (total <= 0) return 0;
  double share = static_cast<double>(total - RemainingKB()) * max / static_cast<double>(total);
  return static_cast<int>(sys::RoundHalfEven(share));
}

// The lock is needed because the walking thread writes folder_ while the window thread reads it.
std::string ScanControl::CurrentFolder() const {
  std::lock_guard<std::mutex> hold(folderLock_);
  return sys::Narrow(folder_);
}

void ScanControl::SetCurrentFolder(std::wstring_view folder) {
  std::lock_guard<std::mutex> hold(folderLock_);
  folder_.assign(folder);
}

// options_ is kept by reference, so the options must outlive the scanner. The mask set and both
// exclusion lists are built once here, and the profiles root is upper-cased once for
// case-insensitive containment tests.
JunkScanner::JunkScanner(const JunkScanOptions& options, ShortcutJudge judge, ScanControl& control)
    : options_(options),
      judge_(std::move(judge)),
      control_(control),
      masks_(options.masks),
      folderExceptions_(options.folderExceptions),
      fileExceptions_(options.fileExceptions) {
  profilesRootUpper_ = sys::Widen(options.profilesRoot);
  UpperCaseInPlace(profilesRootUpper_);
}

// An empty folder is not walked and reports only whether a stop was asked. lastFolderSize starts
// at SIZE_MAX so the first entry sets up the folder state, and descended forces it again after
// entering a subfolder, whose path can have the same length as a sibling's.
bool JunkScanner::Scan(std::string_view folder, const Sink& sink, const std::function<void()>& checkpoint) {
  if (folder.empty()) return !control_.StopRequested();
  sys::FolderWalker walker;
  bool descended = true;
  size_t lastFolderSize = SIZE_MAX;
  // Kilobytes walked since the last report: the shared counter is updated once per folder.
  int64_t walkedKB = 0;
  auto report = [&] {
    if (walkedKB != 0) control_.Walked(walkedKB);
    walkedKB = 0;
  };
  bool finished = walker.Walk(folder, [&](const sys::WalkEntry& entry) {
    if (descended || entry.Folder().size() != lastFolderSize) {
      report();
      // The walk goes depth-first: the folder is the last one's parent or child, so only the part of
      // a child is lower-cased anew.
      std::wstring_view folderPath = entry.Folder();
      // lowerFolderOf_ holds the original-case text behind lowerFolder_. If its first kept
      // characters differ from the new path, nothing is reused. Example: going back from "C:\A\B\"
      // to "C:\A\" keeps 5 characters and appends none, and that 5 is passed to SetFolder as
      // unchanged.
      size_t kept = std::min(lowerFolder_.size(), folderPath.size());
      if (std::wstring_view(lowerFolderOf_).substr(0, kept) != folderPath.substr(0, kept)) kept = 0;
      lowerFolder_.resize(kept);
      lowerFolderOf_.resize(kept);
      if (kept < folderPath.size()) {
        lowerPart_.assign(folderPath.substr(kept));
        sys::LowerCaseInPlace(lowerPart_);
        lowerFolder_.append(lowerPart_);
        lowerFolderOf_.append(folderPath.substr(kept));
      }
      lastFolderSize = entry.Folder().size();
      descended = false;
      folderExceptions_.SetFolder(lowerFolder_, kept);
      fileExceptions_.SetFolder(lowerFolder_, kept);
      // PathOf converts the new folder to UTF-8 lazily, only when a file of it becomes a finding.
      folderNarrowed_ = false;
      control_.SetCurrentFolder(entry.Folder());
      if (checkpoint) checkpoint();
    }
    sys::WalkStep step = sys::WalkStep::kContinue;
    if (entry.IsFolder()) {
      if (entry.IsReparsePoint()) {
        step = sys::WalkStep::kSkip;  // a link leads out of the tree: neither entered nor measured
      } else if (folderExceptions_.ExcludesName(entry.LowerName())) {
        step = sys::WalkStep::kSkip;
        // The excluded folder is not entered, but its size is still counted so the bar can reach
        // the total; GetFolderSize is told to stop measuring once a stop is requested.
        uint64_t size = GetFolderSize(entry.FullPath(), [this] { return !control_.StopRequested(); });
        walkedKB += static_cast<int64_t>(size / 1024);
      } else {
        // The walker enters this folder next, so the following entry must rebuild the folder
        // state.
        descended = true;
      }
    } else {
      VisitFile(entry, sink);
      walkedKB += static_cast<int64_t>(entry.Size() / 1024);
    }
    // Progress and the checkpoint run before waiting, so the window shows where the walk paused. A
    // stop request ends the wait, polled every 10 ms.
    if (control_.Paused()) {
      report();
      if (checkpoint) checkpoint();
      while (control_.Paused() && !control_.StopRequested()) Sleep(10);
    }
    return control_.StopRequested() ? sys::WalkStep::kStop : step;
  });
  report();
  // True only when the walker ran to its end and no stop came during the last entry.
  return finished && !control_.StopRequested();
}

// The entry's path as UTF-8: the folder part is converted once per folder.
std::string JunkScanner::PathOf(const sys::WalkEntry& entry) {
  if (!folderNarrowed_) {
    sys::NarrowTo(entry.Folder(), narrowFolder_);
    folderNarrowed_ = true;
  }
  // narrowName_ keeps this name after the call, and VisitFile reads it for the row's icon name and
  // nameLength.
  sys::NarrowTo(entry.Name(), narrowName_);
  std::string path;
  path.reserve(narrowFolder_.size() + narrowName_.size());
  path.append(narrowFolder_).append(narrowName_);
  return path;
}

bool JunkScanner::VisitFile(const sys::WalkEntry& entry, const Sink& sink) {
  // A file link is no junk of this tree: what it leads to lies elsewhere. (Wine shows a host's symbolic
  // link as its target; the removal's check tells it.)
  if (entry.IsReparsePoint()) return false;
  // Exceptions and the read-only or system filter run before any kind is tried, so an excluded
  // file produces no finding at all.
  if (!fileExceptions_.Empty() && fileExceptions_.ExcludesName(entry.LowerName())) return false;
  if (options_.skipReadOnlySystem && (entry.Attributes() & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM)))
    return false;
  // Attributes, size, time and ids are filled for every kind, since they are what the removal
  // compares with the listing.
  JunkFinding finding;
  finding.attributes = entry.Attributes();
  finding.fileSize = entry.Size();
  finding.lastWrite = entry.LastWriteTime();
  finding.fileId = entry.FileId();
  finding.folderId = entry.FolderId();
  finding.volume = entry.VolumeSerial();  // asked once a walk
  // The order of the three checks decides the kind: a mask match wins over zero length, which wins
  // over a dead shortcut. Each match sends exactly one finding and returns true.
  if (options_.byMask) {
    int mask = masks_.Match(entry.LowerName());
    if (mask >= 0) {
      finding.kind = JunkKind::kMask;
      finding.mask = options_.masks[static_cast<size_t>(mask)];
      finding.size = entry.Size();
      finding.path = PathOf(entry);
      finding.iconName = narrowName_;
      finding.nameLength = narrowName_.size();
      sink(std::move(finding));
      return true;
    }
  }
  // size stays 0 for this kind, and the file's own size is kept in fileSize.
  if (options_.zeroLength && entry.Size() == 0) {
    finding.kind = JunkKind::kZeroLength;
    finding.path = PathOf(entry);
    finding.iconName = narrowName_;
    finding.nameLength = narrowName_.size();
    sink(std::move(finding));
    return true;
  }
  if (options_.deadShortcuts && EndsWithLnk(entry.LowerName())) {
    // The profiles root must appear anywhere in the upper-cased full path, not only at its start;
    // with no profiles root, no shortcut is judged.
    if (options_.shortcutsOnlyInProfiles) {
      if (profilesRootUpper_.empty()) return false;
      upperPath_.assign(entry.Folder()).append(entry.Name());
      UpperCaseInPlace(upperPath_);
      if (upperPath_.find(profilesRootUpper_) == std::wstring::npos) return false;
    }
    std::string path = PathOf(entry);
    // Without a targetExists judge, no shortcut counts as dead.
    if (!judge_.targetExists || judge_.targetExists(path)) return false;
    finding.kind = JunkKind::kDeadShortcut;
    finding.size = entry.Size();
    finding.nameLength = narrowName_.size();
    finding.iconName = judge_.iconFile ? judge_.iconFile(path) : std::string();
    // path is moved only after iconFile has used it.
    finding.path = std::move(path);
    sink(std::move(finding));
    return true;
  }
  return false;
}

}  // namespace cleanmanager
