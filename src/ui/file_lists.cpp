/*
 * Three list controls are chained by pointers that LinkFileLists sets; the lists do not own each
 * other. DriveComboBox lists the drives from GetLogicalDrives, and its OnChange opens the chosen
 * drive's root in the folder list. DirectoryListBox rebuilds its rows as the levels of the path
 * followed by the sorted subfolders, then passes the folder to the drive combo and the file list.
 * FileListBox lists the files that match each ";"-separated pattern, sorted and without
 * case-insensitive duplicates.
 */
#include "ui/file_lists.h"

#include <algorithm>

#include "sys/files.h"
#include "sys/text.h"

namespace ui {
namespace {

std::string Joined(const std::string& folder, const std::string& name) {
  // A backslash goes between folder and name, for example "c:\a" and "x.txt" give "c:\a\x.txt".
  return sys::IncludeTrailingBackslash(folder) + name;
}

// "c:\" for a drive's root, the folder without a trailing backslash otherwise.
std::string Normal(std::string folder) {
  folder = sys::ExcludeTrailingBackslash(folder);
  // "c:" becomes "c:\".
  if (folder.size() == 2 && folder[1] == ':') folder += '\\';
  return folder;
}

// Orders names without regard to case by lowering both.
bool LessNoCase(const std::string& a, const std::string& b) { return sys::LowerCase(a) < sys::LowerCase(b); }

}  // namespace

DriveComboBox::DriveComboBox(Control* parent, std::string name) : DriveComboBox(parent, parent, std::move(name)) {}

DriveComboBox::DriveComboBox(Component* owner, Control* parent, std::string name)
    : ComboBox(owner, parent, std::move(name)) {
  std::vector<std::string> drives;
  DWORD mask = GetLogicalDrives();
  // Bit i of the mask is drive letter 'a'+i; the names come out as lower case, like "c:".
  for (int i = 0; i < 26; ++i)
    if (mask & (1u << i)) drives.push_back(std::string(1, static_cast<char>('a' + i)) + ":");
  SetItems(drives);
  OnChange = [this] {
    // The drive "c:" opens "c:\".
    if (dirList_ && !Drive().empty()) dirList_->SetDirectory(Drive() + "\\");
  };
}

void DriveComboBox::SetDrive(const std::string& drive) {
  // Only the first two characters are compared, lowered, so "C:\Windows" selects "c:". When there
  // is no match, the selection stays as it was.
  std::string wanted = sys::LowerCase(drive.substr(0, 2));
  std::vector<std::string> items = Items();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == wanted) SetItemIndex(static_cast<int>(i));
}

DirectoryListBox::DirectoryListBox(Control* parent, std::string name)
    : DirectoryListBox(parent, parent, std::move(name)) {}

DirectoryListBox::DirectoryListBox(Component* owner, Control* parent, std::string name)
    : ListBox(owner, parent, std::move(name)) {
  OnDblClick = [this] { OpenRow(ItemIndex()); };
  OnKeyDown = [this](WORD& key, ShiftState) {
    if (key == VK_RETURN && ItemIndex() >= 0) {
      // The key is zeroed so that Enter goes no further, for example to a default button.
      key = 0;
      OpenRow(ItemIndex());
    }
  };
}

