/*
 * Tests the autorun places through PlacesTest, whose context_ holds a registry, a win.ini file and
 * Startup folders; rows of one place are read with RowsOf and the store is read back after each
 * change. The assertions show the place numbers: 8 and 12 are the current user's Run and its
 * disabled key, 10 and 14 are RunOnce, 2 is a local-machine key, 16 and 17 are the two Startup
 * folders, and 18/19 and 20/21 are win.ini Load/Load- and Run/Run-. WriteAutorunEntry and
 * EditAutorunEntry take a placement that picks a place together with the enabled flag: 4 gives 8
 * or 12, 8 gives 16, 9 gives 17, 10 gives 18 or 19, and 11 gives 20 or 21. ToggleAutorunEntry
 * moves an entry between a place and its disabled sibling.
 */
#include "autorunmanager/autorun_places.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "places_fixture.h"
#include "support/shortcuts.h"
#include "support/temp_folder.h"
#include "sys/shell.h"
#include "sys/text.h"

namespace {

using autorun::AutorunRow;
using autorun_testing::Folders;
using autorun_testing::PlacesTest;
using autorun_testing::ReadFields;
using autorun_testing::ShortcutFields;

// A file's attributes without the archive bit, which Wine reports on every file.
DWORD VisibleAttributes(const std::string& file) {
  // Masking the archive bit lets the checks compare exact attribute sets.
  return GetFileAttributesW(sys::Widen(file).c_str()) & ~static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE);
}

TEST(AutorunPlaces, PlacementTextsAndPlacements) {
  EXPECT_EQ(autorun::PlacementText(0), "Registry - All users, Run");
  EXPECT_EQ(autorun::PlacementText(7), "Registry - All users, RunServicesOnce (Disabled)");
  EXPECT_EQ(autorun::PlacementText(12), "Registry - Current user, Run (Disabled)");
  EXPECT_EQ(autorun::PlacementText(16), "StartUp folder - Current user");
  EXPECT_EQ(autorun::PlacementText(17), "StartUp folder - All users");
  EXPECT_EQ(autorun::PlacementText(19), "win.ini - [Windows],Load-");
  EXPECT_EQ(autorun::PlacementText(20), "win.ini - [Windows],Run");
  EXPECT_EQ(autorun::RegistryKeyPath(6), "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce-");
  EXPECT_EQ(autorun::RegistryKeyPath(9), "\\Software\\Microsoft\\Windows\\CurrentVersion\\RunServices");
  // Every place maps to a placement that maps back to it with its state.
  for (autorun::AutorunPlace n = 0; n < autorun::kPlaceCount; ++n)
    EXPECT_EQ(autorun::PlaceOfPlacement(autorun::PlacementOfPlace(n), !autorun::IsDisabledPlace(n)), n) << n;
  // A place out of range, such as -3, maps to placement 0.
  EXPECT_EQ(autorun::PlacementOfPlace(-3), 0);
  AutorunRow row;
  // Place() parses the last sub-item. "12" gives 12, while "12a" is not a whole number and gives
  // 0.
  row.subItems = {"x", "", "", "12"};
  EXPECT_EQ(row.Place(), 12);
  row.subItems.back() = "12a";
  EXPECT_EQ(row.Place(), 0);
}

// A win.ini list is rewritten without empty pieces, in its order, a quoted command with a comma kept whole.
TEST_F(PlacesTest, DeletingAWinIniCommandTakesWholeElements) {
  struct Case {
    const char *value, *command, *result;
  } cases[] = {
      {"a.exe,b.exe", "b.exe", "a.exe"},
      {"a.exe,b.exe", "a.exe", "b.exe"},
      {"ba.exe,a.exe", "a.exe", "ba.exe"},
      {"a.exe", "a.exe", ""},
      {"C:\\x.exe,,", "C:\\x.exe", ""},
      {"a.exe,,a.exe", "a.exe", "a.exe"},
      {"a.exe,b.exe,c.exe", "b.exe", "a.exe,c.exe"},
      {"\"C:\\q,r\\s.exe\",b.exe", "b.exe", "\"C:\\q,r\\s.exe\""},
      {"\"C:\\q,r\\s.exe\",b.exe", "\"C:\\q,r\\s.exe\"", "b.exe"},
      {"a.exe, b.exe", " b.exe", "a.exe"},
  };
  // Each case stores a Run value, finds the row by its "Win.ini - " caption and deletes it.
  // "ba.exe,a.exe" shows the match is a whole element, not a substring. "a.exe,,a.exe" loses only
  // one a.exe and drops the empty piece. " b.exe" keeps the blank that follows the comma.
  for (const Case& c : cases) {
    EXPECT_TRUE(winIni_.WriteString("windows", "Run", c.value));
    std::vector<AutorunRow> rows = RowsOf(20);
    const AutorunRow* row = Find(rows, std::string("Win.ini - ") + c.command);
    ASSERT_TRUE(row) << c.value;
    EXPECT_EQ(autorun::DeleteAutorunEntry(context_, *row).outcome, autorun::EntryOutcome::kDone);
    EXPECT_EQ(winIni_.ReadString("windows", "Run", ""), c.result) << c.value;
  }
  // Empty pieces at both ends and in the middle are dropped, and the comma inside quotes does not
  // split.
  EXPECT_EQ(autorun::WinIniCommands(",\"C:\\q,r\\s.exe\",,b.exe,"),
            (std::vector<std::string>{"\"C:\\q,r\\s.exe\"", "b.exe"}));
}

