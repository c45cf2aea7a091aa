/*
 * Tests how the program folder is derived from an executable path and that the work folders are
 * created below it. The first test checks path edge cases; the second creates the folders in a
 * temporary folder and calls again to show existing folders and their files stay in place.
 */
#include "tweakmanager/model/work_folders.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "support/temp_folder.h"
#include "sys/files.h"
#include "sys/text.h"

using testing_support::TempFolder;

namespace {

// True only when the attributes can be read and the directory bit is set.
bool IsFolder(const std::string& path) {
  DWORD attributes = GetFileAttributesW(sys::Widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

TEST(WorkFolders, ProgramFolderEndsInExactlyOneBackslash) {
  struct Case {
    const char* executable;
    const char* folder;
  };
  // A doubled separator collapses to one, "C:telquara.exe" still yields "C:\", a UNC share is
  // kept, and a bare file name yields an empty folder.
  const Case cases[] = {
      {"C:\\Zarnik Utilities\\telquara.exe", "C:\\Zarnik Utilities\\"},
      {"C:\\Zarnik Utilities\\\\telquara.exe", "C:\\Zarnik Utilities\\"},
      {"C:\\telquara.exe", "C:\\"},
      {"C:telquara.exe", "C:\\"},
      {"\\\\server\\share\\telquara.exe", "\\\\server\\share\\"},
      {"telquara.exe", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(tweakmanager::ProgramFolderOf(c.executable), c.folder) << c.executable;
  EXPECT_EQ(tweakmanager::ProgramFolderOf(sys::ModuleFileName()).back(), '\\');
}

TEST(WorkFolders, CreatesTheFoldersBesideTheProgram) {
  TempFolder temp;
  const std::string base = temp.Path() + "\\";
  tweakmanager::WorkFolders folders = tweakmanager::CreateWorkFolders(temp.Path() + "\\telquara.exe");
  EXPECT_EQ(folders.programFolder, base);
  EXPECT_EQ(folders.pluginsFolder, base + "Plugins");
  EXPECT_EQ(folders.skinsFolder, base + "Skins");
  EXPECT_EQ(folders.updateFolder, base + "Update");
  EXPECT_EQ(folders.logsFolder, base + "Logs");
  EXPECT_EQ(folders.languageFolder, base + "Language");
  EXPECT_EQ(folders.undoFolder, base + "Undo\\Telquara");
  for (const std::string& path : {folders.pluginsFolder, folders.skinsFolder, folders.updateFolder, folders.logsFolder,
                                  folders.languageFolder, folders.undoFolder})
    EXPECT_TRUE(IsFolder(path)) << path;

  // Existing folders and their contents stay as they are.
  std::string kept = temp.Write("Plugins\\kept.plg", "[main]\r\nversion=1\r\n");
  // A second call over folders that already exist must not remove the file written into Plugins.
  tweakmanager::CreateWorkFolders(temp.Path() + "\\telquara.exe");
  EXPECT_NE(GetFileAttributesW(sys::Widen(kept).c_str()), INVALID_FILE_ATTRIBUTES);
}
