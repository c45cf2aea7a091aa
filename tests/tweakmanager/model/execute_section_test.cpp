/*
 * Tests RunExecuteSection and RefreshWindow. The fixture swaps in a RecordingLauncher on
 * construction and restores the previous launcher on destruction, so run entries are recorded
 * rather than started. RunExecuteSection walks the EXECUTE section in file order, passing refresh
 * entries to a callback and run entries to the launcher. RefreshWindow is also called directly
 * with a hung window on another thread.
 */
#include "tweakmanager/model/execute_section.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"
#include "sys/ini.h"
#include "support/recording_launcher.h"
#include "sys/launcher.h"

namespace {

using namespace tweakmanager;

class ExecuteSectionTest : public ::testing::Test {
 protected:
  // SetLauncher returns the launcher it replaces, which is kept so the destructor can restore it.
  ExecuteSectionTest() { previous_ = sys::SetLauncher(&launcher_); }
  ~ExecuteSectionTest() override { sys::SetLauncher(previous_); }

  sys::RecordingLauncher launcher_;
  sys::Launcher* previous_ = nullptr;
  testing_support::TempFolder folder_;
};

TEST_F(ExecuteSectionTest, RunsEntriesInFileOrder) {
  // Keys match case-insensitively and inside longer names: refreshwindow1 and MyRefreshWindow2
  // refresh, RUN launches, and other is ignored.
  sys::IniFile ini(folder_.Write("p.plg",
                                 "[main]\r\nversion=1\r\n[EXECUTE]\r\nrefreshwindow1=time\r\nother=x.exe\r\n"
                                 "RUN=notepad.exe\r\nMyRefreshWindow2=Taskbar\r\n"));
  PluginFile plugin(ini, "english", "XP");
  std::vector<std::string> events;
  // Counting launches inside the callback proves the order: time comes before the run and Taskbar
  // after it.
  RunExecuteSection(plugin, [&](const std::string& action) {
    events.push_back(action + " after " + std::to_string(launcher_.calls.size()) + " runs");
  });
  EXPECT_EQ(events, (std::vector<std::string>{"time after 0 runs", "Taskbar after 1 runs"}));
  ASSERT_EQ(launcher_.calls.size(), 1u);
  const sys::RecordingLauncher::Call& run = launcher_.calls[0];
  EXPECT_EQ(run.kind, "shell");
  EXPECT_EQ(run.verb, "open");
  EXPECT_EQ(run.file, "notepad.exe");
  EXPECT_EQ(run.parameters, "");
  EXPECT_EQ(run.folder, "");
  EXPECT_EQ(run.showCommand, SW_SHOWDEFAULT);
}

TEST_F(ExecuteSectionTest, PluginWithoutExecuteRunsNothing) {
  // Only a section named EXECUTE runs; Execute2 is ignored.
  sys::IniFile ini(folder_.Write("p.plg", "[main]\r\nversion=1\r\n[Execute2]\r\nrun=notepad.exe\r\n"));
  PluginFile plugin(ini, "english", "XP");
  int refreshed = 0;
  RunExecuteSection(plugin, [&](const std::string&) { ++refreshed; });
  EXPECT_EQ(refreshed, 0);
  EXPECT_TRUE(launcher_.calls.empty());
}

// Whether or not the shell's windows exist here, nothing may land in our own queue.
TEST(RefreshWindowTest, NothingReachesTheCallersQueue) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  for (const char* action : {"icon_links", "ICON_NAMES", "time", "start", "taskbar"}) {
    SCOPED_TRACE(action);
    RefreshWindow(action);
    // A window handle of -1 limits the peek to messages posted to the thread with no window.
    EXPECT_FALSE(PeekMessageW(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
  }
  EXPECT_FALSE(RefreshWindow("nothing"));
}

// A window whose thread does not answer must not hold a broadcast.
TEST(RefreshWindowTest, BroadcastPassesAHungWindow) {
  // Manual-reset events: ready says the window exists, and release lets its thread go on and
  // destroy it.
  HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread hung([&] {
    HWND window = CreateWindowExW(0, L"STATIC", L"ZarnikHungWindow", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    SetEvent(ready);
    WaitForSingleObject(release, INFINITE);  // no messages are pumped meanwhile
    DestroyWindow(window);
  });
  WaitForSingleObject(ready, INFINITE);
  // release is set only after this returns, so a broadcast that waited on the window would never
  // finish.
  EXPECT_TRUE(RefreshWindow("All Windows"));
  SetEvent(release);
  hung.join();
  CloseHandle(ready);
  CloseHandle(release);
}

}  // namespace