TEST_F(PlacesTest, RunKeyListsOnlyTextValues) {
  std::string text = ValueName(10, "Text"), expand = ValueName(10, "Expand"), number = ValueName(10, "Number");
  WriteValue(10, text, REG_SZ, "c:\\tools\\text.exe /x");
  WriteValue(10, expand, REG_EXPAND_SZ, "%windir%\\notepad.exe");
  // The DWORD value is written straight through the registry object under the same key, and it
  // must not become a row.
  registry_.SetRoot(HKEY_CURRENT_USER);
  ASSERT_TRUE(registry_.OpenKey(autorun::RegistryKeyPath(10), false));
  ASSERT_TRUE(registry_.WriteInteger(number, 5));
  std::vector<AutorunRow> rows = RowsOf(10);
  EXPECT_FALSE(Find(rows, number));
  const AutorunRow* row = Find(rows, text);
  ASSERT_TRUE(row);
  // A registry row's sub-items are: command, status, placement text, root, key path, value name
  // and place.
  EXPECT_EQ(row->subItems, (std::vector<std::string>{"c:\\tools\\text.exe /x", "", "Registry - Current user, RunOnce",
                                                     "HKEY_CURRENT_USER", autorun::RegistryKeyPath(10), text, "10"}));
  EXPECT_EQ(row->stateImage, 0);
  // The icon file is the command without its arguments.
  EXPECT_EQ(row->iconFile, "c:\\tools\\text.exe");
  ASSERT_TRUE(Find(rows, expand));
  EXPECT_EQ(Find(rows, expand)->Command(), "%windir%\\notepad.exe");  // as stored, not expanded
}

TEST_F(PlacesTest, ToggleMovesARegistryEntryToItsSiblingAndBack) {
  std::string name = ValueName(10, "Toggle");
  WriteValue(10, name, REG_EXPAND_SZ, "%windir%\\tool.exe");
  std::optional<sys::RegistryValue> original = ReadValue(10, name);
  std::vector<AutorunRow> rows = RowsOf(10);
  ASSERT_TRUE(Find(rows, name));
  AutorunRow row = *Find(rows, name);
  // Toggling moves the value from 10 to 14 and updates the row in place: place, state image,
  // placement text and key path.
  EXPECT_TRUE(autorun::ToggleAutorunEntry(context_, row).Done());
  EXPECT_EQ(row.Place(), 14);
  EXPECT_EQ(row.stateImage, 1);
  EXPECT_EQ(row.SubItem(2), "Registry - Current user, RunOnce (Disabled)");
  EXPECT_EQ(row.SubItem(4), autorun::RegistryKeyPath(14));
  EXPECT_FALSE(ReadValue(10, name));
  std::optional<sys::RegistryValue> moved = ReadValue(14, name);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->type, static_cast<DWORD>(REG_EXPAND_SZ));  // moved as it is: it still expands
  ASSERT_TRUE(Find(RowsOf(14), name));
  EXPECT_EQ(Find(RowsOf(14), name)->stateImage, 1);

  // The second toggle brings the value back to 10, with the same type and data bytes as at the
  // start.
  EXPECT_EQ(autorun::ToggleAutorunEntry(context_, row).outcome, autorun::EntryOutcome::kDone);
  EXPECT_EQ(row.Place(), 10);
  EXPECT_EQ(row.stateImage, 0);
  EXPECT_EQ(row.SubItem(2), "Registry - Current user, RunOnce");
  EXPECT_FALSE(ReadValue(14, name));
  ASSERT_TRUE(ReadValue(10, name));
  EXPECT_EQ(ReadValue(10, name)->type, static_cast<DWORD>(REG_EXPAND_SZ));
  EXPECT_EQ(ReadValue(10, name)->data, original->data);
}

TEST_F(PlacesTest, ToggleKeepsAValueOfTheSameNameInTheSibling) {
  std::string name = ValueName(8, "Clash");
  WriteValue(8, name, REG_SZ, "c:\\new.exe");
  WriteValue(12, name, REG_SZ, "c:\\old.exe");
  AutorunRow row = *Find(RowsOf(8), name);
  AutorunRow stale = *Find(RowsOf(12), name);
  // The sibling already holds a value of this name. That value is renamed to name + " (2)", and
  // the moved one takes the name, which the outcome kDoneMovingAnother reports.
  EXPECT_EQ(autorun::ToggleAutorunEntry(context_, row).outcome, autorun::EntryOutcome::kDoneMovingAnother);
  std::vector<AutorunRow> disabled = RowsOf(12);
  ASSERT_TRUE(Find(disabled, name));
  EXPECT_EQ(Find(disabled, name)->Command(), "c:\\new.exe");
  ASSERT_TRUE(Find(disabled, name + " (2)"));
  EXPECT_EQ(Find(disabled, name + " (2)")->Command(), "c:\\old.exe");

  // The row of the value that took the free name no longer matches its key: nothing is done with it.
  EXPECT_EQ(autorun::ToggleAutorunEntry(context_, stale).outcome, autorun::EntryOutcome::kGone);
  EXPECT_EQ(autorun::DeleteAutorunEntry(context_, stale).outcome, autorun::EntryOutcome::kGone);
  // A refused stale row keeps its place.
  EXPECT_EQ(stale.Place(), 12);
  EXPECT_FALSE(ReadValue(8, name));
  EXPECT_EQ(sys::RegistryDataText(ReadValue(12, name)->data), "c:\\new.exe");
  EXPECT_EQ(sys::RegistryDataText(ReadValue(12, name + " (2)")->data), "c:\\old.exe");
}

TEST_F(PlacesTest, LocalMachineEntriesAndDeletion) {
  std::string name = ValueName(2, "Machine");
  WriteValue(2, name, REG_SZ, "c:\\m.exe");
  std::vector<AutorunRow> rows = RowsOf(2);
  ASSERT_TRUE(Find(rows, name));
  AutorunRow row = *Find(rows, name);
  // Sub-item 3 holds the root's name; deleting twice gives kDone and then kGone.
  EXPECT_EQ(row.SubItem(3), "HKEY_LOCAL_MACHINE");
  EXPECT_EQ(autorun::DeleteAutorunEntry(context_, row).outcome, autorun::EntryOutcome::kDone);
  EXPECT_FALSE(ReadValue(2, name));
  EXPECT_EQ(autorun::DeleteAutorunEntry(context_, row).outcome, autorun::EntryOutcome::kGone);
}

