// Programs of the suite started as a user starts them: a fresh program folder, their windows, their end.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/process.h"
#include "sys/files.h"
#include "sys/text.h"

namespace testing_support {

// The folder of the test executable, where the programs are staged beside it.
inline std::filesystem::path TestsFolder() {
  return std::filesystem::path(sys::Widen(sys::ModuleFileName())).parent_path();
}

// A fresh suite folder with one program and main.dll in it.
class ProgramFolder {
 public:
  explicit ProgramFolder(const std::string& program) {
    namespace fs = std::filesystem;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    path_ =
        fs::path(temp) / ("zarnik_startup_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(counter_++));
    fs::remove_all(path_);
    fs::create_directories(path_);
    fs::copy_file(TestsFolder() / program, path_ / program);
    fs::copy_file(TestsFolder() / "main.dll", path_ / "main.dll");
  }
  ~ProgramFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  void Write(const std::filesystem::path& relative, const std::string& bytes) const {
    std::filesystem::create_directories((path_ / relative).parent_path());
    std::ofstream(path_ / relative, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path path_;
  static inline int counter_ = 0;
};

inline std::string WindowText(HWND hwnd) {
  wchar_t text[512];
  int n = GetWindowTextW(hwnd, text, 512);
  return sys::Narrow(std::wstring_view(text, n));
}

// A visible top-level window of the process that is wanted; nullptr when none came within the time.
inline HWND WaitForWindow(DWORD processId, const std::function<bool(HWND)>& wanted, DWORD ms = 60000) {
  struct Search {
    DWORD pid;
    const std::function<bool(HWND)>* wanted;
    HWND found;
  } search{processId, &wanted, nullptr};
  for (DWORD waited = 0; waited < ms; waited += 100) {
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
          auto* s = reinterpret_cast<Search*>(param);
          DWORD pid = 0;
          GetWindowThreadProcessId(hwnd, &pid);
          if (pid == s->pid && IsWindowVisible(hwnd) && (*s->wanted)(hwnd)) {
            s->found = hwnd;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    Sleep(100);
  }
  return nullptr;
}

// Closes the main window as its title bar does; the process is to end. Returns its exit code.
inline DWORD CloseProgram(HWND main, const Process& process) {
  PostMessageW(main, WM_CLOSE, 0, 0);
  DWORD code = process.WaitExit(20000);
  EXPECT_NE(code, STILL_ACTIVE);
  return code;
}

}  // namespace testing_support
