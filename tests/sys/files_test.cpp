/*
 * Exercises the sys file helpers: path splitting on backslashes, byte-exact reads and writes,
 * folder creation and removal, listing with wildcard masks, forced deletion of read-only files,
 * and the process and temporary folder queries. The FilesTest fixture creates a fresh temporary
 * folder per test and removes the whole tree in TearDown, so tests may leave files behind. The
 * last test checks IsPlainFileName, which accepts bare names that stay in one folder and rejects
 * device names, separators, drive prefixes, wildcards and control characters.
 */
#include "sys/files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "sys/text.h"

namespace {

TEST(FilePaths, FolderNameAndExtensionParts) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
    const char* ext;
    const char* changed;  // ChangeFileExt(path, ".new")
  } cases[] = {
      {"C:\\a\\b.txt", "C:\\a\\", "b.txt", ".txt", "C:\\a\\b.new"},
      {"b.tar.gz", "", "b.tar.gz", ".gz", "b.tar.new"},
      {"C:b", "C:", "b", "", "C:b.new"},
      {"C:\\a.d\\noext", "C:\\a.d\\", "noext", "", "C:\\a.d\\noext.new"},
      {"C:\\a\\", "C:\\a\\", "", "", "C:\\a\\.new"},
      {"\\\\srv\\share\\.cfg", "\\\\srv\\share\\", ".cfg", ".cfg", "\\\\srv\\share\\.new"},
      {"", "", "", "", ".new"},
  };
  // Each row goes through all four splitters. For example, "b.tar.gz" keeps only the part after
  // the last dot as its extension, so ChangeFileExt swaps ".gz" alone, and an empty path becomes
  // just ".new".
  for (const Case& c : cases) {
    EXPECT_EQ(sys::ExtractFilePath(c.path), c.folder) << c.path;
    EXPECT_EQ(sys::ExtractFileName(c.path), c.name) << c.path;
    EXPECT_EQ(sys::ExtractFileExt(c.path), c.ext) << c.path;
    EXPECT_EQ(sys::ChangeFileExt(c.path, ".new"), c.changed) << c.path;
  }
  EXPECT_EQ(sys::IncludeTrailingBackslash("C:\\a"), "C:\\a\\");
  EXPECT_EQ(sys::IncludeTrailingBackslash("C:\\a\\"), "C:\\a\\");
  // An empty path still gains a backslash and becomes a single backslash rather than staying
  // empty.
  EXPECT_EQ(sys::IncludeTrailingBackslash(""), "\\");
  EXPECT_EQ(sys::ExcludeTrailingBackslash("C:\\a\\"), "C:\\a");
  EXPECT_EQ(sys::ExcludeTrailingBackslash("C:\\a"), "C:\\a");
}

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = sys::CreateTempFolder("zfiles_");
    ASSERT_FALSE(folder_.empty());
  }
  // The result is discarded because ListFolderAndRemoveTree removes folder_ itself, so this second
  // removal may find nothing there.
  void TearDown() override { (void)sys::RemoveFolderTree(folder_); }
  std::string folder_;
};

TEST_F(FilesTest, BytesFoldersAndRenames) {
  std::string sub = folder_ + "sub\\deep\\er";
  EXPECT_FALSE(sys::CreateDirectory(sub));  // one level only
  // ForceDirectories creates every missing level and accepts a trailing backslash. Calling it
  // again below on the existing path also succeeds.
  ASSERT_TRUE(sys::ForceDirectories(sub + "\\"));
  EXPECT_TRUE(sys::DirectoryExists(sub));
  EXPECT_FALSE(sys::FileExists(sub));
  EXPECT_TRUE(sys::ForceDirectories(sub));

  std::string file = sub + "\\file.bin";
  // Five bytes including a NUL, 0xFF and CR LF. The length argument is needed because the literal
  // would otherwise end at the NUL, and the exact read-back shows that no text translation
  // happens.
  std::string bytes("a\0\xFF\r\n", 5);
  EXPECT_FALSE(sys::ReadFileBytes(file));
  // FileSize reports -1 for a missing file, and further down for a folder too.
  EXPECT_EQ(sys::FileSize(file), -1);
  ASSERT_TRUE(sys::AppendFileBytes(file, bytes));
  ASSERT_TRUE(sys::AppendFileBytes(file, "tail"));
  EXPECT_EQ(sys::ReadFileBytes(file), bytes + "tail");
  EXPECT_EQ(sys::FileSize(file), 9);
  ASSERT_TRUE(sys::WriteFileBytes(file, "new"));
  EXPECT_EQ(sys::ReadFileBytes(file), "new");
  EXPECT_TRUE(sys::FileExists(file));
  EXPECT_FALSE(sys::DirectoryExists(file));
  EXPECT_EQ(sys::FileSize(sub), -1);

  std::string other = sub + "\\other.bin";
  ASSERT_TRUE(sys::WriteFileBytes(other, "other"));
  EXPECT_FALSE(sys::RenameFile(file, other));  // the target exists
  EXPECT_EQ(sys::ReadFileBytes(other), "other");
  // The rename succeeds only after the target is deleted, so RenameFile does not overwrite.
  ASSERT_TRUE(sys::DeleteFile(other));
  ASSERT_TRUE(sys::RenameFile(file, other));
  EXPECT_FALSE(sys::FileExists(file));
  EXPECT_EQ(sys::ReadFileBytes(other), "new");
}