// A Startup entry is disabled by its hidden bit; read-only and system stay through every toggle.
TEST_F(PlacesTest, StartupFolderFilesAndTheirStates) {
  const DWORD kReadOnlySystem = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM;
  std::string hidden = StartupFile(16, "zarnik_hidden.exe"), readOnly = StartupFile(16, "zarnik_read_only.exe");
  ASSERT_TRUE(sys::WriteFileBytes(hidden, "x"));
  ASSERT_TRUE(sys::WriteFileBytes(readOnly, "y"));
  // The first file starts hidden, and so disabled, with read-only and system set as well.
  SetFileAttributesW(sys::Widen(hidden).c_str(), FILE_ATTRIBUTE_HIDDEN | kReadOnlySystem);
  SetFileAttributesW(sys::Widen(readOnly).c_str(), FILE_ATTRIBUTE_READONLY);
  std::string plainFolder = StartupFile(16, "zarnik_folder");
  // Wine keeps no read-only attribute on folders; hidden is a further attribute as well.
  std::string hiddenFolder = StartupFile(16, "zarnik_hidden_folder");
  ASSERT_TRUE(sys::CreateDirectory(plainFolder));
  ASSERT_TRUE(sys::CreateDirectory(hiddenFolder));
  SetFileAttributesW(sys::Widen(hiddenFolder).c_str(), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);

  std::vector<AutorunRow> rows = RowsOf(16);
  // Here the plain folder gives no row, while the hidden folder does.
  EXPECT_FALSE(Find(rows, "zarnik_folder"));
  EXPECT_TRUE(Find(rows, "zarnik_hidden_folder"));
  ASSERT_TRUE(Find(rows, "zarnik_hidden.exe") && Find(rows, "zarnik_read_only.exe"));
  AutorunRow row = *Find(rows, "zarnik_hidden.exe");
  EXPECT_EQ(row.stateImage, 1);
  // A Startup row's sub-items are: path, status, placement text, path again and place.
  EXPECT_EQ(row.subItems, (std::vector<std::string>{hidden, "", "StartUp folder - Current user", hidden, "16"}));
  EXPECT_EQ(row.iconFile, hidden);
  EXPECT_EQ(autorun::ToggleAutorunEntry(context_, row).outcome, autorun::EntryOutcome::kDone);
  // Enabling clears only the hidden bit, leaving read-only and system.
  EXPECT_EQ(VisibleAttributes(hidden), kReadOnlySystem);
  EXPECT_EQ(Find(RowsOf(16), "zarnik_hidden.exe")->stateImage, 0);
  EXPECT_TRUE(autorun::ToggleAutorunEntry(context_, row).Done());
  EXPECT_EQ(VisibleAttributes(hidden), FILE_ATTRIBUTE_HIDDEN | kReadOnlySystem);

  AutorunRow second = *Find(rows, "zarnik_read_only.exe");
  EXPECT_EQ(second.stateImage, 0);
  EXPECT_TRUE(autorun::ToggleAutorunEntry(context_, second).Done());
  // Disabling the read-only file adds hidden and keeps read-only.
  EXPECT_EQ(VisibleAttributes(readOnly), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(Find(RowsOf(16), "zarnik_read_only.exe")->stateImage, 1);
  EXPECT_TRUE(autorun::ToggleAutorunEntry(context_, second).Done());
  EXPECT_EQ(VisibleAttributes(readOnly), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  // A row whose state the file no longer has is stale.
  AutorunRow stale = second;
  stale.stateImage = 1;
  // The row claims disabled, but the file is no longer hidden, so the toggle reports kGone and
  // changes nothing.
  EXPECT_EQ(autorun::ToggleAutorunEntry(context_, stale).outcome, autorun::EntryOutcome::kGone);

  // A folder entry is switched by its hidden bit too, but it is no file to delete: the refusal names it.
  AutorunRow folderRow = *Find(rows, "zarnik_hidden_folder");
  EXPECT_EQ(autorun::ToggleAutorunEntry(context_, folderRow).outcome, autorun::EntryOutcome::kDone);
  EXPECT_EQ(VisibleAttributes(hiddenFolder), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  autorun::EntryResult refused = autorun::DeleteAutorunEntry(context_, folderRow);
  EXPECT_EQ(refused.outcome, autorun::EntryOutcome::kFailed);
  // The refusal message begins with the folder's path and a colon, and the folder remains.
  EXPECT_TRUE(refused.message.starts_with(hiddenFolder + ": ")) << refused.message;
  EXPECT_TRUE(sys::DirectoryExists(hiddenFolder));

  // With the attributes reset to normal, deleting removes the file; the second delete finds
  // nothing and reports kGone.
  SetFileAttributesW(sys::Widen(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(autorun::DeleteAutorunEntry(context_, second).outcome, autorun::EntryOutcome::kDone);
  EXPECT_FALSE(sys::FileExists(readOnly));
  EXPECT_EQ(autorun::DeleteAutorunEntry(context_, second).outcome, autorun::EntryOutcome::kGone);
}

TEST_F(PlacesTest, StartupShortcutsAreCreatedAndResolved) {
  std::string target = StartupFile(17, "zarnik_target.exe");
  ASSERT_TRUE(sys::WriteFileBytes(target, "x"));
  std::string link = StartupFile(17, "zarnik_tool.lnk");
  // Placement 9, disabled, makes a hidden shortcut in folder 17, named with ".lnk" added.
  autorun::WriteResult result = autorun::WriteAutorunEntry(context_, 9, "zarnik_tool", target, false);
  EXPECT_TRUE(result.saved) << result.message;
  EXPECT_EQ(result.shortcutName, "zarnik_tool.lnk");
  ASSERT_TRUE(sys::FileExists(link));
  EXPECT_EQ(VisibleAttributes(link), static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
  std::vector<AutorunRow> rows = RowsOf(17);
  const AutorunRow* row = Find(rows, "zarnik_tool.lnk");
  ASSERT_TRUE(row);
  // The row's command is the target in lower case, and the row is disabled (stateImage 1).
  EXPECT_EQ(row->Command(), sys::LowerCase(target));
  EXPECT_EQ(row->stateImage, 1);
  EXPECT_TRUE(sys::SameText(row->iconFile, target));
}

TEST_F(PlacesTest, ShortcutsKeepTheArgumentsOfACommandLine) {
  std::string link = StartupFile(16, "zarnik_arguments.lnk");
  struct Case {
    const char *command, *target, *arguments;
  } cases[] = {
      {"c:\\windows\\notepad.exe /x", "c:\\windows\\notepad.exe", "/x"},
      {"\"c:\\program files\\my app\\app.exe\" -q  /y", "c:\\program files\\my app\\app.exe", "-q  /y"},
      {"c:\\some dir\\a b.exe -q", "c:\\some dir\\a b.exe", "-q"},
      {"c:\\tools\\tool.exe", "c:\\tools\\tool.exe", ""},
  };
  // The cases cover a plain path with an argument, a quoted path with blanks whose arguments keep
  // their double space, an unquoted path with blanks, and no arguments at all. The working folder
  // is always the target's folder.
  for (const Case& c : cases) {
    ASSERT_TRUE(autorun::CreateShortcut(c.command, link, "", "", Folders())) << c.command;
    sys::ShellLink shell;
    std::optional<sys::ShortcutData> data = shell.Read(link);
    ASSERT_TRUE(data);
    EXPECT_TRUE(sys::SameText(data->target, c.target)) << data->target;
    EXPECT_EQ(data->arguments, c.arguments);
    EXPECT_TRUE(sys::SameText(data->workingFolder, sys::ExtractFilePath(c.target))) << data->workingFolder;
  }
}

TEST_F(PlacesTest, StartupNamesThatAreRefused) {
  // These are refused: a drive prefix, a parent reference, a slash, a comma, a device name, a
  // wildcard, and a trailing dot or blank. Each refusal puts the focus on the name field.
  for (const char* name : {"c:evil", "..\\evil", "a/b", "a,b", "nul", "a?b", "tool.", "tool "}) {
    autorun::WriteResult result = autorun::WriteAutorunEntry(context_, 8, name, "c:\\x.exe", true);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.message, std::string("Wrong file name!\n\r") + name);
    EXPECT_EQ(result.focus, autorun::EntryField::kName);
  }
}

TEST_F(PlacesTest, WinIniEntriesReadWrittenToggledAndDeleted) {
  // Run starts empty while Run- already holds c.exe, so the toggle below shows appending after an
  // existing command.
  EXPECT_TRUE(winIni_.WriteString("windows", "Run", ""));
  EXPECT_TRUE(winIni_.WriteString("windows", "Run-", "c.exe"));
  autorun::WriteResult result = autorun::WriteAutorunEntry(context_, 11, "", "a.exe", true);
  EXPECT_TRUE(result.saved);
  EXPECT_EQ(winIni_.ReadString("windows", "Run", ""), "a.exe");
  EXPECT_TRUE(autorun::WriteAutorunEntry(context_, 11, "", "b.exe", true).saved);
  EXPECT_EQ(winIni_.ReadString("windows", "Run", ""), "a.exe,b.exe");

  // A blank in a win.ini command is refused. In "c:\my tool.exe" the blank is at offset 5 (c, :,
  // \, m, y come first), which is selectStart.
  result = autorun::WriteAutorunEntry(context_, 11, "", "c:\\my tool.exe", true);
  EXPECT_FALSE(result.saved);
  EXPECT_EQ(result.message, autorun_testing::Messages()[4]);
  EXPECT_EQ(result.selectStart, 5);
  EXPECT_EQ(result.focus, autorun::EntryField::kCommand);
  EXPECT_EQ(winIni_.ReadString("windows", "Run", ""), "a.exe,b.exe");

  std::vector<AutorunRow> rows = RowsOf(20);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].caption, "Win.ini - b.exe");
  // A win.ini row's sub-items are: command, status, placement text, key name and place.
  EXPECT_EQ(rows[1].subItems, (std::vector<std::string>{"b.exe", "", "win.ini - [Windows],Run", "Run", "20"}));

  AutorunRow b = rows[1];
  // Disabling b.exe removes it from Run and appends it to Run-, after c.exe. The row becomes place
  // 21.
  EXPECT_TRUE(autorun::ToggleAutorunEntry(context_, b).Done());
  EXPECT_EQ(winIni_.ReadString("windows", "Run", ""), "a.exe");
  EXPECT_EQ(winIni_.ReadString("windows", "Run-", ""), "c.exe,b.exe");
  EXPECT_EQ(b.Place(), 21);
  EXPECT_EQ(b.SubItem(3), "Run-");
  EXPECT_EQ(b.SubItem(2), "win.ini - [Windows],Run-");
  EXPECT_EQ(RowsOf(21).size(), 2u);
  EXPECT_EQ(RowsOf(21)[1].stateImage, 1);

  // Deleting the last command leaves Run empty and no rows; the second delete of the same row
  // gives kGone.
  EXPECT_EQ(autorun::DeleteAutorunEntry(context_, rows[0]).outcome, autorun::EntryOutcome::kDone);
  EXPECT_EQ(winIni_.ReadString("windows", "Run", ""), "");
  EXPECT_TRUE(RowsOf(20).empty());
  EXPECT_EQ(autorun::DeleteAutorunEntry(context_, rows[0]).outcome, autorun::EntryOutcome::kGone);
}

// Disabled and enabled again, a command is back where it stood; a quoted command with a comma is one row.
TEST_F(PlacesTest, WinIniTogglesKeepTheOrderAndQuotedCommandsWhole) {
  EXPECT_TRUE(winIni_.WriteString("windows", "Load", "a.exe,\"c:\\q,r\\s.exe\",c.exe"));
  EXPECT_TRUE(winIni_.WriteString("windows", "Load-", ""));
  std::vector<AutorunRow> rows = RowsOf(18);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].Command(), "\"c:\\q,r\\s.exe\"");
  AutorunRow quoted = rows[1];
  // Disabling the middle, quoted command removes only it from Load; enabling restores it at its
  // middle position.
  EXPECT_TRUE(autorun::ToggleAutorunEntry(context_, quoted).Done());
  EXPECT_EQ(winIni_.ReadString("windows", "Load", ""), "a.exe,c.exe");
  EXPECT_EQ(winIni_.ReadString("windows", "Load-", ""), "\"c:\\q,r\\s.exe\"");
  EXPECT_TRUE(autorun::ToggleAutorunEntry(context_, quoted).Done());
  EXPECT_EQ(winIni_.ReadString("windows", "Load", ""), "a.exe,\"c:\\q,r\\s.exe\",c.exe");
  EXPECT_EQ(winIni_.ReadString("windows", "Load-", ""), "");
  // An edit that keeps the command and its key rewrites nothing; one that changes it keeps its place.
  AutorunRow first = RowsOf(18).at(0);
  // Placement 10 with enabled true stays on Load. The same command rewrites nothing, and a new
  // command takes the old one's position 0.
  EXPECT_TRUE(autorun::EditAutorunEntry(context_, first, 10, "", "a.exe", true).saved);
  EXPECT_EQ(winIni_.ReadString("windows", "Load", ""), "a.exe,\"c:\\q,r\\s.exe\",c.exe");
  EXPECT_TRUE(autorun::EditAutorunEntry(context_, first, 10, "", "b.exe", true).saved);
  EXPECT_EQ(winIni_.ReadString("windows", "Load", ""), "b.exe,\"c:\\q,r\\s.exe\",c.exe");
  // A comma outside quotes would split the new command.
  autorun::WriteResult comma = autorun::WriteAutorunEntry(context_, 10, "", "d.exe,e.exe", true);
  EXPECT_FALSE(comma.saved);
  // The unquoted comma in "d.exe,e.exe" sits at offset 5, and Load stays as it was.
  EXPECT_EQ(comma.selectStart, 5);
  EXPECT_EQ(winIni_.ReadString("windows", "Load", ""), "b.exe,\"c:\\q,r\\s.exe\",c.exe");
}

TEST_F(PlacesTest, WinIniTakesTheShortFormOfAPath) {
  testing_support::TempFolder folder;
  std::string target = folder.Write("zarnik_long_program_name.exe", "x");
  EXPECT_TRUE(winIni_.WriteString("windows", "Load", ""));
  // The long file name is stored in the form WinIniEntryText gives, with no blank. Because the
  // entry is disabled, it goes to Load-, not Load.
  EXPECT_TRUE(autorun::WriteAutorunEntry(context_, 10, "", target, false).saved);
  std::string stored = winIni_.ReadString("windows", "Load-", "");
  EXPECT_EQ(stored, autorun::WinIniEntryText(target));
  EXPECT_FALSE(sys::Contains(stored, " "));
  EXPECT_EQ(winIni_.ReadString("windows", "Load", ""), "");
}

TEST_F(PlacesTest, RegistryPlacementsWriteStringValues) {
  std::string name = ValueName(12, "Written");
  // Placement 4, disabled, writes a REG_SZ value under place 12.
  EXPECT_TRUE(autorun::WriteAutorunEntry(context_, 4, name, "c:\\w.exe", false).saved);
  std::optional<sys::RegistryValue> value = ReadValue(12, name);
  ASSERT_TRUE(value);
  EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(Find(RowsOf(12), name)->Command(), "c:\\w.exe");
}

TEST_F(PlacesTest, RowsComeInPlaceOrder) {
  std::string machine = ValueName(0, "Order"), user = ValueName(8, "Order");
  WriteValue(8, user, REG_SZ, "c:\\u.exe");
  WriteValue(0, machine, REG_SZ, "c:\\m.exe");
  EXPECT_TRUE(winIni_.WriteString("windows", "Load", "l.exe"));
  std::vector<AutorunRow> rows = autorun::LoadAutorunRows(context_);
  // Rows come back with places in non-decreasing order, whichever order the values were written
  // in.
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i - 1].Place(), rows[i].Place());
  EXPECT_TRUE(Find(rows, machine) && Find(rows, user) && Find(rows, "Win.ini - l.exe"));
}

}  // namespace

