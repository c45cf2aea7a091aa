/*
 * Checks that sys::FileVersionInfo::Read parses a version resource. The test binary's own resource
 * supplies known fixed version numbers, a translation list and string tables for each translation.
 * A plain text file and a missing path give an empty optional, and a system library gives fixed
 * numbers. String lookups use the first listed translation unless one is passed.
 */
#include "sys/file_version.h"

#include <gtest/gtest.h>

#include "sys/files.h"

namespace {

// sys_tests.exe carries the version resource of version_fixture.rc.
TEST(FileVersionInfo, FixedNumbersAndTheStringTable) {
  std::optional<sys::FileVersionInfo> info = sys::FileVersionInfo::Read(sys::ModuleFileName());
  ASSERT_TRUE(info);
  EXPECT_EQ(info->FileVersion(), (sys::VersionNumber{1, 2, 3, 4}));
  EXPECT_EQ(info->FileVersion()->Text(), "1.2.3.4");
  EXPECT_EQ(info->ProductVersion(), (sys::VersionNumber{5, 6, 70, 65535}));
  EXPECT_EQ(info->Translations(), (std::vector<sys::VersionTranslation>{{0x0419, 0x04B0}, {0x0409, 0x04B0}}));
  // The first translation's table answers.
  EXPECT_EQ(info->String("FileDescription"), "Инструмент");
  // Empty text comes back both for CompanyName and for the absent Comments, so an empty result
  // does not show whether a key exists.
  EXPECT_EQ(info->String("CompanyName"), "");
  EXPECT_EQ(info->String("FileVersion"), "1.2.3.4 beta");
  EXPECT_EQ(info->String("Comments"), "");  // absent
  // An explicit translation picks another table. 0x0407 is not in the translation list, so its
  // lookup gives empty text.
  EXPECT_EQ(info->String("FileDescription", {0x0409, 0x04B0}), "Tool");
  EXPECT_EQ(info->String("FileDescription", {0x0407, 0x04B0}), "");
}

TEST(FileVersionInfo, FilesWithoutOne) {
  std::string folder = sys::CreateTempFolder("zversion_");
  ASSERT_TRUE(sys::WriteFileBytes(folder + "plain.txt", "no resources here"));
  EXPECT_FALSE(sys::FileVersionInfo::Read(folder + "plain.txt"));
  EXPECT_FALSE(sys::FileVersionInfo::Read(folder + "missing.dll"));
  EXPECT_TRUE(sys::RemoveFolderTree(folder));
  // The system's own libraries have one.
  std::optional<sys::FileVersionInfo> kernel = sys::FileVersionInfo::Read("C:\\windows\\system32\\kernel32.dll");
  ASSERT_TRUE(kernel);
  EXPECT_TRUE(kernel->FileVersion());
}

}  // namespace
