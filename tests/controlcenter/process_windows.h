// Windows of other processes of the prefix, for tests that start the suite's programs as a user does.
#pragma once

#include <windows.h>

#include <set>
#include <string>

#include "sys/files.h"

namespace controlcenter_test {

// The folder the tests and the staged programs run from, with its trailing backslash.
inline std::string TestsFolder() { return sys::ExtractFilePath(sys::ModuleFileName()); }

// A shown top-level window of another process whose text is the title and that is not among those
// known before; nullptr when there is none.
inline HWND ForeignWindow(const wchar_t* title, const std::set<HWND>& before = {}) {
  struct Search {
    const wchar_t* title;
    const std::set<HWND>& before;
    HWND found = nullptr;
  } search{title, before};
  EnumWindows(
      [](HWND hwnd, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD process = 0;
        GetWindowThreadProcessId(hwnd, &process);
        wchar_t text[256] = {};
        GetWindowTextW(hwnd, text, 256);
        if (process != GetCurrentProcessId() && wcscmp(text, s->title) == 0 && IsWindowVisible(hwnd) &&
            !s->before.count(hwnd)) {
          s->found = hwnd;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A top-level window of the process whose text is the title, shown or not; nullptr when there is none.
inline HWND ProcessWindow(DWORD processId, const wchar_t* title) {
  struct Search {
    DWORD processId;
    const wchar_t* title;
    HWND found = nullptr;
  } search{processId, title};
  EnumWindows(
      [](HWND hwnd, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD process = 0;
        GetWindowThreadProcessId(hwnd, &process);
        wchar_t text[256] = {};
        GetWindowTextW(hwnd, text, 256);
        if (process != s->processId || wcscmp(text, s->title) != 0) return TRUE;
        s->found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace controlcenter_test
