// The history lists on keys and folders planted in the test prefix.
#include "cleanmanager/engine/history_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "support/registry_key.h"
#include "cleanmanager/engine/test_history_places.h"
#include "support/shortcuts.h"
#include "support/temp_folder.h"
#include "sys/files.h"
#include "sys/shell.h"
#include "sys/text.h"

namespace cleanmanager {
namespace {

using testing_support::TempFolder;
using testing_support::TestRegistryKey;

// The Explorer key below the user root, shared by several lists' paths.
constexpr std::string_view kExplorer = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";

class HistoryListsTest : public ::testing::Test {
 protected:
  // key_ and folder_ are declared before places_, so they are built before this initializer reads
  // them; reordering the fields would break that.
  HistoryListsTest() : places_(cleantest::TestHistoryPlaces(key_, folder_)) {
    existing_ = folder_.Write("Data\\present.txt", "x");
  }
  // Test keys for the current user live under a "User" subkey of the test key.
  static std::string User(std::string_view path) { return "User\\" + std::string(path); }
  std::string Missing() const { return folder_.Path() + "\\Data\\absent.txt"; }
  // Rows are keyed by caption, so two rows with the same caption keep only the last.
  std::map<std::string, HistoryRow> ByCaption(int list) const {
    std::map<std::string, HistoryRow> rows;
    for (HistoryRow& row : LoadHistoryList(list, places_)) rows[row.caption] = row;
    return rows;
  }
  void WriteShortcut(const std::string& path, const std::string& target) const {
    ASSERT_TRUE(sys::EnsureComInitialized());
    sys::ShellLink link;
    // Only the target is set; the three empty strings leave the other shortcut fields blank.
    ASSERT_TRUE(link.Write(path, {target, "", "", ""}));
  }