namespace {

// Mutated shortcuts in a Startup folder and mangled win.ini values are listed or left out, never a crash.
TEST_F(PlacesTest, MutatedInputIsReadSafely) {
  std::string link = StartupFile(16, "zarnik_mutated.lnk");
  ASSERT_TRUE(autorun::CreateShortcut("c:\\windows\\notepad.exe", link, "", "", Folders()));
  std::string bytes = *sys::ReadFileBytes(link);
  // A linear congruential generator with a fixed seed, so every run makes the same mutations; each
  // draw yields 15 bits.
  unsigned seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
  for (int round = 0; round < 40; ++round) {
    std::string mutated = bytes;
    // Round r overwrites 1 + r % 8 bytes at random offsets. Every tenth round also cuts the file
    // to a random length, which may be zero, and the shortcut must still be listed.
    for (int i = 0; i < 1 + round % 8; ++i) mutated[next() % mutated.size()] = static_cast<char>(next());
    if (round % 10 == 9) mutated.resize(next() % mutated.size());
    ASSERT_TRUE(sys::WriteFileBytes(link, mutated));
    std::vector<AutorunRow> rows = RowsOf(16);
    EXPECT_TRUE(Find(rows, "zarnik_mutated.lnk")) << round;
  }
  // The comma appears twice so that commas are drawn more often.
  const char pieces[] = {',', ',', 'a', 'b', '.', ' ', '-', '"'};
  const char positionPieces[] = {',', ':', '+', '0', '1', '9', 'a', 'b'};
  // Each round stores random Run and Run- values and a random Run-Positions value built from
  // position-like characters, then reads place 20 or 21 in turn. No row may have an empty command,
  // and neither toggle nor delete may fail, though either may report kGone.
  for (int round = 0; round < 80; ++round) {
    std::string value, positions;
    for (int i = 0, n = static_cast<int>(next() % 12); i < n; ++i) value += pieces[next() % sizeof pieces];
    for (int i = 0, n = static_cast<int>(next() % 16); i < n; ++i)
      positions += positionPieces[next() % sizeof positionPieces];
    EXPECT_TRUE(winIni_.WriteString("windows", "Run", value));
    EXPECT_TRUE(winIni_.WriteString("windows", "Run-", value));
    EXPECT_TRUE(winIni_.WriteString("windows", "Run-Positions", positions));
    for (AutorunRow row : RowsOf(round % 2 ? 21 : 20)) {
      EXPECT_FALSE(row.Command().empty());
      // Blanks at the ends of a key's value do not come back from the file: such a row may find its
      // command gone.
      EXPECT_NE(autorun::ToggleAutorunEntry(context_, row).outcome, autorun::EntryOutcome::kFailed);
      EXPECT_NE(autorun::DeleteAutorunEntry(context_, row).outcome, autorun::EntryOutcome::kFailed);
    }
  }
}

}  // namespace

