// The application-path aliases in the machine's App Paths key of the test prefix.
#include <gtest/gtest.h>
#include <windows.h>

#include "fixtures.h"
#include "smalltools/app_paths.h"
#include "support/temp_folder.h"

using namespace smalltools;
using smalltools_test::AppPathsGuard;
using testing_support::TempFolder;

// CommandFileExists trims surrounding blanks and quotes, including a lone opening quote. It then
// looks up the whole remaining text, so a trailing argument makes the lookup fail. Bare names such
// as notepad.exe are found in the Windows and System folders. Folders, missing files, empty text
// and an empty quoted pair all give false.
TEST(AppPathsCommands, ProgramFilesAreFoundAsTheListMarksThem) {
  TempFolder folder;
  std::string app = folder.Write("Program Files\\app\\app.exe", "MZ");
  struct Case {
    std::string command;
    bool exists;
  } cases[] = {
      {app, true},
      {"\"" + app + "\"", true},
      {"  \"" + app + "\"\t", true},
      {"\"" + app + "\" /x", false},  // looked up whole, with its argument
      {"\"" + app, true},
      {"notepad.exe", true},  // in the Windows and System folders
      {"regedit.exe", true},
      {folder.Path() + "\\Program Files", false},  // a folder is no program
      {folder.Path() + "\\missing.exe", false},
      {"", false},
      {"\"\"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandFileExists(c.command), c.exists) << c.command;
  // The long form of a short path.
  wchar_t shortPath[MAX_PATH];
  // The short-path check runs only when the system hands out a short name for the file; a volume
  // may have none.
  if (GetShortPathNameW(sys::Widen(app).c_str(), shortPath, MAX_PATH)) {
    EXPECT_TRUE(CommandFileExists(sys::Narrow(shortPath)));
  }
}

// RegistrationFor gives the file name as the alias, the full path in quotes as the command, and
// the folder with its trailing backslash. A folder, a missing file or empty text gives nullopt.
TEST(AppPathsCommands, CommandLineRegistrationNeedsAnExistingFile) {
  TempFolder folder;
  std::string tool = folder.Write("Tools\\foo.exe", "MZ");
  std::optional<CommandLineRegistration> entry = RegistrationFor(tool);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->name, "foo.exe");
  EXPECT_EQ(entry->command, "\"" + tool + "\"");
  EXPECT_EQ(entry->folder, folder.Path() + "\\Tools\\");
  EXPECT_FALSE(RegistrationFor(folder.Path() + "\\Tools"));
  EXPECT_FALSE(RegistrationFor(folder.Path() + "\\Tools\\bar.exe"));
  EXPECT_FALSE(RegistrationFor(""));
  // The file as the system names it: a trailing dot or blank, a folder step on the way, are not the alias's.
  for (const std::string& given :
       {tool + ".", tool + " ", tool + ". ", folder.Path() + "\\Tools\\..\\Tools\\foo.exe"}) {
    entry = RegistrationFor(given);
    ASSERT_TRUE(entry) << given;
    EXPECT_EQ(entry->name, "foo.exe") << given;
    EXPECT_EQ(entry->command, "\"" + tool + "\"") << given;
    EXPECT_EQ(entry->folder, folder.Path() + "\\Tools\\") << given;
  }
}

// ReadAppPaths lists an alias even when it has no default value; its command then reads empty.
// ReadAppPathFolder gives empty text both for an alias without a Path value and for an unknown
// alias. AppPathExists ignores case.
TEST(AppPathsStore, ReadingListsEveryAliasWithItsCommandAndFolder) {
  AppPathsGuard guard;
  std::string withFolder = guard.Add("C:\\a\\a.exe", "C:\\a\\");
  std::string bare = guard.Name();
  // The key is created holding only a DWORD, so the alias exists without a default value.
  smalltools_test::AppPathsGuard::Entry(bare).SetDword("Other", 1);  // no default value
  bool sawFolder = false, sawBare = false;
  for (const AppPathsEntry& entry : ReadAppPaths()) {
    if (entry.name == withFolder) sawFolder = entry.command == "C:\\a\\a.exe";
    if (entry.name == bare) sawBare = entry.command.empty();
  }
  EXPECT_TRUE(sawFolder);
  EXPECT_TRUE(sawBare);
  EXPECT_EQ(ReadAppPathFolder(withFolder), "C:\\a\\");
  EXPECT_EQ(ReadAppPathFolder(bare), "");
  EXPECT_EQ(ReadAppPathFolder("zarnik_no_such_alias.exe"), "");
  EXPECT_TRUE(AppPathExists(sys::UpperCase(withFolder)));
  EXPECT_FALSE(AppPathExists(""));
}

// WriteAppPath replaces only the default value and Path. Other values, such as UseUrl, and subkeys
// stay as they were.
TEST(AppPathsStore, WritingChangesOnlyTheCommandAndTheFolder) {
  AppPathsGuard guard;
  std::string name = guard.Add("old.exe", "C:\\old\\");
  auto entry = AppPathsGuard::Entry(name);
  entry.SetString("UseUrl", "1");
  entry.Sub("SupportedProtocols").SetString("http", "");
  ASSERT_TRUE(WriteAppPath(name, "C:\\new\\new.exe", "C:\\new\\"));
  EXPECT_EQ(entry.GetString(""), "C:\\new\\new.exe");
  EXPECT_EQ(entry.GetString("Path"), "C:\\new\\");
  EXPECT_EQ(entry.GetString("UseUrl"), "1");
  EXPECT_TRUE(entry.Sub("SupportedProtocols").Exists());
}

// Renaming onto another existing alias fails with ERROR_ALREADY_EXISTS and leaves that alias
// untouched. A rename that changes only case names the same key, succeeds, and keeps the key. A
// real rename carries values and subkeys over and removes the old key. A missing source fails.
TEST(AppPathsStore, RenamingMovesEverythingAndRefusesAnotherAliasName) {
  AppPathsGuard guard;
  std::string from = guard.Add("a.exe", "C:\\a\\");
  std::string other = guard.Add("b.exe");
  // Name only reserves a name for clean-up; no key is written until the rename creates it.
  std::string to = guard.Name("renamed");
  AppPathsGuard::Entry(from).SetString("UseUrl", "1");
  AppPathsGuard::Entry(from).Sub("Sub").SetString("x", "y");

  EXPECT_FALSE(RenameAppPath(from, other));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(AppPathsGuard::Entry(other).GetString(""), "b.exe");

  EXPECT_TRUE(RenameAppPath(from, sys::UpperCase(from)));  // the same key
  EXPECT_TRUE(AppPathsGuard::Entry(from).Exists());

  ASSERT_TRUE(RenameAppPath(from, to));
  EXPECT_FALSE(AppPathsGuard::Entry(from).Exists());
  EXPECT_EQ(AppPathsGuard::Entry(to).GetString(""), "a.exe");
  EXPECT_EQ(AppPathsGuard::Entry(to).GetString("Path"), "C:\\a\\");
  EXPECT_EQ(AppPathsGuard::Entry(to).GetString("UseUrl"), "1");
  EXPECT_EQ(AppPathsGuard::Entry(to).Sub("Sub").GetString("x"), "y");
  EXPECT_FALSE(RenameAppPath("zarnik_no_such_alias.exe", guard.Name()));
}

// DeleteAppPath removes an alias only when it has no subkeys. One with a subkey is refused and
// stays. An empty name fails.
TEST(AppPathsStore, DeletingLeavesAnAliasWithSubkeys) {
  AppPathsGuard guard;
  std::string plain = guard.Add("a.exe");
  std::string nested = guard.Add("b.exe");
  AppPathsGuard::Entry(nested).Sub("Sub").SetString("x", "y");
  EXPECT_TRUE(DeleteAppPath(plain));
  EXPECT_FALSE(AppPathsGuard::Entry(plain).Exists());
  EXPECT_FALSE(DeleteAppPath(nested));
  EXPECT_TRUE(AppPathsGuard::Entry(nested).Exists());
  EXPECT_FALSE(DeleteAppPath(""));
}
