/*
 * Checks the process-launching layer in two ways. A recording launcher is installed through
 * SetLauncher, so calls made through CurrentLauncher are captured by kind and argument. The real
 * SystemLauncher is then run against programs on disk. The second test shows that StartAndWait
 * blocks until the child ends: regedit imports a .reg file, and the test then looks for the key
 * that file creates.
 */
#include "support/recording_launcher.h"
#include "sys/launcher.h"
#include "sys/registry.h"

#include <gtest/gtest.h>

#include "sys/files.h"

namespace {

TEST(Launcher, RecordingLauncherStandsInForTheSystemOne) {
  sys::RecordingLauncher recorder;
  // SetLauncher returns the launcher it replaces. The test expects the system launcher to be the
  // default, and passing nullptr at the end restores it.
  sys::Launcher* previous = sys::SetLauncher(&recorder);
  EXPECT_NE(dynamic_cast<sys::SystemLauncher*>(previous), nullptr);

  sys::Launcher& launcher = sys::CurrentLauncher();
  EXPECT_TRUE(launcher.StartAndWait("regedit /s \"C:\\undo\\1.reg\"", SW_HIDE));
  EXPECT_TRUE(launcher.ShellExecute("open", "notepad.exe", "a.txt", "C:\\", SW_SHOWDEFAULT));
  // The two calls after this are expected to return false yet still be recorded, which the count
  // of four below checks.
  recorder.succeed = false;
  EXPECT_FALSE(launcher.Start("explorer.exe", SW_SHOWNORMAL));
  EXPECT_FALSE(launcher.ExitWindows(EWX_REBOOT));

  ASSERT_EQ(recorder.calls.size(), 4u);
  EXPECT_EQ(recorder.calls[0].kind, "wait");
  EXPECT_EQ(recorder.calls[0].file, "regedit /s \"C:\\undo\\1.reg\"");
  EXPECT_EQ(recorder.calls[0].showCommand, SW_HIDE);
  EXPECT_EQ(recorder.calls[1].kind, "shell");
  EXPECT_EQ(recorder.calls[1].verb, "open");
  EXPECT_EQ(recorder.calls[1].file, "notepad.exe");
  EXPECT_EQ(recorder.calls[1].parameters, "a.txt");
  EXPECT_EQ(recorder.calls[1].folder, "C:\\");
  EXPECT_EQ(recorder.calls[2].kind, "start");
  EXPECT_EQ(recorder.calls[3].kind, "exit");
  EXPECT_EQ(recorder.calls[3].flags, static_cast<unsigned>(EWX_REBOOT));

  EXPECT_EQ(sys::SetLauncher(nullptr), &recorder);
  EXPECT_NE(dynamic_cast<sys::SystemLauncher*>(&sys::CurrentLauncher()), nullptr);
}

TEST(Launcher, StartAndWaitReturnsWhenTheProgramHasEnded) {
  std::string folder = sys::CreateTempFolder("zlaunch_");
  ASSERT_FALSE(folder.empty());
  // A GUI program: console programs leave a console host behind under Wine that keeps the
  // test runner's output open.
  std::string key = "Software\\ZarnikTests\\Launcher" + std::to_string(GetCurrentProcessId());
  std::string reg = folder + "mark.reg";
  EXPECT_TRUE(sys::WriteFileBytes(reg, "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\" + key + "]\r\n\"done\"=\"1\"\r\n"));
  sys::SystemLauncher launcher;
  ASSERT_TRUE(launcher.StartAndWait("regedit.exe /s \"" + reg + "\"", SW_HIDE));
  sys::Registry registry(HKEY_CURRENT_USER);
  // The key can only exist once regedit has finished importing the file, which is what shows that
  // StartAndWait waited for the program to end.
  EXPECT_TRUE(registry.KeyExists(key));
  (void)registry.DeleteKey("Software\\ZarnikTests\\Launcher" + std::to_string(GetCurrentProcessId()));

  // A missing program or an empty command line must make each entry point report failure rather
  // than success.
  EXPECT_FALSE(launcher.StartAndWait(folder + "missing.exe", SW_HIDE));
  EXPECT_FALSE(launcher.Start(folder + "missing.exe", SW_HIDE));
  EXPECT_FALSE(launcher.Start("", SW_HIDE));
  EXPECT_FALSE(launcher.ShellExecute("open", folder + "missing.exe", "", "", SW_HIDE));
  // Started in the temporary folder, not in the test's own: a running program keeps its folder.
  EXPECT_TRUE(launcher.ShellExecute("open", "rundll32.exe", "", sys::TempFolder(), SW_HIDE));
  EXPECT_TRUE(launcher.Start("rundll32.exe", SW_HIDE));
  (void)sys::RemoveFolderTree(folder);
}

}  // namespace