namespace {

TEST_F(PlacesTest, EditingKeepsTheOldEntryUntilTheNewOneIsWritten) {
  std::string name = ValueName(8, "Edit"), renamed = ValueName(8, "Renamed");
  WriteValue(8, name, REG_EXPAND_SZ, "%SystemRoot%\\Zarnik\\E.exe /Q");
  // The value is REG_EXPAND_SZ, so each step below can check that the type survives.
  std::optional<sys::RegistryValue> original = ReadValue(8, name);
  AutorunRow row = *Find(RowsOf(8), name);
  // Saved unchanged: the value stays under its name, as it was.
  EXPECT_TRUE(autorun::EditAutorunEntry(context_, row, 4, name, row.Command(), true).saved);
  ASSERT_TRUE(ReadValue(8, name));
  EXPECT_EQ(ReadValue(8, name)->type, original->type);
  EXPECT_EQ(ReadValue(8, name)->data, original->data);
  // Refused (a blank in a win.ini command): the old entry is untouched.
  autorun::WriteResult refused = autorun::EditAutorunEntry(context_, row, 11, name, "c:\\e f.exe", true);
  EXPECT_FALSE(refused.saved);
  EXPECT_TRUE(ReadValue(8, name));
  // A changed command is stored as typed and keeps the type.
  EXPECT_TRUE(autorun::EditAutorunEntry(context_, row, 4, name, "%SystemRoot%\\Zarnik\\New.exe", true).saved);
  EXPECT_EQ(ReadValue(8, name)->type, static_cast<DWORD>(REG_EXPAND_SZ));
  row = *Find(RowsOf(8), name);
  EXPECT_EQ(row.Command(), "%SystemRoot%\\Zarnik\\New.exe");
  // Renamed and disabled: the new value is there with the type and the old one gone.
  EXPECT_TRUE(autorun::EditAutorunEntry(context_, row, 4, renamed, "%SystemRoot%\\e2.exe", false).saved);
  EXPECT_FALSE(ReadValue(8, name));
  ASSERT_TRUE(Find(RowsOf(12), renamed));
  EXPECT_EQ(Find(RowsOf(12), renamed)->Command(), "%SystemRoot%\\e2.exe");
  EXPECT_EQ(ReadValue(12, renamed)->type, static_cast<DWORD>(REG_EXPAND_SZ));

  EXPECT_TRUE(winIni_.WriteString("windows", "Run", "a.exe"));
  AutorunRow ini = RowsOf(20).at(0);
  // A win.ini edit to the same command leaves the Run value unchanged.
  EXPECT_TRUE(autorun::EditAutorunEntry(context_, ini, 11, "", "a.exe", true).saved);
  EXPECT_EQ(winIni_.ReadString("windows", "Run", ""), "a.exe");
}

// Adding or editing to a name its place holds already is refused; both entries stay as they were.
TEST_F(PlacesTest, ANameThatIsTakenIsRefusedAndBothAreKept) {
  std::string first = ValueName(8, "First"), second = ValueName(8, "Second");
  WriteValue(8, first, REG_SZ, "c:\\zarnik\\one.exe");
  WriteValue(8, second, REG_EXPAND_SZ, "c:\\zarnik\\two.exe");
  std::string oneLink = StartupFile(16, "zarnik_one.lnk"), twoLink = StartupFile(16, "zarnik_two.lnk");
  // A user's file already at the shortcut's name plus ".zarnik-edit" must come through every case
  // below unchanged.
  std::string userFile = StartupFile(16, "zarnik_one.lnk.zarnik-edit");
  ASSERT_TRUE(autorun::CreateShortcut("c:\\windows\\notepad.exe /one", oneLink, "", "", Folders()));
  ASSERT_TRUE(autorun::CreateShortcut("c:\\windows\\notepad.exe /two", twoLink, "", "", Folders()));
  ASSERT_TRUE(sys::WriteFileBytes(userFile, "the user's"));
  EXPECT_TRUE(winIni_.WriteString("windows", "Run", "c:\\one.exe,c:\\two.exe"));
  // Captures every stored datum the cases could touch, so one comparison proves that nothing
  // changed.
  auto snapshot = [&] {
    return std::tuple(ReadValue(8, first)->data, ReadValue(8, second)->data, ReadValue(8, second)->type,
                      sys::ReadFileBytes(oneLink), sys::ReadFileBytes(twoLink), sys::ReadFileBytes(userFile),
                      winIni_.ReadString("windows", "Run", ""));
  };
  auto before = snapshot();
  std::vector<AutorunRow> rows = autorun::LoadAutorunRows(context_);
  const AutorunRow &firstRow = *Find(rows, first), &oneRow = *Find(rows, "zarnik_one.lnk"),
                   &iniRow = *Find(rows, "Win.ini - c:\\one.exe");
  struct Case {
    const char* what;
    autorun::WriteResult result;
    const char* taken;
  } cases[] = {
      {"add a value", autorun::WriteAutorunEntry(context_, 4, second, "c:\\new.exe", true), ""},
      {"rename a value", autorun::EditAutorunEntry(context_, firstRow, 4, second, "c:\\zarnik\\one.exe", true), ""},
      {"add a shortcut", autorun::WriteAutorunEntry(context_, 8, "zarnik_two", "c:\\new.exe", true), "zarnik_two.lnk"},
      {"rename a shortcut", autorun::EditAutorunEntry(context_, oneRow, 8, "zarnik_two", oneRow.Command(), true),
       "zarnik_two.lnk"},
      {"retarget to a name taken", autorun::EditAutorunEntry(context_, oneRow, 8, "zarnik_two", "c:\\new.exe", true),
       "zarnik_two.lnk"},
      {"add a win.ini command", autorun::WriteAutorunEntry(context_, 11, "", "C:\\TWO.exe", true), "C:\\TWO.exe"},
      {"edit a win.ini command", autorun::EditAutorunEntry(context_, iniRow, 11, "", "c:\\two.exe", true),
       "c:\\two.exe"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.result.saved) << c.what;
    // An empty taken entry means the clash is the registry value named second.
    std::string taken = *c.taken ? c.taken : second;
    EXPECT_EQ(c.result.message, "An entry of this name is in this place already: " + taken) << c.what;
  }
  EXPECT_EQ(snapshot(), before);
  // The shortcut's own name is no clash: a new command is written there, the user's file beside it kept.
  ASSERT_TRUE(autorun::EditAutorunEntry(context_, oneRow, 8, "zarnik_one", "c:\\windows\\regedit.exe", true).saved);
  EXPECT_EQ(Find(RowsOf(16), "zarnik_one.lnk")->Command(), "c:\\windows\\regedit.exe");
  EXPECT_EQ(sys::ReadFileBytes(userFile), "the user's");
}

TEST_F(PlacesTest, EditingAStartupFileNeverLosesIt) {
  std::string program = StartupFile(16, "zarnik_program.exe");
  std::string moved = StartupFile(16, "zarnik_moved.exe");
  ASSERT_TRUE(sys::WriteFileBytes(program, "program bytes"));
  SetFileAttributesW(sys::Widen(program).c_str(), FILE_ATTRIBUTE_READONLY);
  AutorunRow row = *Find(RowsOf(16), "zarnik_program.exe");
  // The file is the entry: its command and its kind of place stay.
  for (auto [placement, command] : {std::pair(8, "c:\\other.exe"), std::pair(4, program.c_str())}) {
    autorun::WriteResult refused = autorun::EditAutorunEntry(context_, row, placement, "zarnik_program", command, true);
    EXPECT_FALSE(refused.saved);
    EXPECT_EQ(refused.message,
              "This entry is the file itself: only its name, its StartUp folder and its state can be "
              "changed!");
  }
  // Renamed in place and disabled, it keeps its bytes and read-only.
  autorun::WriteResult result = autorun::EditAutorunEntry(context_, row, 8, "zarnik_moved", program, false);
  EXPECT_TRUE(result.saved) << result.message;
  EXPECT_EQ(result.shortcutName, "zarnik_moved.exe");
  EXPECT_FALSE(sys::FileExists(program));
  EXPECT_EQ(sys::ReadFileBytes(moved), "program bytes");
  EXPECT_EQ(VisibleAttributes(moved), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(Find(RowsOf(16), "zarnik_moved.exe")->stateImage, 1);

  // A shortcut whose edit is refused stays as it was, arguments and all.
  std::string link = StartupFile(16, "zarnik_kept.lnk");
  ASSERT_TRUE(autorun::CreateShortcut("c:\\windows\\notepad.exe /x", link, "Zarnik notes", "", Folders()));
  SetFileAttributesW(sys::Widen(link).c_str(), FILE_ATTRIBUTE_SYSTEM);
  AutorunRow linkRow = *Find(RowsOf(16), "zarnik_kept.lnk");
  // The name "bad:name" is refused, and the shortcut keeps its arguments.
  EXPECT_FALSE(autorun::EditAutorunEntry(context_, linkRow, 8, "bad:name", "c:\\windows\\notepad.exe", true).saved);
  sys::ShellLink shell;
  std::optional<sys::ShortcutData> data = shell.Read(link);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->arguments, "/x");
  // Saved: the new shortcut replaces it, with its description and attributes.
  EXPECT_TRUE(
      autorun::EditAutorunEntry(context_, linkRow, 8, "zarnik_kept", "c:\\windows\\regedit.exe /s", false).saved);
  EXPECT_EQ(Find(RowsOf(16), "zarnik_kept.lnk")->Command(), "c:\\windows\\regedit.exe");
  data = shell.Read(link);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->arguments, "/s");
  EXPECT_EQ(data->description, "Zarnik notes");
  EXPECT_EQ(VisibleAttributes(link), static_cast<DWORD>(FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN));
  EXPECT_FALSE(sys::FileExists(link + ".zarnik-edit"));
}

}  // namespace

