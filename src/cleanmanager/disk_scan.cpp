/*
 * Finds the fixed drives and reports their labels and sizes, formats byte counts as megabytes, and
 * walks folders looking for junk files. JunkScanner::Scan drives a sys::FolderWalker. For each
 * entry it keeps the lower-cased folder and two ExclusionLists in step with the current folder,
 * and it skips linked or excluded folders. Files go to VisitFile, which sends at most one
 * JunkFinding per file to the sink. ScanControl is shared with the caller: the scan reports walked
 * kilobytes and the current folder to it, and polls it for pause and stop.
 */
#include "cleanmanager/disk_scan.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "cleanmanager/temp_folders.h"
#include "sys/folder_walker.h"
#include "sys/text.h"

namespace cleanmanager {
namespace {

// The roots "X:\\" of the fixed drives A to Z, in letter order.
template <class Visit>
void ForEachFixedRoot(Visit visit) {
  // GetLogicalDrives sets bit i for drive letter 'A' + i, so bit 2 stands for C:.
  DWORD mask = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    wchar_t root[] = {static_cast<wchar_t>(L'A' + i), L':', L'\\', 0};
    if ((mask & (1u << i)) && GetDriveTypeW(root) == DRIVE_FIXED) visit(root);
  }
}

void UpperCaseInPlace(std::wstring& text) {
  if (!text.empty()) CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
}

// Expects an already lower-cased name, so ".LNK" matches only after lowering. Names shorter than
// four characters never match.
bool EndsWithLnk(std::wstring_view lowerName) {
  return lowerName.size() >= 4 && lowerName.substr(lowerName.size() - 4) == L".lnk";
}

}  // namespace

