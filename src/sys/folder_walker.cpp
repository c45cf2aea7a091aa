#include "sys/folder_walker.h"

#include <mutex>
#include <utility>

#include "sys/exact_file.h"
#include "sys/text.h"

namespace sys {
namespace {

bool IsDotEntry(std::wstring_view name) { return name == L"." || name == L".."; }

// The serial number of the volume of the folder, kept per drive for the process when the walk is of
// one ("\\?\X:\..."): the system takes ~2 ms to tell it, more than a walk of a small folder. A drive given
// another volume meanwhile still shows the number it had; what acts on a file asks the volume itself.
DWORD DriveVolumeSerial(std::wstring_view open, HANDLE folder) {
  bool drive = open.size() >= 7 && open.starts_with(L"\\\\?\\") && open[5] == L':' && open[6] == L'\\';
  if (!drive) return VolumeSerialOf(folder);
  static std::mutex lock;
  static std::vector<std::pair<wchar_t, DWORD>> known;
  wchar_t letter = open[4] >= L'a' && open[4] <= L'z' ? static_cast<wchar_t>(open[4] - L'a' + L'A') : open[4];
  std::lock_guard<std::mutex> hold(lock);
  for (const auto& [knownLetter, serial] : known)
    if (knownLetter == letter) return serial;
  DWORD serial = VolumeSerialOf(folder);
  if (serial != 0) known.emplace_back(letter, serial);
  return serial;
}

FILETIME ToFileTime(const LARGE_INTEGER& time) {
  return {static_cast<DWORD>(time.QuadPart), static_cast<DWORD>(static_cast<uint64_t>(time.QuadPart) >> 32)};
}

}  // namespace

const FILE_ID_BOTH_DIR_INFO* FolderListing::Next() {
  if (next_ == SIZE_MAX) {
    FILE_INFO_BY_HANDLE_CLASS kind = started_ ? FileIdBothDirectoryInfo : FileIdBothDirectoryRestartInfo;
    started_ = true;
    if (!GetFileInformationByHandleEx(folder_, kind, buffer_, kBufferBytes)) return nullptr;
    next_ = 0;
  }
  auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(reinterpret_cast<const char*>(buffer_) + next_);
  next_ = entry->NextEntryOffset ? next_ + entry->NextEntryOffset : SIZE_MAX;
  return entry;
}

std::wstring_view WalkEntry::LowerName() const {
  if (!lowered_) {
    lower_->assign(name_);
    LowerCaseInPlace(*lower_);
    lowered_ = true;
  }
  return *lower_;
}

std::wstring WalkEntry::FullPath() const {
  std::wstring path;
  path.reserve(folder_.size() + name_.size());
  path.append(folder_);
  path.append(name_);
  return path;
}

std::string WalkEntry::Path() const { return Narrow(FullPath()); }

DWORD WalkEntry::VolumeSerial() const {
  if (!walker_->volumeKnown_ && !walker_->levels_.empty()) {
    walker_->volume_ = DriveVolumeSerial(walker_->open_, walker_->levels_.front().folder.Get());
    walker_->volumeKnown_ = true;
  }
  return walker_->volume_;
}

bool FolderWalker::Walk(std::string_view folder, const Visitor& visit) { return Walk(Widen(folder), visit); }

bool FolderWalker::OpenLevel(uint64_t folderId) {
  DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (links_ == LinkPolicy::kFollow ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
  // Opened by its name without the trailing backslash, which only a drive's root keeps.
  bool root = open_.size() >= 2 && open_[open_.size() - 2] == L':';
  if (!root) open_.pop_back();
  UniqueHandle folder(CreateFileW(open_.c_str(), FILE_LIST_DIRECTORY | SYNCHRONIZE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, flags,
                                  nullptr));
  if (!root) open_.push_back(L'\\');
  if (!folder) return false;
  size_t depth = levels_.size();
  if (buffers_.size() <= depth) buffers_.resize(depth + 1);
  if (buffers_[depth].empty()) buffers_[depth].resize(FolderListing::kBufferBytes / sizeof(LONGLONG));
  if (depth == 0) folderId = FileIdOf(folder.Get());
  HANDLE listed = folder.Get();
  levels_.push_back(
      {std::move(folder), FolderListing(listed, buffers_[depth].data()), path_.size(), open_.size(), folderId});
  return true;
}

bool FolderWalker::Walk(std::wstring_view folder, const Visitor& visit) {
  levels_.clear();
  volumeKnown_ = false;
  if (folder.empty()) return true;
  path_.assign(folder);
  if (path_.back() != L'\\' && path_.back() != L'/') path_.push_back(L'\\');
  // A full path is opened in its exact form: trailing dots and blanks, device names and lengths past
  // MAX_PATH stay what they are. Anything else is opened as written.
  open_ = ExactForm(Narrow(path_));
  if (open_.empty()) open_ = path_;
  if (open_.back() != L'\\') open_.push_back(L'\\');
  if (!OpenLevel(0)) return true;
  WalkEntry entry;
  entry.lower_ = &lower_;
  entry.walker_ = this;
  while (!levels_.empty()) {
    Level& level = levels_.back();
    const FILE_ID_BOTH_DIR_INFO* found = level.listing.Next();
    if (!found) {
      levels_.pop_back();
      if (!levels_.empty()) {
        path_.resize(levels_.back().folderLength);
        open_.resize(levels_.back().openLength);
      }
      continue;
    }
    std::wstring_view name(found->FileName, found->FileNameLength / sizeof(wchar_t));
    if (IsDotEntry(name)) continue;
    entry.folder_ = std::wstring_view(path_.data(), level.folderLength);
    entry.name_ = name;
    entry.attributes_ = found->FileAttributes;
    entry.size_ = static_cast<uint64_t>(found->EndOfFile.QuadPart);
    entry.lastWrite_ = ToFileTime(found->LastWriteTime);
    entry.fileId_ = static_cast<uint64_t>(found->FileId.QuadPart);
    entry.folderId_ = level.folderId;
    entry.depth_ = static_cast<int>(levels_.size()) - 1;
    entry.lowered_ = false;
    WalkStep step = visit(entry);
    if (step == WalkStep::kStop) {
      levels_.clear();
      return false;
    }
    if (step == WalkStep::kContinue && entry.IsFolder() && (!entry.IsReparsePoint() || links_ == LinkPolicy::kFollow)) {
      // The name lives in this level's buffer, which the next level does not touch.
      path_.append(name).push_back(L'\\');
      open_.append(name).push_back(L'\\');
      if (!OpenLevel(entry.fileId_)) {
        path_.resize(levels_.back().folderLength);
        open_.resize(levels_.back().openLength);
      }
    }
  }
  return true;
}

}  // namespace sys
