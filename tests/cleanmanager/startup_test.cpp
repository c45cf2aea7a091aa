// The clean manager started as a user starts it: a real process in a fresh program folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <shlobj.h>
#include <tlhelp32.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/program_process.h"
#include "support/temp_folder.h"
#include "sys/files.h"
#include "sys/ini.h"
#include "sys/shell.h"

namespace {

using testing_support::Process;
using testing_support::WindowText;

HWND WaitForMainWindow(DWORD processId) {
  return testing_support::WaitForWindow(processId, [](HWND hwnd) { return WindowText(hwnd) == "Clean Manager"; });
}

TEST(CleanManagerStartup, RunsUntilClosedAndKeepsItsSettings) {
  testing_support::ProgramFolder folder("vistomel.exe");
  Process program(folder.Path() / "vistomel.exe");
  ASSERT_TRUE(program.Started());
  HWND main = WaitForMainWindow(program.Id());
  ASSERT_NE(main, nullptr);
  EXPECT_NE(GetMenu(main), nullptr);

  // A second start brings the first copy back and ends at once, whatever its switches.
  ShowWindow(main, SW_MINIMIZE);
  Process second(folder.Path() / "vistomel.exe", L" -min");
  EXPECT_EQ(second.WaitExit(30000), 0u);
  for (int i = 0; i < 50 && (IsIconic(main) || !IsWindowVisible(main)); ++i) Sleep(100);
  EXPECT_TRUE(IsWindowVisible(main));

  EXPECT_EQ(testing_support::CloseProgram(main, program), 0u);
  sys::IniFile ini((folder.Path() / "vistomel.ini").string());
  EXPECT_EQ(ini.ReadString("scheduler", "Autorun", ""), "0");
  EXPECT_EQ(ini.ReadString("main", "DeleteType", ""), "1");
  EXPECT_EQ(ini.ReadString("regmasks", "8", ""), "0");
}

// A visible child window of main that is wanted; nullptr when none.
HWND FindChild(HWND main, const std::function<bool(const std::string& text)>& wanted) {
  struct Search {
    const std::function<bool(const std::string&)>* wanted;
    HWND found;
  } search{&wanted, nullptr};
  EnumChildWindows(
      main,
      [](HWND child, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        if (!IsWindowVisible(child) || !(*s->wanted)(WindowText(child))) return TRUE;
        s->found = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The ids of a process's threads.
std::set<DWORD> ThreadsOf(DWORD processId) {
  std::set<DWORD> ids;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return ids;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
    if (entry.th32OwnerProcessID == processId) ids.insert(entry.th32ThreadID);
  CloseHandle(snapshot);
  return ids;
}

// Waits for the end of a process's threads that are not among earlier ones, at most timeoutMs.
void WaitForLaterThreads(DWORD processId, const std::set<DWORD>& earlier, DWORD timeoutMs) {
  std::vector<HANDLE> threads;
  for (DWORD id : ThreadsOf(processId))
    if (!earlier.contains(id))
      if (HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, id)) threads.push_back(thread);
  if (!threads.empty()) WaitForMultipleObjects(static_cast<DWORD>(threads.size()), threads.data(), TRUE, timeoutMs);
  for (HANDLE thread : threads) CloseHandle(thread);
}

// Shortcuts in a folder of the user's profile, gone with it.
struct ProfileShortcuts {
  ProfileShortcuts() { std::filesystem::create_directories(testing_support::TempFolder::Native(folder)); }
  ~ProfileShortcuts() {
    std::error_code ignored;
    std::filesystem::remove_all(testing_support::TempFolder::Native(folder), ignored);
  }
  std::string folder =
      sys::SpecialFolderPath(CSIDL_PROFILE) + "\\zarnik_shortcuts_" + std::to_string(GetCurrentProcessId());
};

// The wizard's drive search judges the shortcuts of the user folders on its worker thread, after
// the registry search on the window's thread: the program outlives the worker's end.
TEST(CleanManagerStartup, AWizardSearchThatJudgesShortcutsRunsThrough) {
  ProfileShortcuts shortcuts;
  testing_support::TempFolder files;
  std::string present = files.Write("present.exe", "MZ");
  sys::ShellLink link;
  ASSERT_TRUE(link.Write(shortcuts.folder + "\\sound.lnk", {present, "", "", ""}));
  ASSERT_TRUE(link.Write(shortcuts.folder + "\\folder.lnk", {files.Path(), "", "", ""}));
  ASSERT_TRUE(link.Write(shortcuts.folder + "\\dead.lnk", {files.Path() + "\\gone.txt", "", "", ""}));
  ASSERT_TRUE(link.Write(shortcuts.folder + "\\dead2.lnk", {files.Path() + "\\gone\\x.bmp", "", "", ""}));

  testing_support::ProgramFolder folder("vistomel.exe");
  folder.Write("vistomel.ini", "[main]\r\nScanDisk_mask=0\r\nScan_lnk=1\r\nScanOnlyUserFolders=1\r\nScan_zero=0\r\n");
  // What a thread's end frees first differed from one start of the program to the next: a few starts.
  for (int run = 0; run < 6; ++run) {
    Process program(folder.Path() / "vistomel.exe", L" -fc");  // no notice at the end
    ASSERT_TRUE(program.Started());
    HWND main = WaitForMainWindow(program.Id());
    ASSERT_NE(main, nullptr);
    HWND start = FindChild(main, [](const std::string& text) { return text == "Начать поиск"; });
    ASSERT_NE(start, nullptr);
    // The click returns when the search has ended; its worker thread ends with it (waited for here, a
    // second at most): a fault at its end ends the process.
    std::set<DWORD> earlier = ThreadsOf(program.Id());
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(start, BM_CLICK, 0, 0, SMTO_NORMAL, 60000, &ignored);
    WaitForLaterThreads(program.Id(), earlier, 1000);
    ASSERT_EQ(program.WaitExit(100), STILL_ACTIVE)
        << "run " << run << ": exit code " << std::hex << program.WaitExit(0);
    EXPECT_NE(FindChild(main, [](const std::string& text) { return text.starts_with("2 ("); }), nullptr);
    EXPECT_NE(FindChild(main, [](const std::string& text) { return text.starts_with("Search completed! Time - "); }),
              nullptr);
    EXPECT_EQ(testing_support::CloseProgram(main, program), 0u);
  }
}

}  // namespace
