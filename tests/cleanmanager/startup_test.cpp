// The clean manager started as a user starts it: a real process in a fresh program folder.
#include <gtest/gtest.h>
#include <windows.h>

#include "support/program_process.h"
#include "sys/ini.h"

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

}  // namespace