  TestRegistryKey key_{"History"};
  TempFolder folder_;
  HistoryPlaces places_;
  std::string existing_;
};

TEST_F(HistoryListsTest, ValueListsSkipDefaultAndMruListAndJudgeFiles) {
  const std::string run = User(std::string(kExplorer) + "\\RunMRU");
  key_.SetString(run, "", "default");
  key_.SetString(run, "MRUList", "ba");
  key_.SetString(run, "a", "notepad\\1");
  key_.SetString(run, "b", "regedit\\1");
  // The default value and MRUList are not rows, so only the two entries remain, each carrying its
  // value name as sub item.
  auto runRows = ByCaption(2);
  ASSERT_EQ(runRows.size(), 2u);
  EXPECT_EQ(runRows["notepad\\1"].subItems, std::vector<std::string>{"a"});
  // Run entries are commands, not files, so they are not judged (state -1) and get no icon file.
  EXPECT_EQ(runRows["notepad\\1"].state, -1);
  EXPECT_TRUE(runRows["notepad\\1"].iconFile.empty());

  const std::string paint = User("Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Paint\\Recent File List");
  key_.SetString(paint, "File1", existing_);
  key_.SetString(paint, "File2", folder_.Path() + "\\Data");
  key_.SetString(paint, "File3", Missing());
  auto paintRows = ByCaption(11);
  EXPECT_EQ(paintRows[existing_].state, 1);
  // A folder counts as existing just as a file does.
  EXPECT_EQ(paintRows[folder_.Path() + "\\Data"].state, 1);
  EXPECT_EQ(paintRows[Missing()].state, 0);
  // The missing entry still gets an icon file to show.
  EXPECT_FALSE(paintRows[Missing()].iconFile.empty());

  // Deleting the selected rows removes their values only; clearing deletes the whole key.
  std::vector<HistoryRow> selected = {runRows["notepad\\1"]};
  // The result holds the indexes of the rows really deleted, here the only one.
  EXPECT_EQ(DeleteHistoryRows(2, selected, places_), std::vector<size_t>{0});
  EXPECT_FALSE(key_.GetString(run, "a"));
  EXPECT_TRUE(key_.GetString(run, "MRUList"));
  EXPECT_EQ(DeleteHistoryRows(2, selected, places_), std::vector<size_t>{});  // gone already: not deleted again
  // Clearing takes away the whole key, MRUList included, so the list loads empty after it.
  EXPECT_TRUE(ClearHistoryList(2, LoadHistoryList(2, places_), places_));
  EXPECT_FALSE(key_.KeyExists(run));
  EXPECT_TRUE(LoadHistoryList(2, places_).empty());

  // Removing the faulty entries keeps those whose file exists.
  std::vector<HistoryRow> rows = LoadHistoryList(11, places_);
  // Only File3, whose file is missing, is removed.
  EXPECT_EQ(RemoveWrongRows(11, rows, places_).size(), 1u);
  EXPECT_TRUE(key_.GetString(paint, "File1"));
  EXPECT_TRUE(key_.GetString(paint, "File2"));
  EXPECT_FALSE(key_.GetString(paint, "File3"));
}

TEST_F(HistoryListsTest, OpenWithTraceGoesButTheUsersOwnChoicesStay) {
  const std::string fileExts = User(std::string(kExplorer) + "\\FileExts");
  for (const char* extension : {".txt", ".doc"}) {
    std::string ext = fileExts + "\\" + extension;
    key_.SetString(ext + "\\OpenWithList", "a", "notepad.exe");
    key_.SetString(ext + "\\OpenWithList", "MRUList", "a");
    key_.SetString(ext + "\\UserChoice", "Progid", "txtfile");
    key_.SetString(ext + "\\OpenWithProgids", "txtfile", "");
  }
  // Rows are the extensions that have an OpenWithList, one per extension.
  auto rows = ByCaption(kOpenWithList);
  ASSERT_EQ(rows.size(), 2u);
  std::vector<HistoryRow> detail = LoadDetailList(kOpenWithList, rows[".txt"], places_);
  ASSERT_EQ(detail.size(), 1u);
  EXPECT_EQ(detail[0].caption, "notepad.exe");

  EXPECT_EQ(DeleteHistoryRows(kOpenWithList, {rows[".txt"]}, places_), std::vector<size_t>{0});
  EXPECT_FALSE(key_.KeyExists(fileExts + "\\.txt\\OpenWithList"));
  // The user's chosen program and OpenWithProgids outlive both deleting and clearing.
  EXPECT_EQ(key_.GetString(fileExts + "\\.txt\\UserChoice", "Progid"), "txtfile");
  EXPECT_TRUE(key_.KeyExists(fileExts + "\\.txt\\OpenWithProgids"));

  EXPECT_TRUE(ClearHistoryList(kOpenWithList, LoadHistoryList(kOpenWithList, places_), places_));
  EXPECT_FALSE(key_.KeyExists(fileExts + "\\.doc\\OpenWithList"));
  EXPECT_EQ(key_.GetString(fileExts + "\\.doc\\UserChoice", "Progid"), "txtfile");
  // Clearing removes only each extension's list, never the FileExts key itself.
  EXPECT_TRUE(key_.KeyExists(fileExts));
}

TEST_F(HistoryListsTest, OpenSaveAndBrowserMenuKeys) {
  const std::string openSave = User(std::string(kExplorer) + "\\ComDlg32\\OpenSaveMRU");
  key_.SetString(openSave + "\\txt", "a", existing_);
  key_.SetString(openSave + "\\txt", "b", Missing());
  key_.SetString(openSave + "\\*", "a", existing_);
  auto keys = ByCaption(kOpenSaveList);
  ASSERT_EQ(keys.size(), 2u);
  std::vector<HistoryRow> detail = LoadDetailList(kOpenSaveList, keys["txt"], places_);
  ASSERT_EQ(detail.size(), 2u);
  // One detail entry exists and the other is missing, so the states add up to 1 + 0.
  EXPECT_EQ(detail[0].state + detail[1].state, 1);
  // Deleting the "txt" row removes its whole subkey and leaves the "*" key.
  EXPECT_EQ(DeleteHistoryRows(kOpenSaveList, {keys["txt"]}, places_).size(), 1u);
  EXPECT_FALSE(key_.KeyExists(openSave + "\\txt"));
  EXPECT_TRUE(key_.KeyExists(openSave + "\\*"));

  const std::string menuExt = User("Software\\Microsoft\\Internet Explorer\\MenuExt");
  key_.SetString(menuExt + "\\Good", "", existing_);
  key_.SetString(menuExt + "\\Bad", "", Missing());
  auto menu = ByCaption(kMenuExtList);
  EXPECT_EQ(menu["Good"].state, 1);
  EXPECT_EQ(menu["Bad"].state, 0);
  // The sub item is the full key path, built on the places' user base.
  EXPECT_EQ(menu["Bad"].subItems.at(0), places_.userBase + "\\Software\\Microsoft\\Internet Explorer\\MenuExt\\Bad");
  EXPECT_EQ(RemoveWrongRows(kMenuExtList, LoadHistoryList(kMenuExtList, places_), places_).size(), 1u);
  EXPECT_TRUE(key_.KeyExists(menuExt + "\\Good"));
  EXPECT_FALSE(key_.KeyExists(menuExt + "\\Bad"));
}

TEST_F(HistoryListsTest, NewMenuRowsFromBothShellNewPlaces) {
  key_.SetString("Classes\\.aaa\\ShellNew", "NullFile", "");
  key_.SetString("Classes\\.bbb\\ShellNew", "FileName", "absent_template.bbb");
  key_.SetString("Classes\\.ccc", "", "ccc_file");
  key_.SetString("Classes\\ccc_file", "", "CCC Document");
  key_.SetString("Classes\\.ccc\\ShellNew", "FileName", "absent_template.ccc");
  folder_.Write("Templates\\present.ccc", "t");
  key_.SetString("Classes\\.ccc\\ccc_file\\ShellNew", "FileName", "present.ccc");
  key_.SetString("Classes\\.ddd\\ShellNew", "Unrelated", "1");
  key_.SetString("Classes\\.lnk\\ShellNew", "NullFile", "");
  // .ddd has neither NullFile nor FileName and .lnk is never listed, so three rows remain.
  std::vector<HistoryRow> rows = LoadHistoryList(kShellNewList, places_);
  std::map<std::string, HistoryRow> byKey;
  for (const HistoryRow& row : rows) byKey[row.subItems.at(0)] = row;
  const std::string base = places_.classesBase;
  ASSERT_EQ(byKey.size(), 3u);
  EXPECT_EQ(byKey[base + "\\.aaa\\ShellNew"].state, 1);
  EXPECT_EQ(byKey[base + "\\.bbb\\ShellNew"].state, 0);
  // Both places count: the class-level key is the row's, and a missing template at either marks it.
  const HistoryRow& ccc = byKey[base + "\\.ccc\\ccc_file\\ShellNew"];
  // The caption is the class's description, reached through the extension's default value.
  EXPECT_EQ(ccc.caption, "CCC Document");
  // The class template exists but the extension-level one does not, which is enough to mark the
  // row.
  EXPECT_EQ(ccc.state, 0);
  EXPECT_EQ(ccc.iconFile, ".ccc");

  // The .bbb row and the .ccc row are both faulty.
  EXPECT_EQ(RemoveWrongRows(kShellNewList, rows, places_).size(), 2u);
  EXPECT_TRUE(key_.KeyExists("Classes\\.aaa\\ShellNew"));
  EXPECT_FALSE(key_.KeyExists("Classes\\.bbb\\ShellNew"));
  EXPECT_FALSE(key_.KeyExists("Classes\\.ccc\\ccc_file\\ShellNew"));
  // Only the ShellNew keys go; the extension keys stay.
  EXPECT_TRUE(key_.KeyExists("Classes\\.ccc"));
  EXPECT_TRUE(ClearHistoryList(kShellNewList, LoadHistoryList(kShellNewList, places_), places_));
  EXPECT_FALSE(key_.KeyExists("Classes\\.aaa\\ShellNew"));
  EXPECT_TRUE(key_.KeyExists("Classes\\.aaa"));
  EXPECT_FALSE(key_.KeyExists("Classes\\.ccc\\ShellNew"));  // the extension's own place, a row once the other went
  EXPECT_TRUE(LoadHistoryList(kShellNewList, places_).empty());
}

TEST_F(HistoryListsTest, RecentShortcutsJudgedByTheirTargets) {
  std::string recent = places_.recentFolder;
  WriteShortcut(recent + "\\File.LNK", existing_);
  WriteShortcut(recent + "\\folder.lnk", folder_.Path() + "\\Data");
  WriteShortcut(recent + "\\gone.lnk", Missing());
  // A document whose path holds letters outside the ANSI code page, and its shortcut without the item
  // list, whose target no reading spells: neither is faulty.
  std::string wide = folder_.Write("Data\\" + std::string(testing_support::kWideFolderName) + ".txt", "x");
  WriteShortcut(recent + "\\wide.lnk", wide);
  ASSERT_TRUE(sys::WriteFileBytes(recent + "\\wide listless.lnk",
                                  testing_support::WithoutItemList(*sys::ReadFileBytes(recent + "\\wide.lnk"))));
  // Captions are the shortcut names without the extension, in lower case, as the "file" key for
  // File.LNK shows.
  auto rows = ByCaption(kRecentList);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows["file"].state, 1);
  // The sub item is the shortcut's path compared without regard to case.
  EXPECT_TRUE(sys::SameText(rows["file"].subItems.at(0), recent + "\\file.lnk"));
  EXPECT_EQ(rows["folder"].state, 1);
  EXPECT_EQ(rows["gone"].state, 0);
  EXPECT_EQ(rows["wide"].state, 1);
  // A shortcut whose target cannot be read from it is not marked faulty.
  EXPECT_EQ(rows["wide listless"].state, 1);
  EXPECT_EQ(RemoveWrongRows(kRecentList, LoadHistoryList(kRecentList, places_), places_).size(), 1u);
  EXPECT_TRUE(sys::FileExists(recent + "\\file.lnk"));
  EXPECT_FALSE(sys::FileExists(recent + "\\gone.lnk"));
  // Removing a faulty row deletes the shortcut, never its target.
  EXPECT_TRUE(sys::FileExists(existing_));
}

TEST_F(HistoryListsTest, SendToDeletesOnlyListedEntries) {
  std::string sendTo = places_.sendToFolder;
  folder_.Write("SendTo\\Mail.mapimail", "");
  folder_.Write("SendTo\\desktop.ini", "");
  folder_.MakeFolder("SendTo\\Sub");
  auto rows = ByCaption(kSendToList);
  // desktop.ini and the Sub folder are not rows; only the mail entry is.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows["Mail.mapimail"].iconFile, sendTo + "\\Mail.mapimail");
  // A row that names a file outside the folder (or through "..") deletes nothing.
  HistoryRow outside{"x", {existing_}, -1, {}};
  HistoryRow climbing{"y", {sendTo + "\\..\\Data\\present.txt"}, -1, {}};
  // Only index 2 is deleted; a path outside the folder, or one that climbs out with "..", is
  // refused.
  EXPECT_EQ(DeleteHistoryRows(kSendToList, {outside, climbing, rows["Mail.mapimail"]}, places_),
            std::vector<size_t>{2});
  EXPECT_TRUE(sys::FileExists(existing_));
  EXPECT_TRUE(sys::FileExists(sendTo + "\\desktop.ini"));
  EXPECT_TRUE(LoadHistoryList(kSendToList, places_).empty());
}

TEST_F(HistoryListsTest, NetworkPlacesDeleteTheirFolderWithoutFollowingLinks) {
  std::string netHood = places_.netHoodFolder;
  std::string place = folder_.MakeFolder("NetHood\\Server");
  WriteShortcut(place + "\\target.lnk", "\\\\server\\share");
  // A read-only file inside the place must not stop the folder from going.
  SetFileAttributesW(sys::Widen(place + "\\target.lnk").c_str(), FILE_ATTRIBUTE_READONLY);
  // The shell marks a network place's folder; Wine keeps the system attribute of folders, not read-only.
  SetFileAttributesW(sys::Widen(place).c_str(), FILE_ATTRIBUTE_SYSTEM);
  // A folder without the system attribute is not a network place and stays.
  folder_.MakeFolder("NetHood\\Plain");  // the folder attribute alone: not a network place
  std::string outside = folder_.Write("Outside\\keep.txt", "keep");
  // The symbolic link points out of the place; deleting the place must remove the link, not what
  // lies behind it.
  bool linked =
      CreateSymbolicLinkW(sys::Widen(place + "\\link").c_str(), sys::Widen(folder_.Path() + "\\Outside").c_str(),
                          SYMBOLIC_LINK_FLAG_DIRECTORY) != 0;
  auto rows = ByCaption(kNetHoodList);
  ASSERT_EQ(rows.size(), 1u);
  const HistoryRow& row = rows.begin()->second;
  EXPECT_EQ(row.subItems.at(0), place);
  EXPECT_EQ(row.caption.rfind("Server - ", 0), 0u) << row.caption;
  std::vector<std::string> failures;
  EXPECT_EQ(DeleteHistoryRows(kNetHoodList, {row}, places_, [&](const std::string& p) { failures.push_back(p); }),
            std::vector<size_t>{0});
  EXPECT_TRUE(failures.empty());
  EXPECT_FALSE(sys::DirectoryExists(place));
  EXPECT_TRUE(sys::DirectoryExists(netHood + "\\Plain"));
  // The file behind the link survives the delete.
  EXPECT_TRUE(sys::FileExists(outside));
  // The skip comes last, so the checks above still ran without a link.
  if (!linked) GTEST_SKIP() << "links cannot be made here; the folder tree was tested without one";
}

TEST_F(HistoryListsTest, FolderTreeReportsAFileThatCannotGoAndIsNotCountedDeleted) {
  std::string tree = folder_.MakeFolder("Tree");
  std::string locked = folder_.Write("Tree\\locked.txt", "x");
  folder_.Write("Tree\\Sub\\hidden.txt", "x");
  SetFileAttributesW(sys::Widen(tree + "\\Sub\\hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  // Opened with no sharing, so the file cannot be deleted while the handle lives.
  HANDLE handle = CreateFileW(sys::Widen(locked).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  std::vector<std::string> failures;
  // The tree delete goes on past the locked file, reports it and returns false.
  EXPECT_FALSE(DeleteFolderTree(tree, [&](const std::string& p) { failures.push_back(p); }));
  CloseHandle(handle);
  EXPECT_EQ(failures, std::vector<std::string>{locked});
  // The hidden system file did not stop its folder from being removed.
  EXPECT_FALSE(sys::DirectoryExists(tree + "\\Sub"));
  EXPECT_TRUE(DeleteFolderTree(tree));
  // A missing tree counts as a failure.
  EXPECT_FALSE(DeleteFolderTree(tree));  // already gone
}

TEST_F(HistoryListsTest, ListsOutsideTheRangeOrAbsentAreEmpty) {
  // Out-of-range numbers and these unused ones all load as empty lists.
  for (int list : {-1, 0, 1, 3, 4, 10, 12, 13, 14, 15, 18}) EXPECT_TRUE(LoadHistoryList(list, places_).empty()) << list;
  EXPECT_TRUE(HasFaultyEntries(kRecentList) && HasFaultyEntries(kMenuExtList) && !HasFaultyEntries(10));
  EXPECT_TRUE(HasDetailList(5) && HasDetailList(6) && !HasDetailList(7));
}

// The Run history of the test prefix's own user.
TEST(HistoryListsSystemTest, RunHistoryOfTheUserListsAndDeletesAPlantedEntry) {
  HistoryPlaces places = HistoryPlaces::System();
  // The key path is relative to the current user root.
  std::string keyPath = places.KeyPath(2);
  ASSERT_EQ(keyPath, "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU");
  // The tick count gives a value name unlikely to clash with an existing entry.
  std::string name = "zarnik_" + std::to_string(GetTickCount64());
  sys::RegistryKey key = sys::RegistryKey::Root(HKEY_CURRENT_USER).Create(keyPath);
  std::wstring text = L"zarnik test command";
  ASSERT_EQ(
      RegSetValueExW(key.Handle(), sys::Widen(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
      ERROR_SUCCESS);
  std::vector<HistoryRow> rows = LoadHistoryList(2, places);
  auto found =
      std::find_if(rows.begin(), rows.end(), [&](const HistoryRow& row) { return row.subItems.at(0) == name; });
  ASSERT_NE(found, rows.end());
  EXPECT_EQ(found->caption, "zarnik test command");
  // Deleting a single entry must remove the planted value from the real key.
  EXPECT_TRUE(DeleteHistoryEntry(2, *found, places));
  EXPECT_FALSE(key.ValueExists(name));
  EXPECT_FALSE(places.recentFolder.empty());
  EXPECT_FALSE(places.sendToFolder.empty());
}

}  // namespace
}  // namespace cleanmanager
