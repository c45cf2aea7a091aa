// The autorun manager started as a user starts it: a second start brings the running copy to the front
// and ends before it makes a window; closing the window writes brosmick.ini.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "support/process.h"
#include "support/program_process.h"
#include "support/top_windows.h"
#include "support/temp_folder.h"
#include "sys/files.h"
#include "sys/ini.h"
#include "sys/text.h"

namespace {

// The top-level window of the process with that text; nullptr when there is none.
HWND WindowOf(DWORD processId, const wchar_t* title) {
  return testing_support::FindTopWindow(
      [&](HWND, DWORD process, const std::wstring& text) { return process == processId && text == title; });
}

HWND WaitForShownWindow(DWORD processId, const wchar_t* title) {
  for (int i = 0; i < 100; ++i) {
    if (HWND window = WindowOf(processId, title); window && IsWindowVisible(window)) return window;
    Sleep(100);
  }
  return nullptr;
}

TEST(AutorunManagerProcess, ASecondStartEndsAndTheCloseWritesTheSettings) {
  testing_support::TempFolder temp;
  std::string suite = temp.MakeFolder("Zarnik Utilities");
  std::string tests = sys::ExtractFilePath(sys::ModuleFileName());
  for (const char* file : {"brosmick.exe", "main.dll"})
    ASSERT_TRUE(CopyFileW(sys::Widen(tests + file).c_str(), sys::Widen(suite + "\\" + file).c_str(), FALSE));
  std::string exe = suite + "\\brosmick.exe";

  testing_support::Process first(sys::Widen(exe));
  ASSERT_TRUE(first.Started());
  HWND main = WaitForShownWindow(first.Id(), L"Autorun Manager");
  ASSERT_NE(main, nullptr);
  EXPECT_NE(WindowOf(first.Id(), L"Zarnik Autorun"), nullptr);  // the application window

  testing_support::Process second(sys::Widen(exe));
  ASSERT_TRUE(second.Started());
  EXPECT_EQ(second.WaitExit(10000), 0u);
  EXPECT_EQ(WindowOf(second.Id(), L"Autorun Manager"), nullptr);

  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(first.WaitExit(10000), 0u);
  sys::IniFile settings(suite + "\\brosmick.ini");
  EXPECT_EQ(settings.ReadString("Preference", "PageIndex", "<none>"), "0");
  EXPECT_EQ(settings.ReadString("Preference", "ButtonsBarVisible", "<none>"), "1");
}

// A copy ends as soon as its window closes, so a start at that moment shows a window of its own.
TEST(AutorunManagerProcess, AStartWhileACopyClosesShowsItsWindow) {
  testing_support::ProgramFolder suite("brosmick.exe");
  std::filesystem::path exe = suite.Path() / "brosmick.exe";
  testing_support::Process first(exe);
  HWND main = WaitForShownWindow(first.Id(), L"Autorun Manager");
  ASSERT_NE(main, nullptr);
  ULONGLONG closed = GetTickCount64();
  PostMessageW(main, WM_CLOSE, 0, 0);
  testing_support::Process second(exe);
  EXPECT_EQ(first.WaitExit(10000), 0u);
  // Ended at once, with room for a loaded machine (a copy that lingered took about 4 s).
  EXPECT_LE(GetTickCount64() - closed, 1500u) << "ms from the close to the end of the autorun manager";
  HWND again = WaitForShownWindow(second.Id(), L"Autorun Manager");
  ASSERT_NE(again, nullptr) << "the second start ended without a window";
  PostMessageW(again, WM_CLOSE, 0, 0);
  EXPECT_EQ(second.WaitExit(10000), 0u);
}

}  // namespace
