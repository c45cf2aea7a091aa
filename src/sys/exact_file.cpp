#include "sys/exact_file.h"

#include <shellapi.h>

#include <algorithm>
#include <vector>

#include "sys/files.h"
#include "sys/text.h"

namespace sys {
namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kUncPrefix = L"\\\\?\\UNC\\";

bool IsSlash(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// A name no Win32 call can open as one entry (Wine lists such names made on a Unix host as they are).
bool IsOpenableName(std::wstring_view name) {
  if (name.empty() || name == L"." || name == L"..") return false;
  for (wchar_t c : name)
    if (c < 32 || std::wstring_view(L"\\/:*?\"<>|").find(c) != std::wstring_view::npos) return false;
  return true;
}

// Appends the components of rest to out (a root ending in a backslash), "." dropped and ".." taking the
// last one back; false when ".." would leave the root.
bool AppendComponents(std::wstring_view rest, std::wstring& out) {
  std::vector<size_t> ends;  // where out ended before each component
  size_t i = 0;
  while (i < rest.size()) {
    size_t end = i;
    while (end < rest.size() && !IsSlash(rest[end])) ++end;
    std::wstring_view part = rest.substr(i, end - i);
    if (part == L"..") {
      if (ends.empty()) return false;
      out.resize(ends.back());
      ends.pop_back();
    } else if (!part.empty() && part != L".") {
      ends.push_back(out.size());
      if (out.back() != L'\\') out.push_back(L'\\');
      out.append(part);
    }
    i = end + 1;
  }
  return true;
}

// A component without its trailing dots and blanks: Wine's final paths drop them.
std::wstring_view Stripped(std::wstring_view part) {
  while (!part.empty() && (part.back() == L'.' || part.back() == L' ')) part.remove_suffix(1);
  return part;
}

bool SameComponent(std::wstring_view a, std::wstring_view b) {
  a = Stripped(a);
  b = Stripped(b);
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

std::vector<std::wstring_view> Components(std::wstring_view path) {
  std::vector<std::wstring_view> parts;
  size_t i = 0;
  while (i <= path.size()) {
    size_t end = path.find(L'\\', i);
    if (end == std::wstring_view::npos) end = path.size();
    if (end > i) parts.push_back(path.substr(i, end - i));
    i = end + 1;
  }
  return parts;
}

// Whether two paths (both without the "\\?\" prefix) name the same place, component by component,
// ignoring case and trailing dots and blanks.
bool SamePlace(std::wstring_view a, std::wstring_view b) {
  std::vector<std::wstring_view> x = Components(a), y = Components(b);
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i)
    if (!SameComponent(x[i], y[i])) return false;
  return true;
}

// A "\\?\" path as the plain path it stands for ("\\?\UNC\s\x" as "\\s\x").
std::wstring_view WithoutPrefix(std::wstring_view path, std::wstring& buffer) {
  if (path.starts_with(kUncPrefix)) {
    buffer.assign(L"\\\\").append(path.substr(kUncPrefix.size()));
    return buffer;
  }
  if (path.starts_with(kLongPrefix) || path.starts_with(L"\\\\.\\")) return path.substr(kLongPrefix.size());
  return path;
}

DWORD VolumeSerial(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileInformationByHandle(handle, &info) ? info.dwVolumeSerialNumber : 0;
}

// Whether the handle's entry lies on the volume of the path's drive or share. Wine gives an entry
// outside every drive (a host link's target) serial 0 and its host path as the path on its volume.
bool OnVolumeOf(HANDLE handle, std::wstring_view path) {
  std::wstring root;
  if (path.size() >= 2 && path[1] == L':') {
    root.assign(kLongPrefix).append(path.substr(0, 2)).push_back(L'\\');
  } else if (path.starts_with(L"\\\\")) {
    size_t server = path.find(L'\\', 2);
    size_t share = server == std::wstring_view::npos ? server : path.find(L'\\', server + 1);
    if (server == std::wstring_view::npos) return false;
    root.assign(kUncPrefix).append(path.substr(2, share == std::wstring_view::npos ? share : share - 2));
    root.push_back(L'\\');
  } else {
    return false;
  }
  UniqueHandle top(CreateFileW(root.c_str(), FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  DWORD serial = top ? VolumeSerial(top.Get()) : 0;
  return serial != 0 && serial == VolumeSerial(handle);
}

// The final path of the handle's entry, without the "\\?\" prefix. Wine 8 has none for a path past
// MAX_PATH; then the path on its volume is compared with what follows the drive, on that drive's volume.
std::wstring FinalPath(HANDLE handle, std::wstring_view& comparedWith) {
  constexpr DWORD kLongest = 32768;
  thread_local std::vector<wchar_t> buffer(kLongest + sizeof(FILE_NAME_INFO));
  DWORD n = GetFinalPathNameByHandleW(handle, buffer.data(), kLongest, 0);
  if (n > 0 && n < kLongest) {
    std::wstring plain;
    return std::wstring(WithoutPrefix(std::wstring_view(buffer.data(), n), plain));
  }
  auto* name = reinterpret_cast<FILE_NAME_INFO*>(buffer.data());
  if (!GetFileInformationByHandleEx(handle, FileNameInfo, name, static_cast<DWORD>(buffer.size() * sizeof(wchar_t))) ||
      !OnVolumeOf(handle, comparedWith))
    return {};
  if (comparedWith.size() >= 2 && comparedWith[1] == L':')
    comparedWith.remove_prefix(2);
  else if (comparedWith.starts_with(L"\\\\"))
    comparedWith.remove_prefix(1);
  return std::wstring(name->FileName, name->FileNameLength / sizeof(wchar_t));
}

UniqueHandle OpenEntry(const std::wstring& exact, DWORD access) {
  return UniqueHandle(CreateFileW(exact.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                  nullptr));
}

bool SameObject(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION x, y;
  return GetFileInformationByHandle(a, &x) && GetFileInformationByHandle(b, &y) &&
         x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
         x.nFileIndexLow == y.nFileIndexLow;
}

// Where the components of a "\\?\" path begin: after "\\?\X:\" or "\\?\UNC\".
size_t RootLength(std::wstring_view exact) {
  return exact.starts_with(kUncPrefix) ? kUncPrefix.size() : std::min(exact.size(), kLongPrefix.size() + 3);
}

// Whether the handle, opened by exact, is the entry at exact itself and not something a link leads to.
bool ReachedDirectly(HANDLE handle, const std::wstring& exact) {
  std::wstring exactBuffer;
  std::wstring_view wanted = WithoutPrefix(exact, exactBuffer);
  std::wstring got = FinalPath(handle, wanted);
  if (got.empty()) return false;
  if (!SamePlace(got, wanted)) {
    // The path as written may hold short (8.3) names, which the final path gives long.
    std::wstring longForm(32768, L'\0');
    DWORD n = GetLongPathNameW(exact.c_str(), longForm.data(), static_cast<DWORD>(longForm.size()));
    if (n == 0 || n >= longForm.size()) return false;
    longForm.resize(n);
    std::wstring_view longWanted = WithoutPrefix(longForm, exactBuffer);
    if (!SamePlace(FinalPath(handle, longWanted), longWanted)) return false;
  }
  // Wine's final path drops trailing dots and blanks, so "x." and a link "x." to its sibling "x" both
  // compare equal: a component that ends so must not be the same object as that sibling.
  for (size_t start = RootLength(exact); start < exact.size();) {
    size_t end = std::min(exact.find(L'\\', start), exact.size());
    size_t kept = Stripped(std::wstring_view(exact).substr(start, end - start)).size();
    if (start + kept < end) {
      UniqueHandle self = OpenEntry(exact.substr(0, end), FILE_READ_ATTRIBUTES);
      UniqueHandle sibling = OpenEntry(exact.substr(0, start + kept), FILE_READ_ATTRIBUTES);
      if (!self || (sibling && SameObject(self.Get(), sibling.Get()))) return false;
    }
    start = end + 1;
  }
  return true;
}

bool SameTime(const FILETIME& a, const LARGE_INTEGER& b) {
  return a.dwLowDateTime == static_cast<DWORD>(b.QuadPart) &&
         a.dwHighDateTime == static_cast<DWORD>(static_cast<uint64_t>(b.QuadPart) >> 32);
}

EntryCheck OpenFailure(const std::wstring& exact) {
  DWORD error = GetLastError();
  EntryCheck check = EntryCheck::kNotOpened;
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
    check = EntryCheck::kGone;
  else if (error == ERROR_INVALID_NAME || error == ERROR_BAD_PATHNAME)
    check = EntryCheck::kBadName;
  else {
    DWORD attributes = GetFileAttributesW(exact.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
      check = EntryCheck::kLink;
    else if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
      check = EntryCheck::kFolder;
  }
  SetLastError(error);
  return check;
}

// Sets the attributes that can be set; the others (folder, link, compressed, ...) are the entry's nature.
bool SetBasicAttributes(HANDLE entry, DWORD attributes) {
  constexpr DWORD kSettable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                              FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE |
                              FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  FILE_BASIC_INFO info{};  // times of 0 stay as they are
  info.FileAttributes = attributes & kSettable;
  // 0 would leave the attributes as they are.
  if (info.FileAttributes == 0) info.FileAttributes = FILE_ATTRIBUTE_NORMAL;
  return SetFileInformationByHandle(entry, FileBasicInfo, &info, sizeof info) != FALSE;
}

int64_t RecycledItems(std::wstring_view path) {
  SHQUERYRBINFO info{};
  info.cbSize = sizeof info;
  std::wstring root = path.size() >= 3 && path[1] == L':' ? std::wstring(path.substr(0, 3)) : std::wstring();
  if (FAILED(SHQueryRecycleBinW(root.empty() ? nullptr : root.c_str(), &info))) return -1;
  return info.i64NumItems;
}

}  // namespace

std::wstring ExactForm(std::string_view path) {
  std::wstring wide = Widen(path);
  if (wide.starts_with(kLongPrefix)) return wide;
  std::wstring_view rest = wide;
  if (rest.starts_with(L"\\\\.\\")) rest.remove_prefix(4);  // the device form of a drive path
  std::wstring exact;
  if (rest.size() >= 3 && IsDriveLetter(rest[0]) && rest[1] == L':' && IsSlash(rest[2])) {
    exact.assign(kLongPrefix).append(rest.substr(0, 2)).push_back(L'\\');
    rest.remove_prefix(3);
  } else if (rest.size() == wide.size() && rest.size() > 2 && IsSlash(rest[0]) && IsSlash(rest[1]) &&
             !IsSlash(rest[2])) {
    exact.assign(kUncPrefix);
    rest.remove_prefix(2);
  } else {
    return {};
  }
  if (!AppendComponents(rest, exact)) return {};
  return exact;
}

bool PlainFormKeepsPath(std::string_view path) {
  if (path.size() >= MAX_PATH) return false;
  std::wstring wide = Widen(path);
  if (wide.size() >= MAX_PATH || wide.find(L'/') != std::wstring::npos) return false;
  std::wstring_view rest;
  if (wide.size() >= 3 && IsDriveLetter(wide[0]) && wide[1] == L':' && wide[2] == L'\\')
    rest = std::wstring_view(wide).substr(3);
  else if (wide.size() > 2 && wide[0] == L'\\' && wide[1] == L'\\' && wide[2] != L'\\' && wide[2] != L'?' &&
           wide[2] != L'.')
    rest = std::wstring_view(wide).substr(2);
  else
    return false;
  for (std::wstring_view part : Components(rest))
    if (Stripped(part).size() != part.size() || !IsPlainFileName(Narrow(part))) return false;
  return true;
}

std::optional<FileRecord> FileRecord::Of(std::string_view path) {
  std::wstring exact = ExactForm(path);
  if (exact.empty()) return std::nullopt;
  UniqueHandle handle = OpenEntry(exact, FILE_READ_ATTRIBUTES);
  FILE_BASIC_INFO basic;
  FILE_STANDARD_INFO standard;
  if (!handle || !GetFileInformationByHandleEx(handle.Get(), FileBasicInfo, &basic, sizeof basic) ||
      !GetFileInformationByHandleEx(handle.Get(), FileStandardInfo, &standard, sizeof standard) ||
      (basic.FileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ||
      !ReachedDirectly(handle.Get(), exact))
    return std::nullopt;
  FileRecord record;
  std::string full = Narrow(WithoutPrefix(exact, exact));
  record.folder = ExtractFilePath(full);
  record.name = ExtractFileName(full);
  record.attributes = basic.FileAttributes;
  record.size = static_cast<uint64_t>(standard.EndOfFile.QuadPart);
  record.lastWrite.dwLowDateTime = static_cast<DWORD>(basic.LastWriteTime.QuadPart);
  record.lastWrite.dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(basic.LastWriteTime.QuadPart) >> 32);
  return record;
}

std::optional<DWORD> EntryAttributes(std::string_view path) {
  std::wstring exact = ExactForm(path);
  DWORD attributes = exact.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(exact.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return attributes;
}

bool SetEntryAttributes(std::string_view path, DWORD attributes) {
  std::wstring exact = ExactForm(path);
  if (exact.empty()) {
    SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  UniqueHandle entry = OpenEntry(exact, FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES);
  return entry && SetBasicAttributes(entry.Get(), attributes);
}

ExactFile ExactFile::OpenChecked(const std::wstring& exact, DWORD access, bool folders, const FileRecord* record) {
  ExactFile file;
  UniqueHandle handle = OpenEntry(exact, access);
  if (!handle) {
    file.check_ = OpenFailure(exact);
    return file;
  }
  FILE_BASIC_INFO basic;
  FILE_STANDARD_INFO standard;
  if (!GetFileInformationByHandleEx(handle.Get(), FileBasicInfo, &basic, sizeof basic) ||
      !GetFileInformationByHandleEx(handle.Get(), FileStandardInfo, &standard, sizeof standard)) {
    file.check_ = EntryCheck::kNotOpened;
    return file;
  }
  const bool folder = (basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) || standard.Directory;
  if (basic.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    file.check_ = EntryCheck::kLink;
  } else if (folder && !folders) {
    file.check_ = EntryCheck::kFolder;
  } else if (!ReachedDirectly(handle.Get(), exact)) {
    file.check_ = EntryCheck::kLink;
  } else if (record && (static_cast<uint64_t>(standard.EndOfFile.QuadPart) != record->size ||
                        !SameTime(record->lastWrite, basic.LastWriteTime))) {
    file.check_ = EntryCheck::kChanged;
  } else {
    file.check_ = EntryCheck::kSame;
    file.handle_ = std::move(handle);
  }
  return file;
}

ExactFile ExactFile::Open(const FileRecord& record, bool forReading) {
  std::wstring name = Widen(record.name);
  std::wstring exact = IsOpenableName(name) ? ExactForm(record.folder) : std::wstring();
  if (exact.empty() || record.folder.empty() || (record.folder.back() != '\\' && record.folder.back() != '/')) {
    ExactFile file;
    file.check_ = EntryCheck::kBadName;
    SetLastError(ERROR_INVALID_NAME);
    return file;
  }
  if (exact.back() != L'\\') exact.push_back(L'\\');
  exact.append(name);
  DWORD access = DELETE | FILE_READ_ATTRIBUTES | SYNCHRONIZE | (forReading ? GENERIC_READ : 0);
  return OpenChecked(exact, access, false, &record);
}

ExactFile ExactFile::OpenPresent(std::string_view path, EntryKinds kinds) {
  std::wstring exact = ExactForm(path);
  size_t name = exact.find_last_of(L'\\') + 1;
  if (exact.empty() || name < RootLength(exact) || !IsOpenableName(std::wstring_view(exact).substr(name))) {
    ExactFile file;
    file.check_ = EntryCheck::kBadName;
    SetLastError(ERROR_INVALID_NAME);
    return file;
  }
  return OpenChecked(exact, DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES | SYNCHRONIZE,
                     kinds == EntryKinds::kFilesAndFolders, nullptr);
}

bool ExactFile::SetAttributes(DWORD attributes) { return handle_ && SetBasicAttributes(handle_.Get(), attributes); }

bool ExactFile::Delete() {
  if (!handle_) return false;
  FILE_DISPOSITION_INFO disposition{TRUE};
  bool deleted = SetFileInformationByHandle(handle_.Get(), FileDispositionInfo, &disposition, sizeof disposition);
  DWORD error = GetLastError();
  handle_.Reset();
  SetLastError(error);
  return deleted;
}

bool ExactFile::MoveTo(std::string_view target) {
  if (!handle_) return false;
  std::wstring to = ExactForm(target);
  if (to.empty()) {
    SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + to.size() * sizeof(wchar_t));
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->ReplaceIfExists = FALSE;
  rename->RootDirectory = nullptr;
  rename->FileNameLength = static_cast<DWORD>(to.size() * sizeof(wchar_t));
  to.copy(rename->FileName, to.size());
  if (!SetFileInformationByHandle(handle_.Get(), FileRenameInfo, rename, static_cast<DWORD>(buffer.size())))
    return false;
  handle_.Reset();
  return true;
}

bool ExactFile::CopyTo(std::string_view target) {
  if (!handle_) return false;
  std::wstring to = ExactForm(target);
  UniqueHandle copy(
      to.empty() ? INVALID_HANDLE_VALUE
                 : CreateFileW(to.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!copy) return false;
  FILE_BASIC_INFO basic;
  bool ok = GetFileInformationByHandleEx(handle_.Get(), FileBasicInfo, &basic, sizeof basic) &&
            SetFilePointerEx(handle_.Get(), LARGE_INTEGER{}, nullptr, FILE_BEGIN);
  std::vector<char> chunk(1 << 16);
  while (ok) {
    DWORD got = 0, written = 0;
    ok = ReadFile(handle_.Get(), chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr);
    if (!ok || got == 0) break;
    ok = WriteFile(copy.Get(), chunk.data(), got, &written, nullptr) && written == got;
  }
  if (ok) {
    FILETIME lastWrite{static_cast<DWORD>(basic.LastWriteTime.QuadPart),
                       static_cast<DWORD>(static_cast<uint64_t>(basic.LastWriteTime.QuadPart) >> 32)};
    ok = SetFileTime(copy.Get(), nullptr, nullptr, &lastWrite);
  }
  copy.Reset();
  if (ok && basic.FileAttributes != FILE_ATTRIBUTE_NORMAL) ok = SetFileAttributesW(to.c_str(), basic.FileAttributes);
  if (!ok) {
    DWORD error = GetLastError();
    SetFileAttributesW(to.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileW(to.c_str());
    SetLastError(error);
  }
  return ok;
}

RecycleResult RecycleExactFile(const FileRecord& record, EntryCheck* check) {
  ExactFile file = ExactFile::Open(record);
  if (check) *check = file.Check();
  if (!file) return RecycleResult::kChecked;
  std::string path = record.Path();
  // The shell takes plain paths, reads wildcards in them, and cannot take a long one.
  if (!PlainFormKeepsPath(path)) return RecycleResult::kNameRefused;
  std::wstring wide = Widen(path);
  // Without a recycle bin to report on, the shell would delete the file for good and call it success.
  int64_t before = RecycledItems(wide);
  if (before < 0) return RecycleResult::kNoBin;
  std::wstring from = wide;
  from.push_back(L'\0');  // the list ends with two zeros
  SHFILEOPSTRUCTW operation{};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
  // The shell opens the entry itself (Wine's waits for other handles to go): the check ends right here.
  file.Close();
  int result = SHFileOperationW(&operation);
  std::wstring exact = ExactForm(path);
  if (result != 0 || operation.fAnyOperationsAborted || GetFileAttributesW(exact.c_str()) != INVALID_FILE_ATTRIBUTES)
    return RecycleResult::kFailed;
  // A file the bin cannot take is deleted for good, still with success: only a bin that grew counts.
  return RecycledItems(wide) > before ? RecycleResult::kRecycled : RecycleResult::kFailed;
}

std::optional<RealFolder> QueryRealFolder(std::string_view path) {
  std::wstring exact = ExactForm(path);
  if (exact.empty()) return std::nullopt;
  // Followed on purpose: what is compared is the folder the path leads to.
  UniqueHandle handle(CreateFileW(exact.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  if (!handle || !GetFileInformationByHandle(handle.Get(), &info) ||
      !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return std::nullopt;
  RealFolder folder;
  std::wstring buffer;
  std::wstring_view written = WithoutPrefix(exact, buffer);
  folder.finalPath = FinalPath(handle.Get(), written);
  folder.volume = info.dwVolumeSerialNumber;
  folder.index = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  UniqueHandle self = OpenEntry(exact, FILE_READ_ATTRIBUTES);
  FILE_BASIC_INFO basic;
  folder.throughLink = !self || !GetFileInformationByHandleEx(self.Get(), FileBasicInfo, &basic, sizeof basic) ||
                       (basic.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || !ReachedDirectly(self.Get(), exact);
  return folder;
}

}  // namespace sys
