#include "cleanmanager/engine/temp_folders.h"

#include <shlobj.h>

#include <optional>
#include <vector>

#include "cleanmanager/engine/disk_scan.h"
#include "shared/path_checks.h"
#include "sys/exact_file.h"
#include "sys/files.h"
#include "sys/folder_walker.h"
#include "sys/handles.h"
#include "sys/shell.h"
#include "sys/text.h"

namespace cleanmanager {
namespace {

bool IsLinkFolder(std::wstring_view folder) {
  DWORD attributes = GetFileAttributesW(std::wstring(folder).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// The absolute form of a path without a trailing backslash (a drive root keeps "X:\"); empty when the
// path is empty or not absolute.
std::wstring NormalFolder(std::string_view path) {
  std::wstring wide = sys::Widen(path);
  bool absolute = (wide.size() >= 3 && wide[1] == L':' && (wide[2] == L'\\' || wide[2] == L'/')) ||
                  (wide.size() >= 2 && (wide[0] == L'\\' || wide[0] == L'/') && (wide[1] == L'\\' || wide[1] == L'/'));
  if (!absolute) return {};
  wchar_t buffer[4096];
  DWORD n = GetFullPathNameW(wide.c_str(), 4096, buffer, nullptr);
  if (n == 0 || n >= 4096) return {};
  std::wstring full(buffer, n);
  while (full.size() > 3 && full.back() == L'\\') full.pop_back();
  sys::LowerCaseInPlace(full);
  return full;
}

bool IsRoot(const std::wstring& full) {
  if (full.size() <= 3 && full.size() >= 2 && full[1] == L':') return true;
  if (full.size() > 2 && full[0] == L'\\' && full[1] == L'\\') {
    // \\server\share is the root of a share; \\?\X:\ the long form of a drive root.
    std::wstring_view rest = std::wstring_view(full).substr(2);
    if (rest.starts_with(L"?\\") || rest.starts_with(L".\\")) {
      std::wstring_view drive = rest.substr(2);
      return drive.size() <= 3 && drive.size() >= 2 && drive[1] == L':';
    }
    size_t server = rest.find(L'\\');
    return server == std::wstring_view::npos || rest.find(L'\\', server + 1) == std::wstring_view::npos;
  }
  return false;
}

bool SameFolder(const std::wstring& full, std::string_view other) {
  if (other.empty()) return false;
  std::wstring normal = NormalFolder(other);
  return !normal.empty() && normal == full;
}

// Clears the innermost folder that folders hold (folder, with its trailing backslash, whose id is
// folderId), listed through that handle: each file goes while it is the listed one, each subfolder is
// held in its turn as the listed one, cleared and removed through its handle.
void ClearLevel(sys::HeldFolders& folders, const std::string& folder, uint64_t folderId, bool keepDesktopIni,
                const KeepGoing& keepGoing) {
  // Listed through a handle of its own on the held folder: what the holding lets go of later does not
  // end the listing.
  HANDLE listed = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), folders.Last(), GetCurrentProcess(), &listed, 0, FALSE,
                       DUPLICATE_SAME_ACCESS))
    return;
  sys::UniqueHandle own(listed);
  std::vector<LONGLONG> buffer(sys::FolderListing::kBufferBytes / sizeof(LONGLONG));
  sys::FolderListing listing(listed, buffer.data());
  while (const FILE_ID_BOTH_DIR_INFO* entry = listing.Next()) {
    if (keepGoing && !keepGoing()) return;
    std::wstring_view name(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
    // A link is left alone: what it leads to is not this folder's contents.
    if (name == L"." || name == L".." || (entry->FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) continue;
    uint64_t id = static_cast<uint64_t>(entry->FileId.QuadPart);
    if (entry->FileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      std::string sub = folder + sys::Narrow(name) + "\\";
      if (folders.Hold(sub, 0, id, true) != sys::EntryCheck::kSame) continue;
      ClearLevel(folders, sub, id, false, keepGoing);
      // What the clearing held below it is let go; a folder that still holds something stays.
      if (folders.Hold(sub, 0, id, true) == sys::EntryCheck::kSame) (void)folders.RemoveLast();
    } else if (!(keepDesktopIni && CompareStringOrdinal(name.data(), static_cast<int>(name.size()), L"desktop.ini", -1,
                                                        TRUE) == CSTR_EQUAL)) {
      // The listed file itself, and only while it is what the listing showed.
      uint64_t size = static_cast<uint64_t>(entry->EndOfFile.QuadPart);
      FILETIME lastWrite{static_cast<DWORD>(entry->LastWriteTime.QuadPart),
                         static_cast<DWORD>(static_cast<uint64_t>(entry->LastWriteTime.QuadPart) >> 32)};
      sys::FileRecord file{folder, sys::Narrow(name), entry->FileAttributes, size, lastWrite, 0, id, folderId};
      // A temporary file that cannot go yet stays for the next clean.
      (void)sys::ExactFile::Open(file, folders).Delete();
    }
  }
}

}  // namespace

uint64_t GetFolderSize(std::wstring_view folder, const KeepGoing& keepGoing) {
  if (folder.empty() || IsLinkFolder(folder)) return 0;
  uint64_t total = 0;
  sys::FolderWalker walker;
  walker.Walk(folder, [&](const sys::WalkEntry& entry) {
    if (keepGoing && !keepGoing()) return sys::WalkStep::kStop;
    if (!entry.IsFolder()) {
      std::wstring_view name = entry.LowerName();
      if (name != L"desktop.ini" && name != L"index.dat") total += entry.Size();
    }
    return sys::WalkStep::kContinue;
  });
  return total;
}

uint64_t GetFolderSize(std::string_view folder, const KeepGoing& keepGoing) {
  return GetFolderSize(std::wstring_view(sys::Widen(folder)), keepGoing);
}

ProtectedFolders ProtectedFolders::OfSystem(std::string_view profilesRoot) {
  ProtectedFolders folders;
  shared::SystemFolders system = shared::QuerySystemFolders();
  folders.windows = system.windows;
  folders.system = system.system;
  folders.profilesRoot = std::string(profilesRoot);
  folders.userProfile = sys::SpecialFolderPath(CSIDL_PROFILE);
  return folders;
}

ClearRefusal CheckClearTarget(std::string_view folder, const ProtectedFolders& protectedFolders) {
  std::wstring full = NormalFolder(folder);
  if (full.empty()) return ClearRefusal::kNotAbsolute;
  if (IsRoot(full)) return ClearRefusal::kDriveRoot;
  if (SameFolder(full, protectedFolders.windows)) return ClearRefusal::kWindowsFolder;
  if (SameFolder(full, protectedFolders.system)) return ClearRefusal::kSystemFolder;
  if (SameFolder(full, protectedFolders.profilesRoot)) return ClearRefusal::kProfilesRoot;
  if (SameFolder(full, protectedFolders.userProfile)) return ClearRefusal::kUserProfile;
  std::optional<sys::RealFolder> real = sys::QueryRealFolder(folder);
  if (!real) return IsLinkFolder(full) ? ClearRefusal::kLink : ClearRefusal::kNone;  // nothing there to clear
  // What the path leads to, however it is written ("\\?\", "\\.\", through a link to the drive root).
  if (IsRoot(NormalFolder(sys::Narrow(real->finalPath)))) return ClearRefusal::kDriveRoot;
  auto same = [&](const std::string& other) {
    std::optional<sys::RealFolder> protectedFolder = other.empty() ? std::nullopt : sys::QueryRealFolder(other);
    return protectedFolder && protectedFolder->SameAs(*real);
  };
  if (same(protectedFolders.windows)) return ClearRefusal::kWindowsFolder;
  if (same(protectedFolders.system)) return ClearRefusal::kSystemFolder;
  if (same(protectedFolders.profilesRoot)) return ClearRefusal::kProfilesRoot;
  if (same(protectedFolders.userProfile)) return ClearRefusal::kUserProfile;
  if (real->throughLink || IsLinkFolder(full)) return ClearRefusal::kLink;
  return ClearRefusal::kNone;
}

void ClearFolderContents(std::wstring_view folder, bool keepDesktopIni, const KeepGoing& keepGoing) {
  if (folder.empty() || IsLinkFolder(folder)) return;
  // Checked again as it is cleared, and held with every folder above it while it is cleared: a folder
  // that became a link, or lies behind one, is left.
  std::string path = sys::IncludeTrailingBackslash(sys::Narrow(folder));
  sys::HeldFolders folders;
  if (folders.Hold(path, 0, 0) != sys::EntryCheck::kSame || !folders.Last()) return;
  ClearLevel(folders, path, sys::FileIdOf(folders.Last()), keepDesktopIni, keepGoing);
}

TempFolderPlaces TempFolderPlaces::OfSystem() {
  TempFolderPlaces places;
  places.tempFolder = sys::TempFolder();
  places.windowsFolder = shared::QuerySystemFolders().windows;
  places.internetCacheFolder = sys::SpecialFolderPath(CSIDL_INTERNET_CACHE);
  places.historyFolder = sys::SpecialFolderPath(CSIDL_HISTORY);
  places.fixedDriveRoots = ListFixedDrives();
  return places;
}

std::vector<TempFolderRow> TempFolderRows(const TempFolderPlaces& places) {
  std::vector<TempFolderRow> rows;
  auto add = [&](int message, std::string path, bool checked, char drive = 0) {
    if (!path.empty() && sys::DirectoryExists(path)) rows.push_back({message, drive, std::move(path), checked});
  };
  add(8, places.tempFolder, true);
  if (!places.windowsFolder.empty()) add(9, places.windowsFolder + "\\temp", true);
  add(10, places.internetCacheFolder, true);
  add(11, places.historyFolder, true);
  if (!places.windowsFolder.empty()) {
    add(12, places.windowsFolder + "\\Prefetch", true);
    add(13, places.windowsFolder + "\\Downloaded Program Files", true);
    add(14, places.windowsFolder + "\\Offline Web Pages", true);
    add(101, places.windowsFolder + "\\System32\\Dllcache", false);
  }
  for (const std::string& root : places.fixedDriveRoots)
    add(16, sys::IncludeTrailingBackslash(root) + "Recycled", true, static_cast<char>(toupper(root[0])));
  for (const std::string& root : places.fixedDriveRoots)
    add(17, sys::IncludeTrailingBackslash(root) + "System Volume Information", false,
        static_cast<char>(toupper(root[0])));
  return rows;
}

}  // namespace cleanmanager
