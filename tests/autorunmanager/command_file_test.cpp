/*
 * Tests the helpers that turn an autorun command line into a program file and judge it. They cover
 * the folder list read from the registry, pulling the file out of a command, matching commands
 * against running processes, and the version-resource text shown for a file. Most tests share the
 * folder list that Folders() loads once from the default registry. The boot-folder test edits a
 * machine-wide Setup value and writes back any earlier value at its end.
 */
#include "autorunmanager/command_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures.h"
#include "sys/files.h"
#include "sys/registry.h"
#include "sys/text.h"
#include "support/temp_folder.h"

namespace {

using autorun_testing::Folders;

TEST(FolderList, FiveFoldersEachEndingInABackslash) {
  const autorun::FolderList& folders = Folders();
  EXPECT_TRUE(sys::SameText(folders[autorun::kWindowsFolder], "C:\\windows\\"));
  EXPECT_TRUE(sys::SameText(folders[autorun::kSystemFolder], "C:\\windows\\system32\\"));
  EXPECT_FALSE(folders[autorun::kUserStartupFolder].empty());
  EXPECT_FALSE(folders[autorun::kCommonStartupFolder].empty());
  // Empty entries are allowed, since the boot folder is empty when the Setup key has no BootDir;
  // any other folder must end in a backslash.
  for (const std::string& folder : folders)
    if (!folder.empty()) {
      EXPECT_EQ(folder.back(), '\\') << folder;
    }
}

TEST(FolderList, BootFolderFromTheSetupKey) {
  sys::Registry registry(HKEY_LOCAL_MACHINE);
  const char* setup = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Setup";
  ASSERT_TRUE(registry.OpenKey(setup, true));
  std::optional<std::string> old = registry.ReadString("BootDir");
  // LoadFolderList adds the trailing backslash, so the stored "C:" comes back as "C:\".
  ASSERT_TRUE(registry.WriteString("BootDir", "C:"));
  EXPECT_EQ(autorun::LoadFolderList(registry)[autorun::kBootFolder], "C:\\");
  // The key is opened again, without creating it, before the value is deleted, because
  // LoadFolderList used the same registry object.
  ASSERT_TRUE(registry.OpenKey(setup, false));
  ASSERT_TRUE(registry.DeleteValue("BootDir"));
  EXPECT_EQ(autorun::LoadFolderList(registry)[autorun::kBootFolder], "");
  ASSERT_TRUE(registry.OpenKey(setup, false));
  // The earlier BootDir, if there was one, is written back; a failed write is ignored.
  if (old) (void)registry.WriteString("BootDir", *old);
}

TEST(ExtractCommandFile, TheAutorunForm) {
  const autorun::FolderList& folders = Folders();
  struct Case {
    std::string command, file;
  } cases[] = {
      {"\"C:\\Program Files\\My App\\App.exe\" /background", "c:\\program files\\my app\\app.exe"},
      {"c:\\it's\\app.exe", "c:\\it"},
      {"rundll32.exe shell32.dll,Control_RunDLL", "rundll32.exe"},
      {"rundll32.exe c:\\x\\y.dll,Entry", "c:\\x\\y.dll"},
      {"%1", ""},
      {"", ""},
      {"\\\\server\\share\\tool.exe", ""},
      {"http://example.com/x.exe", ""},
      {"notepad", folders[autorun::kWindowsFolder] + "notepad.exe"},
      {"nosuchprogram", "nosuchprogram"},
  };
  // In these cases an apostrophe ends an unquoted path, and rundll32 gives way to a DLL only when
  // that DLL is given with a path. Placeholders, empty commands, UNC paths and URLs give no file,
  // "notepad" is found in the Windows folder with ".exe" added, and an unknown bare name comes
  // back as it was.
  for (const Case& c : cases)
    EXPECT_TRUE(sys::SameText(autorun::ExtractCommandFile(c.command, folders), c.file))
        << c.command << " -> " << autorun::ExtractCommandFile(c.command, folders);
}

TEST(ExtractCommandFile, BareNameSearchOrder) {
  testing_support::TempFolder windowsFolder, systemFolder;
  const std::string windows = windowsFolder.Path() + "\\", system = systemFolder.Path() + "\\";
  autorun::FolderList folders;
  folders[autorun::kWindowsFolder] = windows;
  folders[autorun::kSystemFolder] = system;
  // Each file written below takes precedence over the one before it, so the order of preference is
  // system\tool, then windows\tool, then windows\tool.exe, then system\tool.exe. With none of them
  // present, the bare name is returned unchanged.
  EXPECT_EQ(autorun::ExtractCommandFile("tool", folders), "tool");
  ASSERT_TRUE(sys::WriteFileBytes(system + "tool.exe", "x"));
  EXPECT_TRUE(sys::SameText(autorun::ExtractCommandFile("tool", folders), system + "tool.exe"));
  ASSERT_TRUE(sys::WriteFileBytes(windows + "tool.exe", "x"));
  EXPECT_TRUE(sys::SameText(autorun::ExtractCommandFile("tool", folders), windows + "tool.exe"));
  ASSERT_TRUE(sys::WriteFileBytes(windows + "tool", "x"));
  EXPECT_TRUE(sys::SameText(autorun::ExtractCommandFile("tool", folders), windows + "tool"));
  ASSERT_TRUE(sys::WriteFileBytes(system + "tool", "x"));
  EXPECT_TRUE(sys::SameText(autorun::ExtractCommandFile("tool", folders), system + "tool"));
}

// The shared form differs from the autorun form: it leaves placeholders and rundll32 commands
// unjudged, and it keeps an apostrophe inside the path while dropping one at the end.
TEST(ExtractCommandFile, PathChecksFormUnchanged) {
  shared::SystemFolders folders = shared::QuerySystemFolders();
  EXPECT_EQ(shared::ExtractCommandFile("%1", folders), shared::kNotJudged);
  EXPECT_EQ(shared::ExtractCommandFile("rundll32.exe shell32.dll,Control_RunDLL", folders), shared::kNotJudged);
  EXPECT_EQ(shared::ExtractCommandFile("c:\\tools\\app.exe'", folders), "c:\\tools\\app.exe");
  EXPECT_EQ(shared::ExtractCommandFile("c:\\it's\\app.exe", folders), "c:\\it's\\app.exe");
}

TEST(RunningPrograms, TheTestItselfIsFoundByNameWithAndWithoutExtension) {
  std::vector<std::string> processes;
  autorun::GetProcessList(&processes);
  autorun::GetProcessList(nullptr);
  ASSERT_FALSE(processes.empty());
  std::string self = sys::ModuleFileName();
  // Each process by its image's full file name.
  EXPECT_TRUE(
      std::any_of(processes.begin(), processes.end(), [&](const std::string& p) { return sys::SameText(p, self); }));
  // Without a process list the current processes are used; the quotes and the argument are
  // stripped before the match.
  EXPECT_TRUE(autorun::IsCommandRunning("\"" + self + "\" --flag", Folders()));
  // A bare name without extension is matched with ".exe" too, ignoring case.
  EXPECT_TRUE(autorun::IsCommandRunning("nosuchdir\\AUTORUNMANAGER_TESTS", Folders(), processes));
  EXPECT_TRUE(autorun::IsCommandRunning("EXPLORER", Folders(), {"C:\\windows\\EXPLORER.EXE"}));
  // ".exe" is added only when the name has no extension, so "explorer.com" does not match.
  EXPECT_FALSE(autorun::IsCommandRunning("explorer.com", Folders(), {"C:\\windows\\EXPLORER.EXE"}));
  EXPECT_FALSE(autorun::IsCommandRunning("c:\\nowhere\\nosuchprogram.exe", Folders()));
  // "%1" gives no file, so it matches nothing even when a process path ends in it.
  EXPECT_FALSE(autorun::IsCommandRunning("%1", Folders(), {"C:\\x\\%1"}));
}

TEST(FileInfoText, FromTheVersionResource) {
  // The test executable carries an empty CompanyName and the FileDescription Tool.
  EXPECT_EQ(autorun::FileInfoText(sys::ModuleFileName(), autorun_testing::Messages()), ", Name: Tool.");
  EXPECT_EQ(autorun::ReadVersionString(sys::ModuleFileName(), "FileDescription"), "Tool");
  testing_support::TempFolder folder;
  ASSERT_TRUE(sys::WriteFileBytes(folder.Path() + "\\plain.exe", "MZ"));
  // A file without a version resource gives empty text, and so does a file that is missing.
  EXPECT_EQ(autorun::FileInfoText(folder.Path() + "\\plain.exe", autorun_testing::Messages()), "");
  EXPECT_EQ(autorun::FileInfoText(folder.Path() + "\\missing.exe", autorun_testing::Messages()), "");
  std::string kernel = autorun::FileInfoText("C:\\windows\\system32\\kernel32.dll", autorun_testing::Messages());
  EXPECT_EQ(kernel.back(), '.');
}

}  // namespace
