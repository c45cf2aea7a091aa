#include "sys/exact_entry.h"

#include "sys/handles.h"
#include "sys/text.h"

namespace sys {

std::string ExactPath(std::string_view path) {
  if (path.starts_with("\\\\?\\")) return std::string(path);
  // \\srv\share\x becomes \\?\UNC\srv\share\x: the two leading backslashes give way to the UNC
  // prefix.
  if (path.starts_with("\\\\")) return "\\\\?\\UNC\\" + std::string(path.substr(2));
  // Only a letter, a colon and a backslash make a full drive path; C:x and C:/x stay unchanged.
  const bool drive = path.size() >= 3 && path[1] == ':' && path[2] == '\\' &&
                     ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  return drive ? "\\\\?\\" + std::string(path) : std::string(path);
}

std::optional<DWORD> EntryAttributes(std::string_view path) {
  DWORD attributes = GetFileAttributesW(Widen(ExactPath(path)).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return attributes;
}

bool SetEntryAttributes(std::string_view path, DWORD attributes) {
  // OPEN_REPARSE_POINT opens a link itself rather than its target, and BACKUP_SEMANTICS lets the
  // call open a folder.
  UniqueHandle entry(CreateFileW(Widen(ExactPath(path)).c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  // A failed open returns false and leaves the system's error for GetLastError.
  if (!entry) return false;
  // The attributes that can be set; the others (folder, link, compressed, ...) are the entry's nature.
  constexpr DWORD kSettable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                              FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE |
                              FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  FILE_BASIC_INFO info{};  // times of 0 stay as they are
  // FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN, for instance, sets only HIDDEN.
  info.FileAttributes = attributes & kSettable;
  // 0 would leave the attributes as they are.
  if (info.FileAttributes == 0) info.FileAttributes = FILE_ATTRIBUTE_NORMAL;
  return SetFileInformationByHandle(entry.Get(), FileBasicInfo, &info, sizeof info) != FALSE;
}

}  // namespace sys
