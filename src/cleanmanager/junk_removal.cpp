#include "cleanmanager/junk_removal.h"

#include <windows.h>
#include <shellapi.h>

#include "sys/files.h"
#include "sys/text.h"

namespace cleanmanager {
namespace {

// Items in the recycle bin of the path's drive; -1 when it cannot be told.
int64_t RecycledItems(const std::wstring& path) {
  SHQUERYRBINFO info{};
  info.cbSize = sizeof info;
  std::wstring root = path.size() >= 3 && path[1] == L':' ? path.substr(0, 3) : std::wstring();
  if (FAILED(SHQueryRecycleBinW(root.empty() ? nullptr : root.c_str(), &info))) return -1;
  return info.i64NumItems;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The full form of a folder, lower-cased, with a trailing backslash; empty when it cannot be formed.
std::wstring FullFolder(std::string_view folder) {
  std::wstring wide = sys::Widen(folder);
  if (wide.empty()) return {};
  wchar_t buffer[4096];
  DWORD n = GetFullPathNameW(wide.c_str(), 4096, buffer, nullptr);
  if (n == 0 || n >= 4096) return {};
  std::wstring full(buffer, n);
  if (full.back() != L'\\') full.push_back(L'\\');
  sys::LowerCaseInPlace(full);
  return full;
}

int64_t SizeOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

}  // namespace

bool RecycleFile(std::string_view path) {
  std::wstring wide = sys::Widen(path);
  if (wide.empty() || !Exists(wide)) return false;
  // Without a recycle bin to report on, the shell would delete the file for good and call it success.
  int64_t before = RecycledItems(wide);
  if (before < 0) return false;
  std::wstring from = wide;
  from.push_back(L'\0');  // the list ends with two zeros
  SHFILEOPSTRUCTW operation{};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
  int result = SHFileOperationW(&operation);
  if (result != 0 || operation.fAnyOperationsAborted || Exists(wide)) return false;
  // A file the bin cannot take is deleted for good, still with success: only a bin that grew counts.
  return RecycledItems(wide) > before;
}

MoveRefusal CheckMoveTarget(std::string_view targetFolder, std::string_view source) {
  if (sys::Trim(targetFolder).empty()) return MoveRefusal::kNoTarget;
  if (!sys::DirectoryExists(targetFolder)) return MoveRefusal::kTargetMissing;
  if (!source.empty()) {
    std::wstring target = FullFolder(targetFolder);
    std::wstring sourceFolder = FullFolder(sys::ExtractFilePath(source));
    if (target.empty() || sourceFolder.empty() || sourceFolder.starts_with(target))
      return MoveRefusal::kSourceInsideTarget;
  }
  return MoveRefusal::kNone;
}

std::string UniqueTargetPath(std::string_view targetFolder, std::string_view fileName) {
  std::string folder = sys::IncludeTrailingBackslash(targetFolder);
  std::string candidate = folder + std::string(fileName);
  std::string extension = sys::ExtractFileExt(fileName);
  std::string stem(fileName.substr(0, fileName.size() - extension.size()));
  for (int n = 2; sys::FileExists(candidate) || sys::DirectoryExists(candidate); ++n)
    candidate = folder + stem + " (" + std::to_string(n) + ")" + extension;
  return candidate;
}

bool MoveFileInto(std::string_view source, std::string_view targetFolder) {
  if (CheckMoveTarget(targetFolder, source) != MoveRefusal::kNone) return false;
  std::wstring from = sys::Widen(source);
  int64_t size = SizeOf(from);
  if (size < 0) return false;
  std::wstring to = sys::Widen(UniqueTargetPath(targetFolder, sys::ExtractFileName(source)));
  // On one volume a rename moves the file whole; across volumes the copy is checked before the
  // source goes.
  if (MoveFileExW(from.c_str(), to.c_str(), 0)) return !Exists(from) && SizeOf(to) == size;
  if (!CopyFileW(from.c_str(), to.c_str(), TRUE)) return false;
  if (SizeOf(to) != size) {
    DeleteFileW(to.c_str());
    return false;
  }
  if (!DeleteFileW(from.c_str())) {
    DeleteFileW(to.c_str());
    return false;
  }
  return !Exists(from);
}

bool RemoveJunkFile(std::string_view path, RemovalMode mode, std::string_view targetFolder) {
  switch (mode) {
    case RemovalMode::kRecycle:
      return RecycleFile(path);
    case RemovalMode::kDelete:
      return sys::DeleteFile(path);
    case RemovalMode::kMove:
      return MoveFileInto(path, targetFolder);
  }
  return false;
}

}  // namespace cleanmanager
