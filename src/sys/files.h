// Files and folders, with UTF-8 paths. Path texts follow the class library's rules: "\" and ":"
// end the folder part, the extension starts at the last "." of the name.
//
// <windows.h> is included on purpose: it maps CreateDirectory and DeleteFile to their W names,
// and it must do so for every user of this header alike.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

bool FileExists(std::string_view path);                      // an existing file (not a folder)
bool DirectoryExists(std::string_view path);                 // an existing folder
[[nodiscard]] bool CreateDirectory(std::string_view path);   // one level; the parent must exist
[[nodiscard]] bool ForceDirectories(std::string_view path);  // every missing level; true when the folder exists after
[[nodiscard]] bool DeleteFile(std::string_view path);
// Deletes a file, read-only or not; a file that cannot be deleted keeps its attributes.
[[nodiscard]] bool ForceDeleteFile(std::string_view path);
[[nodiscard]] bool RenameFile(std::string_view from, std::string_view to);  // fails when the target exists
int64_t FileSize(std::string_view path);                                    // -1 when absent

// Whole files as bytes.
[[nodiscard]] std::optional<std::string> ReadFileBytes(std::string_view path);
[[nodiscard]] bool WriteFileBytes(std::string_view path, std::string_view bytes);   // creates or replaces
[[nodiscard]] bool AppendFileBytes(std::string_view path, std::string_view bytes);  // creates when absent

struct FolderEntry {
  std::string name;
  bool isDirectory = false;
  DWORD attributes = 0;
  int64_t size = 0;
};
// Entries of folder matching pattern (a file-name mask such as "*.plg"), in the system's order,
// without "." and "..". An absent folder gives an empty list.
std::vector<FolderEntry> ListFolder(std::string_view folder, std::string_view pattern = "*");

// A name that stays inside the folder it is joined to: no folder part, no drive, no "." or "..", none
// of the characters a file name cannot hold, and no device name (CON, NUL, COM1, ... with any extension).
bool IsPlainFileName(std::string_view name);

std::string ExtractFilePath(std::string_view path);  // with the trailing "\"; "" without folder
std::string ExtractFileName(std::string_view path);
std::string ExtractFileExt(std::string_view path);                             // with the dot; "" without extension
std::string ChangeFileExt(std::string_view path, std::string_view extension);  // extension with its dot
std::string IncludeTrailingBackslash(std::string_view path);
std::string ExcludeTrailingBackslash(std::string_view path);

std::string ModuleFileName();  // the running executable
std::string TempFolder();      // with the trailing "\"
// A new, empty folder in TempFolder() named from prefix; its path with the trailing "\", or "" on failure.
[[nodiscard]] std::string CreateTempFolder(std::string_view prefix);
// Deletes a folder with everything inside (read-only files too); links inside are removed, not
// followed. True when the folder is gone.
[[nodiscard]] bool RemoveFolderTree(std::string_view path);

}  // namespace sys