TEST_F(FilesTest, NonAsciiNames) {
  // Wine stores file names in the host's locale: without a UTF-8 locale it cannot hold these.
  std::string sub = folder_ + "Папка";
  if (!sys::CreateDirectory(sub))
    GTEST_SKIP() << "this Wine prefix cannot store non-ASCII file names (no UTF-8 locale)";
  ASSERT_TRUE(sys::ForceDirectories(sub + "\\Ещё\\раз"));
  std::string file = sub + "\\Ещё\\файл.txt";
  ASSERT_TRUE(sys::WriteFileBytes(file, "x"));
  EXPECT_EQ(sys::ReadFileBytes(file), "x");
  // The mask differs in case from the file's extension, yet the file is listed, so mask matching
  // ignores case.
  auto entries = sys::ListFolder(sub + "\\Ещё", "*.TXT");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "файл.txt");
  EXPECT_TRUE(sys::RemoveFolderTree(sub));
}

TEST_F(FilesTest, ListFolderAndRemoveTree) {
  ASSERT_TRUE(sys::CreateDirectory(folder_ + "sub.txt"));
  ASSERT_TRUE(sys::WriteFileBytes(folder_ + "a.txt", "12345"));
  ASSERT_TRUE(sys::WriteFileBytes(folder_ + "b.ini", ""));
  ASSERT_TRUE(sys::WriteFileBytes(folder_ + "sub.txt\\inner.txt", "x"));
  // A raw Win32 call marks a.txt read-only so that the attributes field of the listing can be
  // checked.
  ASSERT_TRUE(SetFileAttributesW(sys::Widen(folder_ + "a.txt").c_str(), FILE_ATTRIBUTE_READONLY));

  // The mask matches the folder sub.txt as well as a.txt, but not b.ini or the file inside
  // sub.txt. Listing is therefore one level deep and includes folders.
  auto entries = sys::ListFolder(folder_, "*.txt");
  // The test does not rely on ListFolder's order. Sorting by name gives fixed indexes.
  std::sort(entries.begin(), entries.end(), [](auto& x, auto& y) { return x.name < y.name; });
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "a.txt");
  EXPECT_FALSE(entries[0].isDirectory);
  EXPECT_EQ(entries[0].size, 5);
  EXPECT_TRUE(entries[0].attributes & FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(entries[1].name, "sub.txt");
  EXPECT_TRUE(entries[1].isDirectory);
  EXPECT_EQ(sys::ListFolder(folder_).size(), 3u);  // no "." or ".."
  EXPECT_TRUE(sys::ListFolder(folder_ + "missing").empty());

  // The removal succeeds even with the read-only a.txt and the nested folder in the tree.
  EXPECT_TRUE(sys::RemoveFolderTree(folder_));
  EXPECT_FALSE(sys::DirectoryExists(folder_));
}

TEST_F(FilesTest, ForceDeleteFileTakesReadOnlyFiles) {
  std::string file = folder_ + "locked.txt";
  std::wstring wide = sys::Widen(file);
  ASSERT_TRUE(sys::WriteFileBytes(file, "x"));
  ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
  // Plain DeleteFile refuses a read-only file, while ForceDeleteFile removes it anyway.
  EXPECT_FALSE(sys::DeleteFile(file));
  EXPECT_TRUE(sys::ForceDeleteFile(file));
  EXPECT_FALSE(sys::FileExists(file));
  // On a missing file ForceDeleteFile fails and leaves ERROR_FILE_NOT_FOUND as the last error for
  // the caller to read.
  EXPECT_FALSE(sys::ForceDeleteFile(file));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  // A file that cannot go (open without delete sharing) keeps its read-only attribute.
  ASSERT_TRUE(sys::WriteFileBytes(file, "x"));
  ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY));
  // Opened with read sharing only, so any attempt to delete the file collides with this handle.
  HANDLE open = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(open, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(sys::ForceDeleteFile(file));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  CloseHandle(open);
  // The failed forced delete leaves the read-only attribute as it was.
  EXPECT_TRUE(GetFileAttributesW(wide.c_str()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(sys::ForceDeleteFile(file));
}

TEST(Files, ProcessAndTemporaryFolders) {
  EXPECT_TRUE(sys::EndsText("\\sys_tests.exe", sys::ModuleFileName()));
  std::string temp = sys::TempFolder();
  EXPECT_EQ(temp.back(), '\\');
  EXPECT_TRUE(sys::DirectoryExists(temp));
  // Two calls with the same prefix must give distinct, new, empty folders under TempFolder.
  std::string a = sys::CreateTempFolder("zt_"), b = sys::CreateTempFolder("zt_");
  EXPECT_NE(a, b);
  EXPECT_TRUE(sys::StartsText(temp + "zt_", a));
  EXPECT_TRUE(sys::DirectoryExists(a) && sys::DirectoryExists(b));
  EXPECT_TRUE(sys::ListFolder(a).empty());
  EXPECT_TRUE(sys::RemoveFolderTree(a));
  EXPECT_TRUE(sys::RemoveFolderTree(b));
}

}  // namespace

// Names such as con1 or COM10 pass, because only exact device names are refused, also when
// followed by an extension or a trailing blank as in "NUL .txt". Dot-only names, separators, drive
// colons, wildcards and tabs fail.
TEST(FilePaths, PlainFileNamesStayInTheirFolder) {
  for (const char* name : {"a.plg", "autologon.plg", "con1.plg", "COM10", "Café.plg", "lpt.txt", "x..y"})
    EXPECT_TRUE(sys::IsPlainFileName(name)) << name;
  for (const char* name : {"", ".", "..", "CON", "nul", "COM1", "con.plg", "NUL .txt", "lpt9.ini", "CONOUT$",
                           "..\\telquara_favorities.ini", "a/b", "C:x", "sub\\a.plg", "a?.plg", "a\tb"})
    EXPECT_FALSE(sys::IsPlainFileName(name)) << name;
}