namespace {

// A Startup shortcut to a target under a folder named in Cyrillic, Greek and CJK letters shows that
// target, and an edit of its arguments keeps every other field to the byte. One whose target no reading
// spells ("????") shows what it holds and keeps it, and such text is never written as a new target.
TEST_F(PlacesTest, ShortcutsToWideNamedTargetsShowAndKeepTheirTarget) {
  testing_support::TempFolder folder;
  std::string target = folder.Write(std::string(testing_support::kWideFolderName) + "\\App.exe", "MZ");
  std::string link = StartupFile(16, "zarnik_wide.lnk");
  autorun_testing::WriteFullShortcut(link, target);
  const ShortcutFields before = ReadFields(link);
  // The hot key proves that the shortcut was written with the full set of fields that Kept
  // compares.
  ASSERT_EQ(before.hotKey, MAKEWORD('Z', HOTKEYF_CONTROL | HOTKEYF_ALT));

  std::vector<AutorunRow> rows = RowsOf(16);
  const AutorunRow* row = Find(rows, "zarnik_wide.lnk");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->Command(), sys::LowerCase(target));
  EXPECT_EQ(row->iconFile, sys::LowerCase(target));
  // Only the arguments change; every field that Kept covers must match the original.
  autorun::WriteResult result =
      autorun::EditAutorunEntry(context_, *row, 8, "zarnik_wide", row->Command() + " -b", true);
  ASSERT_TRUE(result.saved) << result.message;
  ShortcutFields after = ReadFields(link);
  EXPECT_EQ(after.arguments, "-b");
  EXPECT_TRUE(after.Kept() == before.Kept())
      << after.iconFile << " " << after.showCommand << " " << after.workingFolder;
  rows = RowsOf(16);
  ASSERT_TRUE(Find(rows, "zarnik_wide.lnk"));
  EXPECT_EQ(Find(rows, "zarnik_wide.lnk")->Command(), sys::LowerCase(target));

