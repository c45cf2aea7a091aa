/*
 * UTF-8 wrappers over Win32 file calls, plus path helpers that work on text alone. Each path is
 * widened before its system call, and returned names are narrowed back. Path splitting rests on
 * NameStart, which finds the last "\" or ":". Handles are owned by UniqueHandle or FindHandle, so
 * they close on every return, and CloseKeepingError keeps the last error of the step that failed.
 * ForceDirectories and RemoveFolderTree recurse one folder level per call.
 */
#include "sys/files.h"

#include <atomic>

#include "sys/handles.h"
#include "sys/text.h"

namespace sys {
namespace {

bool IsDelimiter(char c) { return c == '\\' || c == ':'; }

// This is the index just past the last delimiter: "C:\a\b.txt" gives 5, "C:x" gives 2, and a name
// without one gives 0.
size_t NameStart(std::string_view path) {
  size_t i = path.size();
  while (i > 0 && !IsDelimiter(path[i - 1])) --i;
  return i;
}

DWORD Attributes(std::string_view path) { return GetFileAttributesW(Widen(path).c_str()); }

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    // Chunks are at most 1 GiB so the size fits a DWORD. A write of zero bytes is treated as
    // failure so the loop cannot spin.
    DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size()), written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// Closes the file keeping the last error of what went before.
void CloseKeepingError(UniqueHandle& file) {
  // Closing the handle can overwrite the last error, so it is saved first.
  DWORD error = GetLastError();
  file.Reset();
  SetLastError(error);
}

bool PutBytes(std::string_view path, std::string_view bytes, bool append) {
  // FILE_APPEND_DATA puts every write at the end, with OPEN_ALWAYS creating a missing file.
  // CREATE_ALWAYS truncates. Readers may open the file during the write.
  UniqueHandle file(CreateFileW(Widen(path).c_str(), append ? FILE_APPEND_DATA : GENERIC_WRITE, FILE_SHARE_READ,
                                nullptr, append ? OPEN_ALWAYS : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  // The result reflects the writes only, not the close.
  bool ok = WriteAll(file.Get(), bytes);
  CloseKeepingError(file);
  return ok;
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Control characters below 32 and the reserved characters are rejected.
  for (char c : name)
    if (static_cast<unsigned char>(c) < 32 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
      return false;
  // The system takes the part before the first dot, blanks dropped, as a device name.
  std::string stem(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  // Only ASCII letters are upper-cased.
  for (char& c : stem) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (stem == device) return false;
  // "com1.txt" gives the stem "COM1" and is rejected. "COM10" has five letters and passes.
  if (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '0' && stem[3] <= '9')
    return false;
  return true;
}

bool FileExists(std::string_view path) {
  DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(std::string_view path) {
  DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateDirectory(std::string_view path) { return ::CreateDirectoryW(Widen(path).c_str(), nullptr) != FALSE; }

bool ForceDirectories(std::string_view path) {
  std::string folder = ExcludeTrailingBackslash(path);
  if (folder.empty()) return false;
  // An existing folder ends the recursion.
  if (DirectoryExists(folder)) return true;
  // Climb to the parent unless it is a drive ("C:") or nothing is left.
  std::string parent = ExcludeTrailingBackslash(ExtractFilePath(folder));
  // "C:\a\b" climbs to "C:\a", then stops at "C:". The size check stops a parent that is no
  // shorter from recursing forever.
  if (!parent.empty() && parent.size() < folder.size() && parent.back() != ':' && !ForceDirectories(parent))
    return false;
  // The creation may fail because the folder appeared meanwhile. The existence check counts that
  // case as success.
  return CreateDirectory(folder) || DirectoryExists(folder);
}

bool DeleteFile(std::string_view path) { return ::DeleteFileW(Widen(path).c_str()) != FALSE; }

bool ForceDeleteFile(std::string_view path) {
  std::wstring name = Widen(path);
  DWORD attributes = GetFileAttributesW(name.c_str());
  bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
  if (readOnly) SetFileAttributesW(name.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  if (::DeleteFileW(name.c_str())) return true;
  // The read-only flag is put back only when it was cleared above, and the deletion's error is
  // kept for the caller.
  if (readOnly) {
    DWORD error = GetLastError();
    SetFileAttributesW(name.c_str(), attributes);
    SetLastError(error);
  }
  return false;
}

bool RenameFile(std::string_view from, std::string_view to) {
  return MoveFileW(Widen(from).c_str(), Widen(to).c_str()) != FALSE;
}

int64_t FileSize(std::string_view path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return -1;
  // Combines the two 32-bit halves into one size.
  return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::optional<std::string> ReadFileBytes(std::string_view path) {
  UniqueHandle file(CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr)) {
      CloseKeepingError(file);
      return std::nullopt;
    }
    // A read of zero bytes marks the end of the file.
    if (got == 0) break;
    bytes.append(buffer, got);
  }
  return bytes;
}

bool WriteFileBytes(std::string_view path, std::string_view bytes) { return PutBytes(path, bytes, false); }

bool AppendFileBytes(std::string_view path, std::string_view bytes) { return PutBytes(path, bytes, true); }

std::vector<FolderEntry> ListFolder(std::string_view folder, std::string_view pattern) {
  std::vector<FolderEntry> entries;
  // For example, "C:\x" with "*.plg" gives "C:\x\*.plg".
  std::wstring mask = Widen(IncludeTrailingBackslash(folder)) + Widen(pattern);
  WIN32_FIND_DATAW data;
  FindHandle find(FindFirstFileExW(mask.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                   FIND_FIRST_EX_LARGE_FETCH));
  if (!find) return entries;
  do {
    std::wstring_view name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    FolderEntry entry;
    entry.name = Narrow(name);
    entry.attributes = data.dwFileAttributes;
    entry.isDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.size = (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    entries.push_back(std::move(entry));
  } while (FindNextFileW(find.Get(), &data));
  return entries;
}

std::string ExtractFilePath(std::string_view path) { return std::string(path.substr(0, NameStart(path))); }

std::string ExtractFileName(std::string_view path) { return std::string(path.substr(NameStart(path))); }

std::string ExtractFileExt(std::string_view path) {
  size_t dot = path.rfind('.');
  // A dot before the name belongs to a folder: in "C:\a.b\c" the dot is at 4 and the name starts
  // at 7, so there is no extension.
  if (dot == std::string_view::npos || dot < NameStart(path)) return {};
  return std::string(path.substr(dot));
}

std::string ChangeFileExt(std::string_view path, std::string_view extension) {
  size_t dot = path.rfind('.');
  // Without an extension, the new one is appended: "a" with ".txt" gives "a.txt".
  if (dot == std::string_view::npos || dot < NameStart(path)) dot = path.size();
  std::string result(path.substr(0, dot));
  result.append(extension);
  return result;
}

std::string IncludeTrailingBackslash(std::string_view path) {
  std::string result(path);
  // An empty path becomes "\".
  if (result.empty() || result.back() != '\\') result.push_back('\\');
  return result;
}

std::string ExcludeTrailingBackslash(std::string_view path) {
  if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  return std::string(path);
}

std::string ModuleFileName() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    // A result equal to the buffer size means the name was cut off, so the buffer doubles from 260
    // to 520 and the call repeats.
    if (n < buffer.size()) return Narrow(std::wstring_view(buffer.data(), n));
    buffer.resize(buffer.size() * 2);
  }
}

std::string TempFolder() {
  wchar_t buffer[MAX_PATH + 1];
  DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
  // A result above MAX_PATH is the size needed, not a written path.
  if (n == 0 || n > MAX_PATH) return {};
  return IncludeTrailingBackslash(Narrow(std::wstring_view(buffer, n)));
}

std::string CreateTempFolder(std::string_view prefix) {
  static std::atomic<unsigned> counter{0};
  std::string base = TempFolder();
  if (base.empty()) return {};
  std::string stem =
      base + std::string(prefix) + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(GetTickCount()) + "_";
  for (int attempt = 0; attempt < 1000; ++attempt) {
    // The shared atomic counter gives concurrent callers different suffixes after the process id
    // and tick count.
    std::string folder = stem + std::to_string(counter++);
    if (CreateDirectory(folder)) return folder + "\\";
    // Only a name clash leads to another attempt. Any other error ends the call.
    if (GetLastError() != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}

bool RemoveFolderTree(std::string_view path) {
  std::string folder = ExcludeTrailingBackslash(path);
  if (folder.empty()) return false;
  for (const FolderEntry& entry : ListFolder(folder)) {
    std::string item = folder + "\\" + entry.name;
    if (!entry.isDirectory) {
      // The folder's own removal below tells whether everything went.
      (void)ForceDeleteFile(item);
      continue;
    }
    std::wstring wideItem = Widen(item);
    if (entry.attributes & FILE_ATTRIBUTE_READONLY)
      SetFileAttributesW(wideItem.c_str(), entry.attributes & ~FILE_ATTRIBUTE_READONLY);
    // A link is removed itself, so the contents of its target are never deleted.
    if (entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT)
      RemoveDirectoryW(wideItem.c_str());
    else
      (void)RemoveFolderTree(item);  // the same: the removal below tells
  }
  RemoveDirectoryW(Widen(folder).c_str());
  // Success is judged by whether the folder is gone, whatever failed inside it.
  return !DirectoryExists(folder);
}

}  // namespace sys
