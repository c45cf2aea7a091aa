#include "sys/folder_walker.h"

#include "sys/text.h"

namespace sys {
namespace {

bool IsDotEntry(const wchar_t* name) { return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0)); }

// "X:\..." paths past MAX_PATH are listed through the "\\?\" form.
bool NeedsLongForm(const std::wstring& pattern) {
  return pattern.size() >= MAX_PATH && pattern.size() > 2 && pattern[1] == L':' && pattern[2] == L'\\';
}

}  // namespace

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

bool FolderWalker::Walk(std::string_view folder, const Visitor& visit) { return Walk(Widen(folder), visit); }

// Opens the listing of path_ and leaves its first entry in data_.
bool FolderWalker::OpenLevel() {
  path_.push_back(L'*');
  const wchar_t* pattern = path_.c_str();
  if (NeedsLongForm(path_)) {
    longPath_.assign(L"\\\\?\\");
    longPath_.append(path_);
    pattern = longPath_.c_str();
  }
  HANDLE find =
      FindFirstFileExW(pattern, FindExInfoBasic, &data_, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  path_.pop_back();
  if (find == INVALID_HANDLE_VALUE) return false;
  levels_.push_back({FindHandle(find), path_.size()});
  return true;
}

bool FolderWalker::Walk(std::wstring_view folder, const Visitor& visit) {
  levels_.clear();
  path_.assign(folder);
  if (!path_.empty() && path_.back() != L'\\' && path_.back() != L'/') path_.push_back(L'\\');
  if (!OpenLevel()) return true;
  WalkEntry entry;
  entry.lower_ = &lower_;
  for (;;) {
    if (!IsDotEntry(data_.cFileName)) {
      Level& level = levels_.back();
      entry.folder_ = std::wstring_view(path_.data(), level.folderLength);
      entry.name_ = data_.cFileName;
      entry.attributes_ = data_.dwFileAttributes;
      entry.size_ = (static_cast<uint64_t>(data_.nFileSizeHigh) << 32) | data_.nFileSizeLow;
      entry.lastWrite_ = data_.ftLastWriteTime;
      entry.depth_ = static_cast<int>(levels_.size()) - 1;
      entry.lowered_ = false;
      WalkStep step = visit(entry);
      if (step == WalkStep::kStop) {
        levels_.clear();
        return false;
      }
      if (step == WalkStep::kContinue && entry.IsFolder() &&
          (!entry.IsReparsePoint() || links_ == LinkPolicy::kFollow)) {
        path_.append(data_.cFileName);
        path_.push_back(L'\\');
        // On success data_ holds the first entry of the folder just opened.
        if (OpenLevel()) continue;
        path_.resize(levels_.back().folderLength);
      }
    }
    while (!FindNextFileW(levels_.back().find.Get(), &data_)) {
      levels_.pop_back();
      if (levels_.empty()) return true;
      path_.resize(levels_.back().folderLength);
    }
  }
}

}  // namespace sys