  std::string listless = StartupFile(16, "zarnik_listless.lnk");
  // The copy without its item list can show its target only as text holding "?", yet an
  // arguments-only edit still keeps the original fields.
  ASSERT_TRUE(sys::WriteFileBytes(listless, testing_support::WithoutItemList(*sys::ReadFileBytes(link))));
  const ShortcutFields was = ReadFields(listless);
  rows = RowsOf(16);
  row = Find(rows, "zarnik_listless.lnk");
  ASSERT_TRUE(row);
  ASSERT_TRUE(sys::Contains(row->Command(), "?")) << row->Command();
  ASSERT_TRUE(autorun::EditAutorunEntry(context_, *row, 8, "zarnik_listless", row->Command() + " -c", true).saved);
  EXPECT_EQ(ReadFields(listless).arguments, "-c");
  EXPECT_TRUE(ReadFields(listless).Kept() == was.Kept());
  rows = RowsOf(16);
  row = Find(rows, "zarnik_listless.lnk");
  ASSERT_TRUE(row);
  // A typed target with "?" is refused both as an edit and as a new entry, and no shortcut file is
  // created.
  autorun::WriteResult typed =
      autorun::EditAutorunEntry(context_, *row, 8, "zarnik_listless", "c:\\t\\???\\a.exe", true);
  EXPECT_FALSE(typed.saved);
  EXPECT_TRUE(ReadFields(listless).Kept() == was.Kept());
  EXPECT_FALSE(autorun::WriteAutorunEntry(context_, 8, "zarnik_typed", "c:\\t\\???\\a.exe", true).saved);
  EXPECT_FALSE(sys::FileExists(StartupFile(16, "zarnik_typed.lnk")));
}

