// Folder sizes and clearing, and the fixed set of temporary folders the cleaner offers to empty.
// A folder that is a link (junction, symbolic link, mount point) is never entered: it is skipped by
// the size walk and by clearing alike.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cleanmanager {

// Runs before each entry; false stops the walk.
using KeepGoing = std::function<bool()>;

// Total size of the files below the folder, "desktop.ini" and "index.dat" left out. An empty path,
// a folder that cannot be listed or a link gives 0.
uint64_t GetFolderSize(std::wstring_view folder, const KeepGoing& keepGoing = {});
uint64_t GetFolderSize(std::string_view folder, const KeepGoing& keepGoing = {});

// Folders whose contents are never cleared as a whole, each without a trailing backslash.
struct ProtectedFolders {
  std::string windows;
  std::string system;
  std::string profilesRoot;  // empty when there is none
  std::string userProfile;
  // The running system's Windows, system and user-profile folders, with the given profiles root.
  static ProtectedFolders OfSystem(std::string_view profilesRoot);
};

enum class ClearRefusal {
  kNone,
  kNotAbsolute,  // empty or relative: it would be the current folder
  kDriveRoot,
  kWindowsFolder,
  kSystemFolder,
  kProfilesRoot,
  kUserProfile,
  kLink,  // the folder itself is a link: clearing would delete through it
};
// Why a folder may not be cleared, or kNone.
ClearRefusal CheckClearTarget(std::string_view folder, const ProtectedFolders& protectedFolders);

// Deletes everything below the folder but not the folder; with keepDesktopIni its own "desktop.ini"
// stays. What cannot be deleted stays, silently. Links inside are left as they are.
void ClearFolderContents(std::wstring_view folder, bool keepDesktopIni, const KeepGoing& keepGoing = {});

// The folders of the temporary-folders list, each as the system reports it.
struct TempFolderPlaces {
  std::string tempFolder;  // the user's temporary folder (with the system's trailing backslash)
  std::string windowsFolder;
  std::string internetCacheFolder;
  std::string historyFolder;
  std::vector<std::string> fixedDriveRoots;  // "C:\", in letter order
  // The running system's folders.
  static TempFolderPlaces OfSystem();
};

// Which text of the message table describes a row; the drive rows add " " + letter + ")".
struct TempFolderRow {
  int message = 0;
  char drive = 0;  // upper-case letter for the Recycled and System Volume Information rows
  std::string path;
  bool checked = true;
};
// The rows in their order, each only when its folder exists.
std::vector<TempFolderRow> TempFolderRows(const TempFolderPlaces& places);

}  // namespace cleanmanager
