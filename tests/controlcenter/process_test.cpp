// The control center started as a user starts it: the "minimize" switch keeps it in the tray, and a
// second start brings the running copy out and ends.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "process_windows.h"
#include "support/process.h"
#include "support/program_process.h"
#include "support/temp_folder.h"
#include "sys/text.h"

namespace {

using controlcenter_test::ProcessWindow;
using controlcenter_test::TestsFolder;

constexpr wchar_t kMainCaption[] = L"Zarnik Utilities - Control Center";

using testing_support::Process;

// Waits up to ten seconds for the window.
HWND WaitForWindow(DWORD processId, const wchar_t* title, bool shown) {
  for (int i = 0; i < 100; ++i) {
    HWND window = ProcessWindow(processId, title);
    if (window && (IsWindowVisible(window) != FALSE) == shown) return window;
    Sleep(100);
  }
  return nullptr;
}

TEST(ControlCenterProcess, MinimizeKeepsItInTheTrayAndASecondStartBringsItOut) {
  testing_support::TempFolder temp;
  std::string suite = temp.MakeFolder("Zarnik Utilities");
  for (const char* file : {"ralvinto.exe", "main.dll"})
    ASSERT_TRUE(CopyFileW(sys::Widen(TestsFolder() + file).c_str(), sys::Widen(suite + "\\" + file).c_str(), FALSE));
  std::string exe = suite + "\\ralvinto.exe";

  Process first(sys::Widen(exe), L" -minimize");
  ASSERT_TRUE(first.Started());
  // The main window is made hidden; a second later the start options have long decided it stays so.
  HWND main = WaitForWindow(first.Id(), kMainCaption, false);
  ASSERT_NE(main, nullptr);
  Sleep(1000);
  EXPECT_FALSE(IsWindowVisible(main));

  Process second(sys::Widen(exe));
  ASSERT_TRUE(second.Started());
  EXPECT_EQ(second.WaitExit(10000), 0u);
  EXPECT_NE(WaitForWindow(first.Id(), kMainCaption, true), nullptr) << "the running copy did not come out";

  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(first.WaitExit(10000), 0u);
  EXPECT_TRUE(sys::FileExists(suite + "\\ralvinto.ini"));
}

// A copy ends as soon as its window closes, so a start at that moment shows a window of its own.
TEST(ControlCenterProcess, AStartWhileACopyClosesShowsItsWindow) {
  testing_support::ProgramFolder suite("ralvinto.exe");
  std::filesystem::path exe = suite.Path() / "ralvinto.exe";
  Process first(exe);
  HWND main = WaitForWindow(first.Id(), kMainCaption, true);
  ASSERT_NE(main, nullptr);
  ULONGLONG closed = GetTickCount64();
  PostMessageW(main, WM_CLOSE, 0, 0);
  Process second(exe);
  EXPECT_EQ(first.WaitExit(10000), 0u);
  // Ended at once, with room for a loaded machine (a copy that lingered took about 4 s).
  EXPECT_LE(GetTickCount64() - closed, 1500u) << "ms from the close to the end of the control center";
  HWND again = WaitForWindow(second.Id(), kMainCaption, true);
  ASSERT_NE(again, nullptr) << "the second start ended without a window";
  PostMessageW(again, WM_CLOSE, 0, 0);
  EXPECT_EQ(second.WaitExit(10000), 0u);
}

}  // namespace
