// Top-level windows of the prefix, for tests that start the suite's programs as a user does.
#pragma once

#include <windows.h>

#include <string>

namespace testing_support {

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

}  // namespace testing_support
