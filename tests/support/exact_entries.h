// Test helpers for entries plain path handling cannot reach: files made and read by their exact name,
// records made from a listing, and the host-made tree of links and Win32-refused names
// (tests/support/hostile_tree.sh, staged by the build beside the test executable).
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "sys/exact_file.h"
#include "sys/files.h"
#include "sys/folder_walker.h"
#include "sys/handles.h"
#include "sys/text.h"

namespace testing_support {

// Makes (or replaces) the file at exactly this path: "x." and "con.tmp" stay what they are.
inline bool WriteExact(const std::string& path, std::string_view bytes) {
  sys::UniqueHandle file(CreateFileW(sys::ExactForm(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  return file && WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

// The bytes of the file at exactly this path; nullopt when it cannot be read.
inline std::optional<std::string> ReadExact(const std::string& path) {
  return sys::ReadFileBytes(sys::Narrow(sys::ExactForm(path)));
}

inline bool ExistsExact(const std::string& path) {
  return GetFileAttributesW(sys::ExactForm(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The record a listing of folder gives for the entry called name (as a scan makes it).
inline sys::FileRecord Listed(const std::string& folder, const std::string& name) {
  sys::FileRecord record;
  sys::FolderWalker walker;
  walker.Walk(folder, [&](const sys::WalkEntry& entry) {
    if (entry.Name() != sys::Widen(name)) return sys::WalkStep::kSkip;
    record = {sys::Narrow(entry.Folder()), name,           entry.Attributes(), entry.Size(), entry.LastWriteTime(),
              entry.VolumeSerial(),        entry.FileId(), entry.FolderId()};
    return sys::WalkStep::kStop;
  });
  return record;
}

// Deletes everything below folder by exact names (a plain-path removal would take "x" for "x." and
// loop on it); links are removed, not followed, where the platform allows.
inline void RemoveBelowExactly(const std::string& folder) {
  std::string base = sys::IncludeTrailingBackslash(folder);
  WIN32_FIND_DATAW data;
  sys::FindHandle find(FindFirstFileW((sys::ExactForm(base) + L"\\*").c_str(), &data));
  if (!find) return;
  do {
    std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    std::string path = base + sys::Narrow(name);
    std::wstring exact = sys::ExactForm(path);
    SetFileAttributesW(exact.c_str(), data.dwFileAttributes & ~FILE_ATTRIBUTE_READONLY);
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      DeleteFileW(exact.c_str());
    } else {
      if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) RemoveBelowExactly(path);
      RemoveDirectoryW(exact.c_str());
    }
  } while (FindNextFileW(find.Get(), &data));
}

// The path written with the short (8.3) names of its components; empty when it has none to give.
inline std::string ShortSpelling(const std::string& path) {
  wchar_t buffer[MAX_PATH];
  DWORD n = GetShortPathNameW(sys::Widen(path).c_str(), buffer, MAX_PATH);
  std::string spelled = n > 0 && n < MAX_PATH ? sys::Narrow(std::wstring_view(buffer, n)) : std::string();
  return spelled.find('~') == std::string::npos ? std::string() : spelled;
}

// C:\tests\hostile_<executable>\ with its trailing backslash.
inline std::string HostileTree(std::string_view executable) {
  return sys::ExtractFilePath(sys::ModuleFileName()) + "hostile_" + std::string(executable) + "\\";
}

}  // namespace testing_support
