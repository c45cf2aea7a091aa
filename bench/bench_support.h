// What the benchmarks share: a timer and the bare folder walk they measure against.
#pragma once

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

inline double Milliseconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The raw baseline: the listing calls, recursing into folders (never into links), adding up the sizes,
// nothing else. path ends with a backslash.
inline size_t BareWalk(std::wstring& path, uint64_t& bytes) {
  size_t entries = 0;
  size_t length = path.size();
  path += L"*";
  WIN32_FIND_DATAW data;
  HANDLE find =
      FindFirstFileExW(path.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  path.resize(length);
  if (find == INVALID_HANDLE_VALUE) return 0;
  do {
    const wchar_t* name = data.cFileName;
    if (name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0))) continue;
    ++entries;
    bytes += (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      path += name;
      path += L'\\';
      entries += BareWalk(path, bytes);
      path.resize(length);
    }
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return entries;
}

// The same walk through the listing that carries file ids, as the folder walker reads it: each folder
// opened and listed through its handle (FileIdBothDirectoryInfo, 64 KB a request).
inline size_t BareIdWalk(std::wstring& path, uint64_t& bytes) {
  size_t entries = 0;
  size_t length = path.size();
  path.pop_back();  // opened by its name without the trailing backslash
  HANDLE folder = CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | SYNCHRONIZE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  path.push_back(L'\\');
  if (folder == INVALID_HANDLE_VALUE) return 0;
  // One buffer per depth, as the walker keeps them.
  thread_local std::vector<std::vector<LONGLONG>> buffers;
  size_t depth = static_cast<size_t>(std::count(path.begin(), path.end(), L'\\'));
  if (buffers.size() <= depth) buffers.resize(depth + 1);
  std::vector<LONGLONG>& buffer = buffers[depth];
  if (buffer.empty()) buffer.resize(64 * 1024 / sizeof(LONGLONG));
  FILE_INFO_BY_HANDLE_CLASS kind = FileIdBothDirectoryRestartInfo;
  while (GetFileInformationByHandleEx(folder, kind, buffer.data(), 64 * 1024)) {
    kind = FileIdBothDirectoryInfo;
    for (auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(buffer.data());;
         entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(reinterpret_cast<const char*>(entry) +
                                                                entry->NextEntryOffset)) {
      std::wstring_view name(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
      if (name != L"." && name != L"..") {
        ++entries;
        bytes += static_cast<uint64_t>(entry->EndOfFile.QuadPart);
        if ((entry->FileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            !(entry->FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
          path.append(name).push_back(L'\\');
          entries += BareIdWalk(path, bytes);
          path.resize(length);
        }
      }
      if (entry->NextEntryOffset == 0) break;
    }
  }
  CloseHandle(folder);
  return entries;
}

// The middle of the rounds' figures.
inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// An empty file for a fixture tree.
inline bool MakeFile(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

}  // namespace bench
