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
  DWORD serial = top ? VolumeSerialOf(top.Get()) : 0;
  return serial != 0 && serial == VolumeSerialOf(handle);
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

// Two entries reached through one drive's paths: the same volume, so the file ids tell.
bool SameObject(HANDLE a, HANDLE b) {
  uint64_t id = FileIdOf(a);
  return id != 0 && id == FileIdOf(b);
}

// Where the components of a "\\?\" path begin: after "\\?\X:\" or "\\?\UNC\".
size_t RootLength(std::wstring_view exact) {
  return exact.starts_with(kUncPrefix) ? kUncPrefix.size() : std::min(exact.size(), kLongPrefix.size() + 3);
}

// Where the folders of a "\\?\" path begin: after its drive's root or its share ("\\?\UNC\s\share\");
// 0 for a path without one.
size_t FolderStart(std::wstring_view exact) {
  if (!exact.starts_with(kUncPrefix)) return exact.size() >= kLongPrefix.size() + 3 ? kLongPrefix.size() + 3 : 0;
  size_t server = exact.find(L'\\', kUncPrefix.size());
  size_t share = server == std::wstring_view::npos ? server : exact.find(L'\\', server + 1);
  if (server == std::wstring_view::npos || server + 1 == exact.size()) return 0;
  return share == std::wstring_view::npos ? exact.size() : share + 1;
}

// The path with its short (8.3) components written long, as final paths give them (Wine gives a
// "\\?\" path back from GetLongPathNameW unchanged); a component that cannot be read stays as written.
std::wstring LongComponents(const std::wstring& exact) {
  size_t start = RootLength(exact);
  std::wstring path = exact.substr(0, start);
  while (start < exact.size()) {
    size_t end = std::min(exact.find(L'\\', start), exact.size());
    std::wstring_view part = std::wstring_view(exact).substr(start, end - start);
    if (path.back() != L'\\') path.push_back(L'\\');
    // A generated short name holds a "~"; a name with wildcards would match others.
    if (part.find(L'~') != std::wstring_view::npos && part.find_first_of(L"*?") == std::wstring_view::npos) {
      std::wstring probe = path + std::wstring(part);
      WIN32_FIND_DATAW data;
      FindHandle find(FindFirstFileExW(probe.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0));
      if (find) part = data.cFileName;
    }
    path.append(part);
    start = end + 1;
  }
  return path;
}

// Whether the handle, opened by exact, is the entry at exact itself and not something a link leads to.
bool ReachedDirectly(HANDLE handle, const std::wstring& exact) {
  std::wstring exactBuffer;
  std::wstring_view wanted = WithoutPrefix(exact, exactBuffer);
  std::wstring got = FinalPath(handle, wanted);
  if (got.empty()) return false;
  if (!SamePlace(got, wanted)) {
    // The path as written may hold short (8.3) names, which the final path gives long.
    std::wstring longForm = LongComponents(exact);
    if (longForm == exact) return false;
    std::wstring longBuffer;
    std::wstring_view longWanted = WithoutPrefix(longForm, longBuffer);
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

// Whether the held file lies in a recycle bin now: off its volume (Wine keeps its bin outside every
// drive, which it gives serial 0), or in the bin folder at the volume's root (Windows).
bool InRecycleBin(HANDLE file, const BY_HANDLE_FILE_INFORMATION& info, DWORD volume) {
  if (volume != 0 && info.dwVolumeSerialNumber != volume) return true;
  std::wstring_view ignored;
  std::wstring final = FinalPath(file, ignored);
  std::vector<std::wstring_view> parts = Components(final);
  if (parts.size() < 3) return false;
  for (std::wstring_view bin : {L"$Recycle.Bin", L"RECYCLER", L"Recycled"})
    if (SameComponent(parts[1], bin)) return true;
  return false;
}

// The "\\?\" form of the root of the path's drive or share, with its trailing backslash.
std::wstring RootOf(std::wstring_view exact) {
  size_t start = FolderStart(exact);
  std::wstring root(exact.substr(0, start));
  if (!root.empty() && root.back() != L'\\') root.push_back(L'\\');
  return root;
}

bool LeadsTo(std::wstring_view folder, std::wstring_view path) {
  return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == L'\\');
}

}  // namespace

uint64_t FileIdOf(HANDLE handle) {
  struct IoStatus {
    union {
      LONG status;
      void* pointer;
    };
    ULONG_PTR information;
  };
  using Query = LONG(WINAPI*)(HANDLE, IoStatus*, void*, ULONG, int);
  static const Query query =
      reinterpret_cast<Query>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationFile"));
  constexpr int kFileInternalInformation = 6;  // the file's index number on its volume
  IoStatus io{};
  LARGE_INTEGER index{};
  if (!query || query(handle, &io, &index, sizeof index, kFileInternalInformation) < 0) return 0;
  return static_cast<uint64_t>(index.QuadPart);
}