void DirectoryListBox::SetDirectory(const std::string& directory) {
  directory_ = Normal(directory);
  rows_.clear();
  std::vector<std::string> texts;
  // The levels of the path, each indented one step further.
  std::string path = directory_;
  std::vector<std::string> levels;
  while (true) {
    levels.push_back(path);
    std::string parent = Normal(sys::ExtractFilePath(sys::ExcludeTrailingBackslash(path)));
    // The climb stops on an empty parent, on a parent that equals the path, or at a drive root
    // (three characters or fewer).
    if (parent.empty() || sys::SameText(parent, path) || path.size() <= 3) break;
    path = parent;
  }
  std::reverse(levels.begin(), levels.end());
  int depth = 0;
  for (const std::string& level : levels) {
    std::string name = level.size() <= 3 ? level : sys::ExtractFileName(level);
    // Each level is indented two spaces more than the one above: a three-level path gives 0, 2 and
    // 4 spaces, and its subfolders get 6.
    texts.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + name);
    rows_.push_back(level);
    ++depth;
  }
  std::vector<std::string> subfolders;
  for (const sys::FolderEntry& entry : sys::ListFolder(directory_, "*"))
    if (entry.isDirectory) subfolders.push_back(entry.name);
  std::sort(subfolders.begin(), subfolders.end(), LessNoCase);
  for (const std::string& name : subfolders) {
    texts.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + name);
    rows_.push_back(Joined(directory_, name));
  }
  SetItems(texts);
  // Selects the row of the current folder, which is the last level.
  SetItemIndex(static_cast<int>(levels.size()) - 1);
  if (driveCombo_) driveCombo_->SetDrive(directory_);
  if (fileList_) fileList_->SetDirectory(directory_);
}

std::string DirectoryListBox::RowDirectory(int row) const {
  // Out of range gives an empty string, so OpenRow does nothing.
  return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[row] : std::string();
}

void DirectoryListBox::OpenRow(int row) {
  std::string folder = RowDirectory(row);
  if (!folder.empty()) SetDirectory(folder);
}

FileListBox::FileListBox(Control* parent, std::string name) : FileListBox(parent, parent, std::move(name)) {}

FileListBox::FileListBox(Component* owner, Control* parent, std::string name)
    : ListBox(owner, parent, std::move(name)) {}

void FileListBox::SetMask(const std::string& mask) {
  mask_ = mask;
  Fill();
}

void FileListBox::SetDirectory(const std::string& directory) {
  directory_ = Normal(directory);
  Fill();
}

void FileListBox::Fill() {
  std::vector<std::string> names;
  size_t start = 0;
  // The <= also handles the piece after the last ";". "*.ico; *.exe" gives the trimmed patterns
  // "*.ico" and "*.exe"; empty pieces are skipped.
  while (start <= mask_.size()) {
    size_t end = mask_.find(';', start);
    if (end == std::string::npos) end = mask_.size();
    std::string pattern = sys::Trim(mask_.substr(start, end - start));
    if (!pattern.empty() && !directory_.empty())
      for (const sys::FolderEntry& entry : sys::ListFolder(directory_, pattern))
        if (!entry.isDirectory) names.push_back(entry.name);
    start = end + 1;
  }
  std::sort(names.begin(), names.end(), LessNoCase);
  // After sorting, names that more than one pattern matched (as in "*.*;*.txt") are listed once.
  names.erase(std::unique(names.begin(), names.end(),
                          [](const std::string& a, const std::string& b) { return sys::SameText(a, b); }),
              names.end());
  SetItems(names);
}

std::string FileListBox::FileName() const {
  int index = ItemIndex();
  // No selection gives an empty string.
  return index < 0 ? std::string() : Joined(directory_, ItemText(index));
}

bool FileListBox::SetFileName(const std::string& name) {
  std::string folder = sys::ExtractFilePath(name);
  // The folder is changed, and the list refilled, only when it differs from the current one.
  if (!folder.empty() && !sys::SameText(Normal(folder), directory_)) SetDirectory(folder);
  std::string file = sys::ExtractFileName(name);
  for (int i = 0; i < Count(); ++i)
    if (sys::SameText(ItemText(i), file)) {
      SetItemIndex(i);
      return true;
    }
  // A name that is not listed clears the selection.
  SetItemIndex(-1);
  return false;
}

void LinkFileLists(DriveComboBox& drives, DirectoryListBox& folders, FileListBox& files) {
  // Only the folder list points back; the file list knows neither of the others.
  drives.SetDirList(&folders);
  folders.SetDriveCombo(&drives);
  folders.SetFileList(&files);
}

}  // namespace ui
