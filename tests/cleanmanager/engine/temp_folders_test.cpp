#include "cleanmanager/engine/temp_folders.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include "cleanmanager/cleanmanager_test_support.h"
#include "cleanmanager/engine/swapped_tree.h"
#include "support/exact_entries.h"
#include "support/temp_folder.h"
#include "sys/files.h"
#include "sys/shell.h"

namespace cleanmanager {
namespace {

using testing_support::TempFolder;

TEST(GetFolderSize, SumsFilesBelowLeavingOutDesktopIniIndexDatAndLinks) {
  TempFolder folder;
  folder.Write("desktop.ini", "0123456789");
  folder.Write("sub\\INDEX.DAT", "0123456789");
  EXPECT_EQ(GetFolderSize(folder.Path()), 0u) << "a folder of only desktop.ini and index.dat";
  folder.Write("a.bin", std::string(3000, 'a'));
  folder.Write("sub\\deeper\\b.bin", std::string(5000, 'b'));
  EXPECT_EQ(GetFolderSize(folder.Path()), 8000u);
  EXPECT_EQ(GetFolderSize(folder.Path() + "\\"), 8000u);
  EXPECT_EQ(GetFolderSize(folder.Path() + "\\missing"), 0u);
  EXPECT_EQ(GetFolderSize(std::string()), 0u) << "an empty path is no folder, not the current one";

  std::string fixture = cleantest::LinkFixture();
  ASSERT_TRUE(sys::FileExists(fixture + "outside\\behind_link.tmp"));
  EXPECT_TRUE(sys::WriteFileBytes(fixture + "outside\\behind_link.tmp", "behind"));
  EXPECT_EQ(GetFolderSize(fixture + "tree"), 0u) << "the size walk went behind a link";
  EXPECT_EQ(GetFolderSize(fixture + "tree\\outside_link"), 0u);
  EXPECT_EQ(GetFolderSize(fixture + "outside"), 6u);
}

TEST(ClearFolderContents, EmptiesTheFolderKeepingItsDesktopIniAndNeverDeletesThroughALink) {
  TempFolder folder;
  folder.Write("desktop.ini", "kept");
  folder.Write("a.tmp", "a");
  folder.Write("sub\\desktop.ini", "gone with its folder");
  folder.Write("sub\\deeper\\b.tmp", "b");
  std::string readOnly = folder.Write("readonly.tmp", "stays");
  SetFileAttributesW(sys::Widen(readOnly).c_str(), FILE_ATTRIBUTE_READONLY);
  ClearFolderContents(sys::Widen(folder.Path()), true);
  EXPECT_TRUE(sys::DirectoryExists(folder.Path()));
  EXPECT_TRUE(sys::FileExists(folder.Path() + "\\desktop.ini"));
  EXPECT_FALSE(sys::FileExists(folder.Path() + "\\a.tmp"));
  EXPECT_FALSE(sys::DirectoryExists(folder.Path() + "\\sub"));
  EXPECT_TRUE(sys::FileExists(readOnly)) << "what cannot be deleted stays";
  SetFileAttributesW(sys::Widen(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);
  ClearFolderContents(sys::Widen(folder.Path()), false);
  EXPECT_TRUE(sys::ListFolder(folder.Path()).empty());

  std::string fixture = cleantest::LinkFixture();
  ClearFolderContents(sys::Widen(fixture + "tree"), false);
  ClearFolderContents(sys::Widen(fixture + "tree\\outside_link"), false);
  EXPECT_TRUE(sys::DirectoryExists(fixture + "tree\\outside_link"));
  EXPECT_TRUE(sys::FileExists(fixture + "outside\\behind_link.tmp"));
  EXPECT_TRUE(sys::FileExists(fixture + "outside\\empty.dat"));
}

TEST(CheckClearTarget, RefusesRootsSystemFoldersProfilesRelativePathsAndLinks) {
  TempFolder folder;
  ProtectedFolders protectedFolders = ProtectedFolders::OfSystem("C:\\users");
  ASSERT_FALSE(protectedFolders.windows.empty());
  ASSERT_FALSE(protectedFolders.userProfile.empty());
  struct Case {
    std::string path;
    ClearRefusal refusal;
  } cases[] = {
      {"", ClearRefusal::kNotAbsolute},
      {"temp", ClearRefusal::kNotAbsolute},
      {"\\temp", ClearRefusal::kNotAbsolute},
      {"C:", ClearRefusal::kNotAbsolute},
      {"C:\\", ClearRefusal::kDriveRoot},
      {"c:", ClearRefusal::kNotAbsolute},
      {"C:\\\\", ClearRefusal::kDriveRoot},
      {"C:\\windows\\..", ClearRefusal::kDriveRoot},
      {"\\\\server\\share", ClearRefusal::kDriveRoot},
      {"\\\\?\\C:\\", ClearRefusal::kDriveRoot},
      {protectedFolders.windows, ClearRefusal::kWindowsFolder},
      {sys::UpperCase(protectedFolders.windows) + "\\", ClearRefusal::kWindowsFolder},
      {protectedFolders.system, ClearRefusal::kSystemFolder},
      {protectedFolders.windows + "\\system32\\", ClearRefusal::kSystemFolder},
      {"C:\\Users", ClearRefusal::kProfilesRoot},
      {protectedFolders.userProfile, ClearRefusal::kUserProfile},
      {cleantest::LinkFixture() + "tree\\outside_link", ClearRefusal::kLink},
      {folder.Path(), ClearRefusal::kNone},
      {protectedFolders.windows + "\\temp", ClearRefusal::kNone},
  };
  // However written: the long and device forms, through a link to the drive root, through any link.
  std::string hostile = testing_support::HostileTree("cleanmanager");
  std::string windows = protectedFolders.windows, profile = protectedFolders.userProfile;
  Case spelled[] = {
      {"\\\\?\\" + windows, ClearRefusal::kWindowsFolder},
      {"\\\\.\\" + windows, ClearRefusal::kWindowsFolder},
      {"\\\\?\\" + sys::LowerCase(protectedFolders.system), ClearRefusal::kSystemFolder},
      {"\\\\?\\" + profile, ClearRefusal::kUserProfile},
      {"\\\\.\\C:\\users", ClearRefusal::kProfilesRoot},
      {hostile + "rootlink\\" + windows.substr(3), ClearRefusal::kWindowsFolder},
      {hostile + "rootlink\\" + profile.substr(3), ClearRefusal::kUserProfile},
      {hostile + "rootlink", ClearRefusal::kDriveRoot},
      {hostile + "through\\lnk\\sub", ClearRefusal::kLink},
      {hostile + "through\\real\\sub", ClearRefusal::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckClearTarget(c.path, protectedFolders), c.refusal) << c.path;
  for (const Case& c : spelled) EXPECT_EQ(CheckClearTarget(c.path, protectedFolders), c.refusal) << c.path;

  // The temporary path set to such a spelling is refused the same way.
  wchar_t saved[MAX_PATH + 1];
  DWORD length = GetEnvironmentVariableW(L"TMP", saved, MAX_PATH + 1);
  SetEnvironmentVariableW(L"TMP", sys::Widen("\\\\?\\" + windows).c_str());
  std::string listed = TempFolderPlaces::OfSystem().tempFolder;
  SetEnvironmentVariableW(L"TMP", length ? saved : nullptr);
  EXPECT_EQ(CheckClearTarget(listed, protectedFolders), ClearRefusal::kWindowsFolder) << listed;
  // No profiles folder: nothing is refused as one.
  ProtectedFolders none = protectedFolders;
  none.profilesRoot.clear();
  EXPECT_EQ(CheckClearTarget("C:\\users", none), ClearRefusal::kNone);
}

// Clearing deletes the listed files themselves: never a link's target, and nothing through a folder
// that became a link.
TEST(ClearFolderContents, DeletesNoLinkTargetAndNothingThroughALinkedFolder) {
  std::string hostile = testing_support::HostileTree("cleanmanager");
  ClearFolderContents(sys::Widen(hostile + "clearing"), false);
  ClearFolderContents(sys::Widen(hostile + "through\\lnk"), false);
  EXPECT_EQ(sys::ReadFileBytes(hostile + "keep\\a.tmp").value_or(""), "must survive: keep a\n");
  EXPECT_TRUE(sys::FileExists(hostile + "keepdir\\doc.txt"));
  EXPECT_TRUE(sys::FileExists(hostile + "through\\real\\sub\\doc.txt"));

  TempFolder folder;
  testing_support::WriteExact(folder.Path() + "\\important.txt", "IMPORTANT DATA");
  testing_support::WriteExact(folder.Path() + "\\important.txt.", "");
  CreateDirectoryW(sys::ExactForm(folder.Path() + "\\sub.").c_str(), nullptr);
  testing_support::WriteExact(folder.Path() + "\\sub.\\con.tmp", "dev");
  ClearFolderContents(sys::Widen(folder.Path()), true);
  EXPECT_TRUE(sys::ListFolder(folder.Path()).empty()) << "each entry by its exact name";
}

// A folder written with short (8.3) names, as Windows writes TEMP for a long user name, is the folder
// its long form is: neither refused as a link nor left uncleared.
TEST(ClearFolderContents, AFolderSpelledWithShortNamesIsClearedAsItsLongForm) {
  TempFolder folder;
  std::string longFolder = folder.MakeFolder("Long Folder Name\\Temporary Files");
  folder.Write("Long Folder Name\\Temporary Files\\a.tmp", "a");
  folder.Write("Long Folder Name\\Temporary Files\\Another Folder\\b.tmp", "b");
  std::string shortFolder = testing_support::ShortSpelling(longFolder);
  ASSERT_FALSE(shortFolder.empty()) << longFolder;
  ProtectedFolders protectedFolders = ProtectedFolders::OfSystem("C:\\users");
  EXPECT_EQ(CheckClearTarget(shortFolder, protectedFolders), ClearRefusal::kNone) << shortFolder;
  // A protected folder is refused however either side spells it.
  ProtectedFolders longProfile = protectedFolders, shortProfile = protectedFolders;
  longProfile.userProfile = longFolder;
  shortProfile.userProfile = shortFolder;
  for (const std::string& spelling : {shortFolder, "\\\\?\\" + shortFolder, sys::UpperCase(shortFolder) + "\\"})
    EXPECT_EQ(CheckClearTarget(spelling, longProfile), ClearRefusal::kUserProfile) << spelling;
  EXPECT_EQ(CheckClearTarget(longFolder, shortProfile), ClearRefusal::kUserProfile);

  // As the temporary path, too.
  wchar_t saved[MAX_PATH + 1];
  DWORD length = GetEnvironmentVariableW(L"TMP", saved, MAX_PATH + 1);
  SetEnvironmentVariableW(L"TMP", sys::Widen(shortFolder).c_str());
  std::string listed = TempFolderPlaces::OfSystem().tempFolder;
  SetEnvironmentVariableW(L"TMP", length ? saved : nullptr);
  EXPECT_EQ(CheckClearTarget(listed, protectedFolders), ClearRefusal::kNone) << listed;
  ClearFolderContents(sys::Widen(listed), true);
  EXPECT_TRUE(sys::DirectoryExists(longFolder));
  EXPECT_TRUE(sys::ListFolder(longFolder).empty());
}

// While a folder is cleared, another program keeps swapping its folders with folders of files of the
// same names, sizes and times, and with folders where a link leads to such files: none of those goes.
TEST(ClearFolderContents, TakesNothingSwappedInAfterItsListing) {
  using cleantest::SwappedTree;
  SwappedTree tree;
  bool started = false;
  // The swapper starts once the folder is listed: what it swaps in was never in the folder's listing.
  // A pause before each entry lets the clearing meet the folders in both states.
  ClearFolderContents(sys::Widen(SwappedTree::Area()), false, [&] {
    if (!started) started = tree.StartSwapper();
    Sleep(1);
    return started;
  });
  int swaps = tree.StopSwapper();
  ASSERT_GT(swaps, 0) << "the swapper failed or did not end";
  EXPECT_EQ(SwappedTree::MissingDecoy(), "");
  size_t left = 0;
  for (int n = 0; n < SwappedTree::kFolders; ++n)
    for (int k = 0; k < SwappedTree::kFiles; ++k)
      if (std::optional<std::string> bytes = testing_support::ReadExact(SwappedTree::File("area", n, k))) {
        EXPECT_EQ(*bytes, SwappedTree::Bytes("area", n, k));
        ++left;
      }
  std::printf("%zu of %d files cleared while %d swaps went through\n",
              size_t{SwappedTree::kFolders * SwappedTree::kFiles} - left, SwappedTree::kFolders * SwappedTree::kFiles,
              swaps);
}

TEST(TempFolderRows, ExistingFoldersInTheirOrderWithTheirChecks) {
  TempFolder root;
  TempFolderPlaces places;
  places.tempFolder = root.MakeFolder("Temp") + "\\";
  places.windowsFolder = root.MakeFolder("Windows");
  root.MakeFolder("Windows\\temp");
  root.MakeFolder("Windows\\Prefetch");
  root.MakeFolder("Windows\\System32\\Dllcache");
  places.internetCacheFolder = root.Path() + "\\no cache";
  places.historyFolder = root.MakeFolder("History");
  std::string c = root.MakeFolder("c") + "\\";
  std::string d = root.MakeFolder("d") + "\\";
  root.MakeFolder("c\\Recycled");
  root.MakeFolder("d\\Recycled");
  root.MakeFolder("c\\System Volume Information");
  root.MakeFolder("d\\System Volume Information");
  places.fixedDriveRoots = {c, d};
  std::vector<TempFolderRow> rows = TempFolderRows(places);
  std::vector<std::tuple<int, char, std::string, bool>> got;
  for (const auto& row : rows) got.emplace_back(row.message, row.drive, row.path, row.checked);
  std::vector<std::tuple<int, char, std::string, bool>> expected = {
      {8, 0, places.tempFolder, true},
      {9, 0, places.windowsFolder + "\\temp", true},
      {11, 0, places.historyFolder, true},
      {12, 0, places.windowsFolder + "\\Prefetch", true},
      {101, 0, places.windowsFolder + "\\System32\\Dllcache", false},
      {16, 'C', c + "Recycled", true},
      {16, 'C', d + "Recycled", true},
      {17, 'C', c + "System Volume Information", false},
      {17, 'C', d + "System Volume Information", false},
  };
  EXPECT_EQ(got, expected);

  // The running system's places: the user's temporary folder comes first.
  TempFolderPlaces system = TempFolderPlaces::OfSystem();
  ASSERT_FALSE(system.tempFolder.empty());
  rows = TempFolderRows(system);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].path, system.tempFolder);
}

}  // namespace
}  // namespace cleanmanager