DWORD VolumeSerialOf(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileInformationByHandle(handle, &info) ? info.dwVolumeSerialNumber : 0;
}

EntryCheck HeldFolders::Hold(std::string_view folder, DWORD volume, uint64_t folderId, bool forRemoval) {
  std::wstring exact = ExactForm(folder);
  size_t start = FolderStart(exact);
  if (start == 0) {
    SetLastError(ERROR_INVALID_NAME);
    return EntryCheck::kBadName;
  }
  // What is held already and leads here stays held; a folder wanted for removal is opened for it.
  size_t keep = 0;
  while (keep < levels_.size() && LeadsTo(levels_[keep].exact, exact)) ++keep;
  if (keep > 0 && forRemoval && levels_[keep - 1].exact.size() == exact.size() && !levels_[keep - 1].removable) --keep;
  while (levels_.size() > keep) levels_.pop_back();
  // A folder that is not what it should be is let go, with what this call held above it; what was
  // held before and leads to it stays (a clearing lists it).
  auto refuse = [&](EntryCheck check) {
    while (levels_.size() > keep || (!levels_.empty() && levels_.back().exact.size() == exact.size()))
      levels_.pop_back();
    return check;
  };
  if (!levels_.empty()) start = levels_.back().exact.size() + 1;
  while (start < exact.size()) {
    size_t end = std::min(exact.find(L'\\', start), exact.size());
    Level level;
    level.exact = exact.substr(0, end);
    level.removable = forRemoval && end == exact.size();
    DWORD access = FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE | (level.removable ? DELETE : 0);
    level.handle =
        UniqueHandle(CreateFileW(level.exact.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!level.handle) {
      EntryCheck failure = OpenFailure(level.exact);
      return refuse(failure == EntryCheck::kFolder ? EntryCheck::kNotOpened : failure);
    }
    FILE_BASIC_INFO basic;
    if (!GetFileInformationByHandleEx(level.handle.Get(), FileBasicInfo, &basic, sizeof basic))
      return refuse(EntryCheck::kNotOpened);
    if (basic.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return refuse(EntryCheck::kLink);
    if (!(basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return refuse(EntryCheck::kGone);
    if (!ReachedDirectly(level.handle.Get(), level.exact)) return refuse(EntryCheck::kLink);
    levels_.push_back(std::move(level));
    start = end + 1;
  }
  if (volume != 0 && VolumeSerial(exact) != volume) return refuse(EntryCheck::kReplaced);
  if (folderId != 0) {
    bool held = !levels_.empty() && levels_.back().exact.size() == exact.size();
    // A drive's root is never held: it cannot be renamed.
    UniqueHandle root = held ? UniqueHandle() : OpenEntry(exact, FILE_READ_ATTRIBUTES);
    if (FileIdOf(held ? levels_.back().handle.Get() : root.Get()) != folderId) return refuse(EntryCheck::kReplaced);
  }
  return EntryCheck::kSame;
}

HANDLE HeldFolders::Last() const { return levels_.empty() ? nullptr : levels_.back().handle.Get(); }

bool HeldFolders::RemoveLast() {
  if (levels_.empty() || !levels_.back().removable) return false;
  FILE_DISPOSITION_INFO disposition{TRUE};
  bool removed =
      SetFileInformationByHandle(levels_.back().handle.Get(), FileDispositionInfo, &disposition, sizeof disposition);
  levels_.pop_back();
  return removed;
}

void HeldFolders::Release() {
  while (!levels_.empty()) levels_.pop_back();
}

HeldFolders::Volume& HeldFolders::VolumeOf(std::wstring_view path) {
  std::wstring root = RootOf(path);
  for (Volume& known : volumes_)
    if (CompareStringOrdinal(known.root.data(), static_cast<int>(known.root.size()), root.data(),
                             static_cast<int>(root.size()), TRUE) == CSTR_EQUAL)
      return known;
  Volume& volume = volumes_.emplace_back();
  volume.root = std::move(root);
  UniqueHandle top(CreateFileW(volume.root.c_str(), FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  volume.serial = top ? VolumeSerialOf(top.Get()) : 0;
  return volume;
}

DWORD HeldFolders::VolumeSerial(std::wstring_view path) { return VolumeOf(path).serial; }

bool HeldFolders::HasRecycleBin(std::wstring_view path) {
  Volume& volume = VolumeOf(path);
  if (volume.bin < 0) {
    std::wstring buffer;
    std::wstring root(WithoutPrefix(volume.root, buffer));
    SHQUERYRBINFO info{};
    info.cbSize = sizeof info;
    volume.bin = SUCCEEDED(SHQueryRecycleBinW(root.size() == 3 && root[1] == L':' ? root.c_str() : nullptr, &info));
  }
  return volume.bin == 1;
}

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
  record.volume = VolumeSerialOf(handle.Get());
  record.fileId = FileIdOf(handle.Get());
  UniqueHandle folder = OpenEntry(ExactForm(record.folder), FILE_READ_ATTRIBUTES);
  record.folderId = folder ? FileIdOf(folder.Get()) : 0;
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

ExactFile ExactFile::OpenChecked(const std::wstring& exact, DWORD access, DWORD share, bool folders,
                                 const FileRecord* record) {
  ExactFile file;
  UniqueHandle handle(CreateFileW(exact.c_str(), access, share, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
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
  } else if (record && (record->fileId == 0 || FileIdOf(handle.Get()) != record->fileId)) {
    file.check_ = EntryCheck::kReplaced;
  } else if (record && (static_cast<uint64_t>(standard.EndOfFile.QuadPart) != record->size ||
                        !SameTime(record->lastWrite, basic.LastWriteTime))) {
    file.check_ = EntryCheck::kChanged;
  } else {
    file.check_ = EntryCheck::kSame;
    file.handle_ = std::move(handle);
  }
  return file;
}

ExactFile ExactFile::OpenListed(const FileRecord& record, HeldFolders& folders, DWORD access, DWORD share) {
  ExactFile file;
  std::wstring name = Widen(record.name);
  std::wstring exact = IsOpenableName(name) ? ExactForm(record.folder) : std::wstring();
  if (exact.empty() || record.folder.empty() || (record.folder.back() != '\\' && record.folder.back() != '/')) {
    file.check_ = EntryCheck::kBadName;
    SetLastError(ERROR_INVALID_NAME);
    return file;
  }
  file.check_ = folders.Hold(record.folder, record.volume, record.folderId);
  if (file.check_ != EntryCheck::kSame) return file;
  if (exact.back() != L'\\') exact.push_back(L'\\');
  exact.append(name);
  return OpenChecked(exact, access, share, false, &record);
}

ExactFile ExactFile::Open(const FileRecord& record, HeldFolders& folders, bool forReading) {
  // Shared for reading and writing only: no other handle can delete or rename the file meanwhile.
  return OpenListed(record, folders, DELETE | FILE_READ_ATTRIBUTES | SYNCHRONIZE | (forReading ? GENERIC_READ : 0),
                    FILE_SHARE_READ | FILE_SHARE_WRITE);
}

ExactFile ExactFile::Open(const FileRecord& record, bool forReading) {
  auto folders = std::make_unique<HeldFolders>();
  ExactFile file = Open(record, *folders, forReading);
  if (file) file.ownFolders_ = std::move(folders);
  return file;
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
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, kinds == EntryKinds::kFilesAndFolders,
                     nullptr);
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

RecycleResult RecycleExactFile(const FileRecord& record, EntryCheck* check, HeldFolders* folders) {
  HeldFolders own;
  HeldFolders& held = folders ? *folders : own;
  // The shell opens the file to move it into the bin, so the checked handle shares deletion; the
  // folders stay held, and the handle tells afterwards where the file went.
  ExactFile file = ExactFile::OpenListed(record, held, DELETE | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  if (check) *check = file.Check();
  if (!file) return RecycleResult::kChecked;
  std::string path = record.Path();
  // The shell takes plain paths, reads wildcards in them, and cannot take a long one.
  if (!PlainFormKeepsPath(path)) return RecycleResult::kNameRefused;
  std::wstring exact = ExactForm(path);
  // Without a recycle bin, the shell would delete the file for good and call it success.
  if (!held.HasRecycleBin(exact)) return RecycleResult::kNoBin;
  DWORD volume = held.VolumeSerial(exact);
  std::wstring from = Widen(path);
  from.push_back(L'\0');  // the list ends with two zeros
  SHFILEOPSTRUCTW operation{};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
  if (SHFileOperationW(&operation) != 0 || operation.fAnyOperationsAborted) return RecycleResult::kFailed;
  BY_HANDLE_FILE_INFORMATION info;
  // No link left: the bin could not take it and the shell deleted it for good, with success.
  if (!GetFileInformationByHandle(file.Handle(), &info) || info.nNumberOfLinks == 0) return RecycleResult::kFailed;
  if (InRecycleBin(file.Handle(), info, volume)) return RecycleResult::kRecycled;
  // The checked file is still on its volume: where it is still there the shell took nothing, else it
  // took what had come to its name.
  UniqueHandle there = OpenEntry(exact, FILE_READ_ATTRIBUTES);
  return there && FileIdOf(there.Get()) == FileIdOf(file.Handle()) ? RecycleResult::kFailed : RecycleResult::kOtherWent;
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
