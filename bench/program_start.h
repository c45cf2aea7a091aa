// What the start-up benchmarks share: starting a program until its window is finished, closing it and
// waiting for its end, and the median of the rounds.
#pragma once

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "sys/files.h"
#include "sys/text.h"

namespace bench {

// The folder of the running benchmark, where the programs it starts are staged.
inline std::filesystem::path BenchFolder() {
  return std::filesystem::path(sys::Widen(sys::ModuleFileName())).parent_path();
}

inline std::wstring WindowText(HWND hwnd) {
  wchar_t text[512];
  int n = GetWindowTextW(hwnd, text, 512);
  return std::wstring(text, n);
}

struct StartTimes {
  double shown = -1;    // process start to the finished window
  double ended = -1;    // process start to its end, closed as soon as it was shown
  double closing = -1;  // process start to the close
};

// Starts exe from its folder; its window counts as finished once a visible top-level window of the
// process passes finished (and, with untilIdle, the process waits for input). whileShown then gets the
// window, the process and the moment it was finished; the window is then closed. A time that was not
// reached stays -1.
inline StartTimes TimeStart(
    const std::filesystem::path& exe, const std::wstring& arguments, const std::function<bool(HWND)>& finished,
    bool untilIdle = false,
    const std::function<void(HWND, HANDLE, std::chrono::steady_clock::time_point)>& whileShown = {}) {
  using Clock = std::chrono::steady_clock;
  constexpr DWORD kTimeoutMs = 60000;
  auto since = [](Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };
  StartTimes times;
  std::wstring command = L"\"" + exe.wstring() + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  Clock::time_point start = Clock::now();
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, exe.parent_path().c_str(), &startup,
                      &info))
    return times;
  struct Search {
    DWORD pid;
    const std::function<bool(HWND)>& finished;
    HWND found;
  } search{info.dwProcessId, finished, nullptr};
  auto find = [](HWND hwnd, LPARAM param) -> BOOL {
    auto* s = reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != s->pid || !IsWindowVisible(hwnd) || !s->finished(hwnd)) return TRUE;
    s->found = hwnd;
    return FALSE;
  };
  while (!search.found && since(start) < kTimeoutMs) {
    EnumWindows(find, reinterpret_cast<LPARAM>(&search));
    if (!search.found) Sleep(2);
  }
  if (search.found && (!untilIdle || WaitForInputIdle(info.hProcess, kTimeoutMs) == 0)) {
    times.shown = since(start);
    if (whileShown) whileShown(search.found, info.hProcess, Clock::now());
    times.closing = since(start);
    PostMessageW(search.found, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(info.hProcess, kTimeoutMs) == WAIT_OBJECT_0) times.ended = since(start);
  }
  if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info.hProcess, 1);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return times;
}

}  // namespace bench