// Disabled and enabled again, a win.ini command is back in its place also through rows read anew and a
// win.ini object of a new run; the file is then as it was to the byte. Commands deleted or disabled
// meanwhile take no place from it, and a disabled one rewritten keeps its place.
TEST_F(PlacesTest, WinIniCommandsComeBackToTheirPlaceAcrossReloadsAndRestarts) {
  ASSERT_TRUE(winIni_.WriteString("windows", "Load", "l1.exe,l2.exe,l3.exe,l4.exe"));
  (void)winIni_.DeleteKey("windows", "Load-");
  const std::optional<std::string> file = sys::ReadFileBytes(winIni_.FileName());
  // Each toggle builds a new IniFile and context on the same file, as a new run would, while the
  // rows are read anew through RowsOf.
  auto toggle = [&](autorun::AutorunPlace n, const std::string& command) {
    sys::IniFile restarted(winIni_.FileName());
    autorun::AutorunContext context{registry_, restarted, Folders(), autorun_testing::Messages()};
    std::vector<AutorunRow> rows = RowsOf(n);
    auto it = std::find_if(rows.begin(), rows.end(), [&](const AutorunRow& r) { return r.Command() == command; });
    ASSERT_NE(it, rows.end()) << command;
    ASSERT_EQ(autorun::ToggleAutorunEntry(context, *it).outcome, autorun::EntryOutcome::kDone) << command;
  };
  auto load = [&] { return winIni_.ReadString("windows", "Load", ""); };

  toggle(18, "l1.exe");
  EXPECT_EQ(load(), "l2.exe,l3.exe,l4.exe");
  EXPECT_EQ(autorun::WinIniCommands(winIni_.ReadString("windows", "Load-", "")), std::vector<std::string>{"l1.exe"});
  toggle(19, "l1.exe");
  EXPECT_EQ(load(), "l1.exe,l2.exe,l3.exe,l4.exe");
  // After disabling and enabling, the file matches its starting bytes, so the Load- key and any
  // position data written for it were removed again.
  EXPECT_EQ(sys::ReadFileBytes(winIni_.FileName()), file);

  // Disabled in one order, enabled in the other.
  for (const char* command : {"l3.exe", "l2.exe", "l4.exe"}) toggle(18, command);
  EXPECT_EQ(load(), "l1.exe");
  for (const char* command : {"l4.exe", "l2.exe", "l3.exe"}) toggle(19, command);
  EXPECT_EQ(load(), "l1.exe,l2.exe,l3.exe,l4.exe");
  EXPECT_EQ(sys::ReadFileBytes(winIni_.FileName()), file);

  // A command deleted while others are disabled.
  toggle(18, "l3.exe");
  toggle(18, "l1.exe");
  // With l3 and l1 disabled, Load holds l2 and l4, so the first row is l2 and deleting it leaves
  // "l4.exe". Re-enabled, l3 then comes back before l4.
  ASSERT_EQ(autorun::DeleteAutorunEntry(context_, RowsOf(18).at(0)).outcome, autorun::EntryOutcome::kDone);
  EXPECT_EQ(load(), "l4.exe");
  toggle(19, "l3.exe");
  EXPECT_EQ(load(), "l3.exe,l4.exe");
  // Rewritten while disabled, it keeps the place.
  AutorunRow disabled = RowsOf(19).at(0);
  ASSERT_TRUE(autorun::EditAutorunEntry(context_, disabled, 10, "", "l0.exe", false).saved);
  toggle(19, "l0.exe");
  EXPECT_EQ(load(), "l0.exe,l3.exe,l4.exe");
  EXPECT_FALSE(winIni_.ValueExists("windows", "Load-"));

  // A disabled key that was there empty stays so; positions that make no sense put the command last.
  ASSERT_TRUE(winIni_.WriteString("windows", "Load-", ""));
  toggle(18, "l0.exe");
  // The positions are a non-number, an overflowing number, an empty number, entries without a
  // colon and a number far past the end. None gives a usable position, so l0 is appended last.
  ASSERT_TRUE(winIni_.WriteString("windows", "Load-Positions",
                                  "x:l0.exe,99999999999999999999:l0.exe,:l0.exe,+,5,4000000000:l0.exe"));
  toggle(19, "l0.exe");
  EXPECT_EQ(load(), "l3.exe,l4.exe,l0.exe");
  // Load- existed, empty, before the command was disabled, so it is kept empty rather than
  // removed.
  EXPECT_TRUE(winIni_.ValueExists("windows", "Load-"));
  EXPECT_EQ(winIni_.ReadString("windows", "Load-", "none"), "");
}

}  // namespace
