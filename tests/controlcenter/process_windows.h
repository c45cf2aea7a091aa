// Windows of other processes of the prefix, for tests that start the suite's programs as a user does.
#pragma once

#include <windows.h>

#include <set>
#include <string>

#include "sys/files.h"

namespace controlcenter_test {

// The folder the tests and the staged programs run from, with its trailing backslash.
inline std::string TestsFolder() { return sys::ExtractFilePath(sys::ModuleFileName()); }

// The first top-level window whose process and text pass the test; nullptr when there is none.
template <class Test>
HWND FindTopWindow(const Test& test) {
  struct Search {
    const Test& test;
    HWND found = nullptr;
  } search{test};
  EnumWindows(
      [](HWND hwnd, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD process = 0;
        GetWindowThreadProcessId(hwnd, &process);
        wchar_t text[256] = {};
        GetWindowTextW(hwnd, text, 256);
        if (!s->test(hwnd, process, std::wstring(text))) return TRUE;
        s->found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A shown top-level window of another process whose text is the title and that is not among those
// known before; nullptr when there is none.
inline HWND ForeignWindow(const wchar_t* title, const std::set<HWND>& before = {}) {
  return FindTopWindow([&](HWND hwnd, DWORD process, const std::wstring& text) {
    return process != GetCurrentProcessId() && text == title && IsWindowVisible(hwnd) && !before.count(hwnd);
  });
}

// A top-level window of the process whose text is the title, shown or not; nullptr when there is none.
inline HWND ProcessWindow(DWORD processId, const wchar_t* title) {
  return FindTopWindow(
      [&](HWND, DWORD process, const std::wstring& text) { return process == processId && text == title; });
}

}  // namespace controlcenter_test