std::vector<FixedDrive> QueryFixedDrives() {
  std::vector<FixedDrive> drives;
  ForEachFixedRoot([&](const wchar_t* root) {
    FixedDrive drive;
    drive.letter = static_cast<char>(root[0]);
    wchar_t label[256] = {};
    // A failed volume query leaves the label empty, and a failed free-space query leaves both
    // sizes at their defaults; the drive is still listed. freeBytes takes the volume's total free
    // bytes rather than the caller's available bytes.
    if (GetVolumeInformationW(root, label, 256, nullptr, nullptr, nullptr, nullptr, 0)) drive.label = sys::Narrow(label);
    ULARGE_INTEGER available{}, total{}, free{};
    if (GetDiskFreeSpaceExW(root, &available, &total, &free)) {
      drive.totalBytes = total.QuadPart;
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

// Adding 524288, which is half of 1048576, before the division rounds the result. For example,
// 1572864 bytes gives (157286400 + 524288) / 1048576 = 150, printed as "1.50". Counts too large
// for bytes * 100 + 524288 to fit in 64 bits take the double path instead.
std::string MbText(uint64_t bytes) {
  // Hundredths of a megabyte, rounded half up as the two-decimal format does.
  uint64_t hundredths = bytes <= (UINT64_MAX - 524288) / 100
                            ? (bytes * 100 + 524288) / 1048576
                            : static_cast<uint64_t>(static_cast<double>(bytes) / 10485.76 + 0.5);
  char text[40];
  std::snprintf(text, sizeof text, "%llu.%02llu", static_cast<unsigned long long>(hundredths / 100),
                static_cast<unsigned long long>(hundredths % 100));
  return text;
}

ShortcutJudge SystemShortcutJudge(shared::SystemFolders folders) {
  ShortcutJudge judge;
  // Each lambda holds its own copy of folders, so the judge does not depend on the argument
  // staying alive.
  judge.targetExists = [folders](const std::string& file) { return shared::ShortcutTargetExists(file, folders); };
  judge.iconFile = [folders](const std::string& file) {
    return shared::ExtractCommandFile(shared::ResolveShortcut(file), folders);
  };
  return judge;
}

ExclusionList::ExclusionList(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    if (text.empty()) continue;
    std::wstring wide = sys::Widen(text);
    sys::LowerCaseInPlace(wide);
    // Texts are bucketed by their last lower-cased character, ASCII ones in byLast_[c] and others
    // in otherLast_. This lets ExcludesEntry try only texts ending in the character at hand.
    // Dropping empty texts keeps back() valid.
    uint32_t index = static_cast<uint32_t>(texts_.size());
    if (wide.back() < 128)
      byLast_[wide.back()].push_back(index);
    else
      otherLast_.push_back(index);
    texts_.push_back(std::move(wide));
  }
}

bool ExclusionList::Excludes(std::wstring_view lowerPath) const {
  for (const std::wstring& text : texts_)
    if (lowerPath.find(text) != std::wstring_view::npos) return true;
  return false;
}

// Must be given the folder prefix of the paths later passed to ExcludesEntry. It records that
// prefix's length and whether the folder alone already contains a text.
void ExclusionList::SetFolder(std::wstring_view lowerFolder) {
  folderLength_ = lowerFolder.size();
  folderExcluded_ = Excludes(lowerFolder);
}

bool ExclusionList::ExcludesEntry(std::wstring_view lowerPath) const {
  if (texts_.empty()) return false;
  if (folderExcluded_) return true;
  // Not inside the folder part: a text occurs only where it ends inside the name.
  auto endsAt = [&](size_t end, uint32_t index) {
    const std::wstring& text = texts_[index];
    // end + 1 is the path length up to and including end, and the size check keeps the start index
    // from wrapping below zero.
    return text.size() <= end + 1 && lowerPath.substr(end + 1 - text.size(), text.size()) == text;
  };
  // Only end positions inside the name are tried, though a match may start in the folder part. For
  // example, with folder "c:\docs\" (length 8), path "c:\docs\a.log" and text ".log", the slice
  // starting at 9 equals ".log" at end 12 ('g').
  for (size_t end = folderLength_; end < lowerPath.size(); ++end) {
    wchar_t c = lowerPath[end];
    if (c < 128) {
      for (uint32_t index : byLast_[c])
        if (endsAt(end, index)) return true;
    } else {
      // Non-ASCII last characters have no bucket, so these texts are scanned in order and filtered
      // by their last character.
      for (uint32_t index : otherLast_)
        if (texts_[index].back() == c && endsAt(end, index)) return true;
    }
  }
  return false;
}

void ScanControl::Reset(int64_t totalKB) {
  stopped_.store(false);
  paused_.store(false);
  totalKB_.store(totalKB);
  remainingKB_.store(totalKB);
  SetCurrentFolder({});
}

int ScanControl::Position(int max) const {
  int64_t total = TotalKB();
  if (total <= 0) return 0;
  // Gives the share of work done scaled to max, rounded half to even. Total 1000, remaining 250
  // and max 100 give 75; total 200, remaining 199 and max 100 give 0.5, which rounds to 0.
  double share = static_cast<double>(total - RemainingKB()) * max / static_cast<double>(total);
  return static_cast<int>(sys::RoundHalfEven(share));
}

std::string ScanControl::CurrentFolder() const {
  std::lock_guard<std::mutex> hold(folderLock_);
  return sys::Narrow(folder_);
}

void ScanControl::SetCurrentFolder(std::wstring_view folder) {
  std::lock_guard<std::mutex> hold(folderLock_);
  folder_.assign(folder);
}

JunkScanner::JunkScanner(const JunkScanOptions& options, ShortcutJudge judge, ScanControl& control)
    : options_(options),
      judge_(std::move(judge)),
      control_(control),
      masks_(options.masks),
      folderExceptions_(options.folderExceptions),
      fileExceptions_(options.fileExceptions) {
  // Kept upper-cased so VisitFile can test containment without regard to case.
  profilesRootUpper_ = sys::Widen(options.profilesRoot);
  UpperCaseInPlace(profilesRootUpper_);
}

bool JunkScanner::Scan(std::string_view folder, const Sink& sink) {
  // An empty folder scans nothing and reports success unless a stop is already pending.
  if (folder.empty()) return !control_.StopRequested();
  sys::FolderWalker walker;
  bool descended = true;
  size_t lastFolderSize = SIZE_MAX;
  bool finished = walker.Walk(folder, [&](const sys::WalkEntry& entry) {
    // The cached folder and both exception lists are refreshed only after a subfolder was let in
    // or when the folder's length changes. This saves lower-casing and checking the folder once
    // per entry.
    if (descended || entry.Folder().size() != lastFolderSize) {
      lowerFolder_.assign(entry.Folder());
      sys::LowerCaseInPlace(lowerFolder_);
      lastFolderSize = entry.Folder().size();
      descended = false;
      folderExceptions_.SetFolder(lowerFolder_);
      fileExceptions_.SetFolder(lowerFolder_);
      control_.SetCurrentFolder(entry.Folder());
    }
    sys::WalkStep step = sys::WalkStep::kContinue;
    if (entry.IsFolder()) {
      lowerPath_.assign(lowerFolder_).append(entry.LowerName());
      if (entry.IsReparsePoint()) {
        step = sys::WalkStep::kSkip;  // a link leads out of the tree: neither entered nor measured
      } else if (folderExceptions_.ExcludesEntry(lowerPath_)) {
        // Excluded folders are not entered, but their size still counts as walked, so progress
        // moves past them.
        step = sys::WalkStep::kSkip;
        uint64_t size = GetFolderSize(entry.FullPath(), [this] { return !control_.StopRequested(); });
        control_.Walked(static_cast<int64_t>(size / 1024));
      } else {
        descended = true;
      }
    } else {
      VisitFile(entry, sink);
      // Sizes are added in whole kilobytes, so a file under 1024 bytes adds nothing.
      control_.Walked(static_cast<int64_t>(entry.Size() / 1024));
    }
    while (control_.Paused() && !control_.StopRequested()) Sleep(10);
    // A pause holds the walk here in 10 ms sleeps, and a stop ends both the pause and the walk.
    return control_.StopRequested() ? sys::WalkStep::kStop : step;
  });
  // True only when the walker covered the whole tree and no stop was requested.
  return finished && !control_.StopRequested();
}

bool JunkScanner::VisitFile(const sys::WalkEntry& entry, const Sink& sink) {
  // Checks run in a fixed order and the first hit wins: file exceptions, the read-only/system
  // filter, masks, zero length, then dead shortcuts. The result is true only when a finding was
  // sent. lowerPath_ is built only when file exceptions exist.
  if (!fileExceptions_.Empty()) {
    lowerPath_.assign(lowerFolder_).append(entry.LowerName());
    if (fileExceptions_.ExcludesEntry(lowerPath_)) return false;
  }
  if (options_.skipReadOnlySystem && (entry.Attributes() & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM)))
    return false;
  JunkFinding finding;
  if (options_.byMask) {
    // A non-negative result is the index of the matching mask, used to pick its text from
    // options_.masks.
    int mask = masks_.Match(entry.LowerName());
    if (mask >= 0) {
      finding.kind = JunkKind::kMask;
      finding.mask = options_.masks[static_cast<size_t>(mask)];
      finding.size = entry.Size();
      finding.path = entry.Path();
      finding.iconName = sys::Narrow(entry.Name());
      sink(std::move(finding));
      return true;
    }
  }
  if (options_.zeroLength && entry.Size() == 0) {
    // Zero-length findings leave size at its default.
    finding.kind = JunkKind::kZeroLength;
    finding.path = entry.Path();
    finding.iconName = sys::Narrow(entry.Name());
    sink(std::move(finding));
    return true;
  }
  if (options_.deadShortcuts && EndsWithLnk(entry.LowerName())) {
    if (options_.shortcutsOnlyInProfiles) {
      // With the profile-only option, an empty profiles root rejects every shortcut. Otherwise the
      // full path must contain the root, with both upper-cased.
      if (profilesRootUpper_.empty()) return false;
      upperPath_.assign(entry.Folder()).append(entry.Name());
      UpperCaseInPlace(upperPath_);
      if (upperPath_.find(profilesRootUpper_) == std::wstring::npos) return false;
    }
    std::string path = entry.Path();
    // Without a targetExists function, no shortcut is judged dead.
    if (!judge_.targetExists || judge_.targetExists(path)) return false;
    finding.kind = JunkKind::kDeadShortcut;
    finding.size = entry.Size();
    // path is moved only after iconFile has used it.
    finding.iconName = judge_.iconFile ? judge_.iconFile(path) : std::string();
    finding.path = std::move(path);
    sink(std::move(finding));
    return true;
  }
  return false;
}

}  // namespace cleanmanager
