// The chained drive, folder and file lists of a file chooser: a drive chosen in the drive list opens
// its root in the folder list; a folder opened in the folder list (a double click, or Enter) lists
// its files in the file list. The user's choice in the file list fires its OnClick.
#pragma once

#include <string>
#include <vector>

#include "ui/combobox.h"
#include "ui/listbox.h"

namespace ui {

class DirectoryListBox;
class FileListBox;

class DriveComboBox : public ComboBox {
 public:
  explicit DriveComboBox(Control* parent, std::string name = {});
  DriveComboBox(Component* owner, Control* parent, std::string name = {});

  void SetDirList(DirectoryListBox* list) { dirList_ = list; }
  // "c:" and the like.
  std::string Drive() const { return Caption(); }
  void SetDrive(const std::string& drive);

 private:
  DirectoryListBox* dirList_ = nullptr;
};

class DirectoryListBox : public ListBox {
 public:
  explicit DirectoryListBox(Control* parent, std::string name = {});
  DirectoryListBox(Component* owner, Control* parent, std::string name = {});

  void SetFileList(FileListBox* list) { fileList_ = list; }
  void SetDriveCombo(DriveComboBox* combo) { driveCombo_ = combo; }
  // Without a trailing backslash, except for a drive's root ("c:\").
  const std::string& Directory() const { return directory_; }
  // Lists the folder's path and its subfolders and passes it on to the file list.
  void SetDirectory(const std::string& directory);
  // The folder of a row: one of the path's levels or a subfolder.
  std::string RowDirectory(int row) const;
  void OpenRow(int row);

 private:
  std::string directory_;
  std::vector<std::string> rows_;  // the folder of each row
  FileListBox* fileList_ = nullptr;
  DriveComboBox* driveCombo_ = nullptr;
};

class FileListBox : public ListBox {
 public:
  explicit FileListBox(Control* parent, std::string name = {});
  FileListBox(Component* owner, Control* parent, std::string name = {});

  // Masks separated by ";", as "*.ico;*.exe".
  void SetMask(const std::string& mask);
  const std::string& Mask() const { return mask_; }
  const std::string& Directory() const { return directory_; }
  void SetDirectory(const std::string& directory);
  // The chosen file's full path; empty when none is chosen.
  std::string FileName() const;
  // Chooses the file of that name (a full path changes the folder first); false when not listed.
  bool SetFileName(const std::string& name);

 private:
  void Fill();

  std::string mask_ = "*.*";
  std::string directory_;
};

// Chains the three lists: drive to folder, folder to files (and the folder back to its drive).
void LinkFileLists(DriveComboBox& drives, DirectoryListBox& folders, FileListBox& files);

}  // namespace ui
