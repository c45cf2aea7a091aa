// The file a command line names, shortcut targets and the path tests, under the real system and
// Windows folders of the prefix.
#include "shared/path_checks.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <string>

#include "shared/expand_env_vars.h"
#include "support/temp_folder.h"
#include "sys/files.h"
#include "sys/shell.h"
#include "sys/text.h"
#include "ui/form.h"
#include "ui/listview.h"

namespace {

using shared::kNotJudged;

class PathChecksTest : public ::testing::Test {
 protected:
  // A drive letter that is not mapped in the sandboxed prefix.
  static std::string UnmappedDrive() {
    for (char letter = 'q'; letter <= 'y'; ++letter) {
      wchar_t root[] = {static_cast<wchar_t>(letter), L':', L'\\', 0};
      if (GetDriveTypeW(root) == DRIVE_NO_ROOT_DIR) return std::string(1, letter) + ":";
    }
    return {};
  }

  shared::SystemFolders folders_ = shared::QuerySystemFolders();
  testing_support::TempFolder temp_;
};

TEST_F(PathChecksTest, SystemFoldersAreTheSystemsOwn) {
  EXPECT_TRUE(sys::DirectoryExists(folders_.windows)) << folders_.windows;
  EXPECT_TRUE(sys::FileExists(folders_.system + "\\cmd.exe")) << folders_.system;
  EXPECT_NE(folders_.windows.back(), '\\');
  EXPECT_TRUE(sys::SameText(sys::SpecialFolderPath(CSIDL_WINDOWS), folders_.windows));
  EXPECT_EQ(sys::SpecialFolderPath(0x7E), "");
}

TEST_F(PathChecksTest, CommandLinesGiveTheFileTheyName) {
  std::string drive = UnmappedDrive();
  ASSERT_FALSE(drive.empty());
  std::string windows = folders_.windows, system = folders_.system;
  // A bare name is looked up as it is, then with ".exe", and stays bare when it is nowhere.
  ASSERT_FALSE(sys::FileExists(system + "\\notepad")) << "a file named notepad would change the answer";
  ASSERT_TRUE(sys::FileExists(windows + "\\notepad.exe"));
  ASSERT_FALSE(sys::FileExists(windows + "\\cmd.exe"));
  struct Case {
    std::string command, expected;
  } cases[] = {
      // Control Panel entry through rundll32: the library name is no path.
      {"rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,0", std::string(kNotJudged)},
      {"RunDll32.exe C:\\Windows\\System32\\Shell32.dll,Control_RunDLL", "c:\\windows\\system32\\shell32.dll"},
      {"C:\\Windows\\System32\\rundll32.exe shell32.dll,Control_RunDLL", "c:\\windows\\system32\\rundll32.exe"},
      {"\"C:\\Program Files\\Some App\\App.exe\" /s", "c:\\program files\\some app\\app.exe"},
      {"\"C:\\Program Files\\Some App\\App.exe\"", "c:\\program files\\some app\\app.exe"},
      {"C:\\Program Files\\Some App\\App.exe -start now", "c:\\program files\\some app\\app.exe"},
      {"c:\\tools\\x.exe [args]", "c:\\tools\\x.exe"},
      {"c:\\tools\\icons.dll,3", "c:\\tools\\icons.dll"},
      {"c:\\tools\\a;b\\x.exe", "c:\\tools\\a"},
      {"c:\\tools\\x.exe|more", "c:\\tools\\x.exe"},
      {"c:\\tools\\x.exe/q", "c:\\tools\\x.exe"},
      {"c:\\tools\\x.bat %1", "c:\\tools\\x.bat"},
      {"'c:\\tools\\x.exe'", "c:\\tools\\x.exe"},
      // Variables expand after lower-casing and keep the case of their values.
      {"%SystemRoot%\\system32\\cmd.exe /c dir", windows + "\\system32\\cmd.exe"},
      {"notepad %1", windows + "\\notepad.exe"},
      {"cmd", system + "\\cmd.exe"},
      {"cmd.exe", system + "\\cmd.exe"},
      {"NoSuchProgram", "nosuchprogram"},
      {"   ", "   "},  // several blanks are a bare name
      // Not judged: placeholders, network and web places, drives that are not fixed.
      {"%1", std::string(kNotJudged)},
      {"\"%1\" %*", std::string(kNotJudged)},
      {" ", std::string(kNotJudged)},
      {"", std::string(kNotJudged)},
      {"\\\\server\\share\\tool.exe", std::string(kNotJudged)},
      {"http://example.org/x.exe", std::string(kNotJudged)},
      {"ftp://example.org/x.exe", std::string(kNotJudged)},
      {"c:\\wwwroot\\site.exe", std::string(kNotJudged)},
      {"c:\\data\\192.168.0.1\\x.exe", std::string(kNotJudged)},
      {drive + "\\setup.exe /auto", std::string(kNotJudged)},
      {"\"" + drive + "\\setup.exe\"", std::string(kNotJudged)},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(sys::SameText(shared::ExtractCommandFile(c.command, folders_), c.expected))
        << "[" << c.command << "] gave [" << shared::ExtractCommandFile(c.command, folders_) << "]";
  // The expanded value's own letters stay as the system wrote them.
  EXPECT_EQ(shared::ExtractCommandFile("%SystemRoot%\\notepad.exe", folders_), windows + "\\notepad.exe");
}

// Cuts at ",", "[", ";" and " /" never fall inside a quoted path that exists.
TEST_F(PathChecksTest, QuotedPathsAreTakenWhole) {
  std::string file = temp_.Write("My App, v2 [beta]\\run;now.exe", "MZ");
  std::string lower = sys::LowerCase(file);
  EXPECT_EQ(shared::ExtractCommandFile("\"" + file + "\" /x", folders_), lower);
  EXPECT_EQ(shared::ExtractCommandFile("rundll32.exe \"" + file + "\",Entry", folders_), lower);
  std::string name;
  EXPECT_TRUE(shared::CommandFileExists("\"" + file + "\"", folders_, name));
  EXPECT_EQ(name, lower);
  // A quoted path that does not exist is cut as any other.
  std::string missing = temp_.Path() + "\\Gone, really\\x.exe";
  EXPECT_EQ(shared::ExtractCommandFile("\"" + missing + "\"", folders_), sys::LowerCase(temp_.Path() + "\\gone"));
}

TEST_F(PathChecksTest, CommandFileExistsTellsTheFileItJudged) {
  std::string existing = temp_.Write("tool.exe", "MZ");
  temp_.MakeFolder("folder.exe");
  std::string comma = temp_.Write("a,b\\x.dll", "MZ");
  std::string semicolon = temp_.Write("semi;colon\\s.exe", "MZ");
  std::string dotExe = temp_.Write("x.exe dir\\app.exe", "MZ");
  std::string batch = temp_.Write("two words\\run it.bat", "@echo");
  std::string script = temp_.Write("x.exe dir\\go now.cmd", "@echo");
  std::string com = temp_.Write("two words\\old tool.com", "MZ");
  std::string slashes = existing;
  std::replace(slashes.begin(), slashes.end(), '\\', '/');
  struct Case {
    std::string command;
    bool exists;
    std::string file;
  } cases[] = {
      {"\"" + existing + "\" -x", true, sys::LowerCase(existing)},
      {"cmd /c", true, folders_.system + "\\cmd.exe"},
      {"%1", true, ""},
      {"\\\\server\\x.exe", true, ""},
      {"c:\\no such folder\\x.exe /q", false, "c:\\no such folder\\x.exe"},
      {"NoSuchProgram", false, "nosuchprogram"},
      {"   ", false, "   "},
      // A folder is no file.
      {temp_.Path() + "\\folder.exe", false, sys::LowerCase(temp_.Path() + "\\folder.exe")},
      // Sound when a reading names the file: as it stands, "/" as "\", the text before a later cut.
      {comma, true, sys::LowerCase(comma)},
      {semicolon + " /x", true, sys::LowerCase(semicolon)},
      {slashes, true, sys::LowerCase(slashes)},
      {slashes + " /x", true, sys::LowerCase(slashes)},
      {comma + ",3", true, sys::LowerCase(comma)},
      {"rundll32.exe " + comma + ",Entry", true, sys::LowerCase(comma)},
      {"\"" + dotExe + "\" -x", true, sys::LowerCase(dotExe)},
      {dotExe + " -x", true, sys::LowerCase(dotExe)},
      {"notepad \"%1\"", true, folders_.windows + "\\notepad.exe"},
      {comma + "\\2", true, sys::LowerCase(comma)},  // a type library's resource number
      // Batch files and .com programs with blanks in their path and arguments after it.
      {batch + " run all", true, sys::LowerCase(batch)},
      {script + " -x, y", true, sys::LowerCase(script)},
      {com + " a b", true, sys::LowerCase(com)},
      // Broken when none does: the file shown is the one the rules give.
      {temp_.Path() + "\\a,b\\gone.dll,3", false, sys::LowerCase(temp_.Path() + "\\a")},
      {temp_.Path() + "\\x.exe dir\\gone.exe -x", false, sys::LowerCase(temp_.Path() + "\\x.exe")},
      {temp_.Path() + "\\two words\\gone.bat run all", false,
       sys::LowerCase(temp_.Path() + "\\two words\\gone.bat run all")},
  };
  for (const Case& c : cases) {
    std::string file = "untouched";
    EXPECT_EQ(shared::CommandFileExists(c.command, folders_, file), c.exists) << c.command;
    EXPECT_TRUE(sys::SameText(file, c.file)) << c.command << " gave " << file;
  }
}

// A path that is a value's name is taken as it stands, never cut; the file named is told lower-cased
// with variables expanded, as the command rules tell theirs.
TEST_F(PathChecksTest, FilePathExistsTakesThePathWhole) {
  std::string drive = UnmappedDrive();
  std::string comma = temp_.Write("A,b\\X.dll", "MZ");
  std::string lower = sys::LowerCase(comma);
  struct Case {
    std::string path;
    bool exists;
    std::string file;
  } cases[] = {
      {comma, true, lower},
      {temp_.Path() + "/A,b/X.dll", true, sys::LowerCase(temp_.Path() + "/a,b/x.dll")},
      {comma + ",1", false, lower + ",1"},
      {temp_.Path() + "\\A", false, sys::LowerCase(temp_.Path() + "\\a")},
      {"%SystemRoot%\\NotePad.exe", true, shared::ExpandEnvVars("%SystemRoot%") + "\\notepad.exe"},
      {"\\\\server\\share\\x.dll", true, ""},
      {drive + "\\x.dll", true, ""},
  };
  for (const Case& c : cases) {
    std::string file = "untouched";
    EXPECT_EQ(shared::FilePathExists(c.path, file), c.exists) << c.path;
    EXPECT_EQ(file, c.file) << c.path;
  }
}

TEST_F(PathChecksTest, ShortcutTargetsAreResolvedAndJudged) {
  std::string drive = UnmappedDrive();
  std::string file = temp_.Write("Target File.EXE", "MZ");
  std::string folder = temp_.MakeFolder("Plain Folder");
  std::string dotted = temp_.MakeFolder("App.v2");
  sys::ShellLink link;
  ASSERT_TRUE(link.IsValid());
  auto make = [&](const std::string& name, const std::string& target) {
    std::string path = temp_.Path() + "\\" + name + ".lnk";
    EXPECT_TRUE(link.Write(path, {target, "", "", ""})) << target;
    return path;
  };
  struct Case {
    std::string name, target;
    bool exists;
  } cases[] = {
      {"file", file, true},
      {"missing file", temp_.Path() + "\\gone.exe", false},
      {"folder", folder, true},
      {"missing folder", temp_.Path() + "\\Gone Folder", false},
      // A folder with a dot in its name is no missing file.
      {"dotted folder", dotted, true},
      // Not fixed: a folder there is broken, a file there is not judged.
      {"removable folder", drive + "\\games", false},
      {"removable file", drive + "\\games\\run.exe", true},
  };
  for (const Case& c : cases) {
    std::string shortcut = make(c.name, c.target);
    EXPECT_EQ(shared::ShortcutTargetExists(shortcut, folders_), c.exists) << c.name;
  }
  EXPECT_EQ(shared::ResolveShortcut(make("resolved", file)), sys::LowerCase(file));
  // An unreadable shortcut has no target, and that is fine.
  std::string broken = temp_.Write("broken.lnk", "not a shortcut");
  EXPECT_EQ(shared::ResolveShortcut(broken), "");
  EXPECT_TRUE(shared::ShortcutTargetExists(broken, folders_));
  EXPECT_TRUE(shared::ShortcutTargetExists(temp_.Path() + "\\absent.lnk", folders_));
}

// Commands built from the pieces the steps look for, in any order: every one gives an answer.
TEST_F(PathChecksTest, AnyCommandGivesAnAnswer) {
  const char* pieces[] = {"\"", ":\\", "c:", "q:\\",         "rundll", "'",     ",",    ";",     "[",
                          "|",  " /",  "/",  " %",           "%1",     ".exe ", ".exe", ".bat ", ".com",
                          " ",  "\\",  "a",  "%SystemRoot%", "\\\\",   "www"};
  unsigned seed = 12345;
  for (int round = 0; round < 3000; ++round) {
    std::string command;
    for (int n = (round % 7) + 1; n > 0; --n) {
      seed = seed * 1103515245 + 12345;
      command += pieces[(seed >> 16) % std::size(pieces)];
    }
    std::string file;
    bool exists = shared::CommandFileExists(command, folders_, file);
    if (file.empty()) {
      EXPECT_TRUE(exists) << command;
    }
  }
}

TEST(PathExclusions, CheckedRowsExcludeWhatTheyContainIgnoringCase) {
  ui::Form form(nullptr, "ExclusionForm");
  ui::ListView list(&form, "ListView9");
  list.SetCheckBoxes(true);
  list.AddColumn("Text", 100);
  struct Row {
    const char* text;
    bool checked;
  } rows[] = {{"temp", true}, {"", true}, {"Cache", false}, {"\\Старое\\", true}};
  for (const Row& r : rows) list.SetChecked(list.AddItem(r.text), r.checked);

  EXPECT_EQ(shared::CheckedExclusions(list), (std::vector<std::string>{"temp", "\\старое\\"}));
  struct Case {
    const char* path;
    bool notExcluded;
  } cases[] = {
      {"C:\\WINDOWS\\TEMP\\x.tmp", false}, {"C:\\data\\attempt.txt", false},  // anywhere in the path
      {"C:\\data\\Cache\\x.tmp", true},                                       // unchecked rows take no part
      {"C:\\data\\x.tmp", true},                                              // an empty row excludes nothing
      {"C:\\СТАРОЕ\\x.tmp", false},
  };
  for (const Case& c : cases) EXPECT_EQ(shared::IsNotExcluded(c.path, list), c.notExcluded) << c.path;
  EXPECT_TRUE(shared::IsNotExcluded("C:\\any", std::vector<std::string>{}));
}

TEST(PathExclusions, ProfilesRootMatchesIgnoringCase) {
  EXPECT_TRUE(shared::IsUnderProfilesRoot("c:\\users\\me\\desktop\\a.lnk", "C:\\Users"));
  EXPECT_TRUE(shared::IsUnderProfilesRoot("D:\\backup\\C:\\USERS\\x", "c:\\users"));
  EXPECT_FALSE(shared::IsUnderProfilesRoot("C:\\Program Files\\a.lnk", "C:\\Users"));
  EXPECT_FALSE(shared::IsUnderProfilesRoot("C:\\Users\\a.lnk", ""));
}

}  // namespace
