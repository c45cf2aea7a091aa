/*
 * Tests how the other autorun places are loaded and applied: the Hide Messenger and SysTray
 * Services values, the Winlogon System and Shell values, and the Shell key in the [Boot] section
 * of system.ini. The fixture records the four registry values and the boot key before each test.
 * Its destructor puts them back and deletes keys that did not exist before. Plain tests check the
 * NT family name match, the boot files offered per family and the notepad commands made for them.
 * Fixture tests call LoadOtherPlaces and ApplyOtherPlaces with the fixture's registry and
 * system.ini, then read the results back directly.
 */
#include "autorunmanager/other_places.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <tuple>
#include <vector>

#include "fixtures.h"
#include "sys/ini.h"
#include "sys/registry.h"
#include "sys/win32_error.h"

namespace {

using autorun::OtherPlaces;

const char* kOutlookExpress = "\\SOFTWARE\\Microsoft\\Outlook Express";
const char* kSysTray = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\SysTray";
// The Winlogon key is used under both roots: System under the current user and Shell under the
// local machine.
const char* kWinlogon = "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";

// The four places as they were, put back after each test (keys the test made are removed again).
class OtherPlacesTest : public ::testing::Test {
 protected:
  OtherPlacesTest() : systemIni_(autorun_testing::Folders()[autorun::kWindowsFolder] + "system.ini") {
    Keep(HKEY_LOCAL_MACHINE, kOutlookExpress, "Hide Messenger");
    Keep(HKEY_CURRENT_USER, kSysTray, "Services");
    Keep(HKEY_CURRENT_USER, kWinlogon, "System");
    Keep(HKEY_LOCAL_MACHINE, kWinlogon, "Shell");
    bootSection_ = systemIni_.SectionExists("Boot");
    // bootShell_ is set only when the key exists, so an existing empty Shell is told apart from a
    // missing one.
    bootShell_ = systemIni_.ValueExists("Boot", "Shell") ? std::optional(systemIni_.ReadString("Boot", "Shell", ""))
                                                         : std::nullopt;
  }
  ~OtherPlacesTest() override {
    // A key that did not exist before is deleted with whatever a test put in it. Otherwise the old
    // value is written back, or removed if there was none. Every result is discarded.
    for (auto& [root, path, name, existed, value] : kept_) {
      sys::Registry registry(root);
      if (!existed) {
        (void)registry.DeleteKey(path);
      } else if (registry.OpenKey(path, true)) {
        if (value)
          (void)registry.WriteValue(name, *value);
        else
          (void)registry.DeleteValue(name);
      }
    }
    if (bootShell_)
      (void)systemIni_.WriteString("Boot", "Shell", *bootShell_);
    else
      (void)systemIni_.DeleteKey("Boot", "Shell");
    // The section is erased last, after the Shell key has been written back or deleted, so a
    // [Boot] section a test created is removed.
    if (!bootSection_) (void)systemIni_.EraseSection("Boot");
  }

  void Keep(HKEY root, std::string path, std::string name) {
    sys::Registry registry(root);
    // The key is opened without creating it (false), so a missing key is recorded as missing
    // rather than made.
    bool existed = registry.OpenKey(path, false);
    std::optional<sys::RegistryValue> value = existed ? registry.ReadValue(name) : std::nullopt;
    kept_.emplace_back(root, path, name, existed, value);
  }
  std::optional<sys::RegistryValue> Read(HKEY root, const char* path, const char* name) {
    sys::Registry registry(root);
    return registry.OpenKey(path, false) ? registry.ReadValue(name) : std::nullopt;
  }
  // ASSERT_TRUE in a void helper returns only from the helper, and the test goes on after a
  // failure.
  void Write(HKEY root, const char* path, const char* name, DWORD value) {
    sys::Registry registry(root);
    ASSERT_TRUE(registry.OpenKey(path, true));
    ASSERT_TRUE(registry.WriteInteger(name, value));
  }

  sys::Registry registry_;
  sys::IniFile systemIni_;

 private:
  // Each entry holds the root, the key path, the value name, whether the key existed, and the old
  // value if there was one.
  std::vector<std::tuple<HKEY, std::string, std::string, bool, std::optional<sys::RegistryValue>>> kept_;
  std::optional<std::string> bootShell_;
  bool bootSection_ = false;
};

// The match is exact and case-sensitive: lower case, a bare "XP", an empty name and a trailing
// space all fail.
TEST(OtherPlaces, NtFamilyNames) {
  for (const char* name : {"Windows NT", "Windows 2000", "Windows XP", "Windows 2003"})
    EXPECT_TRUE(autorun::IsNtFamilyName(name)) << name;
  for (const char* name : {"Windows 95", "windows xp", "XP", "", "Windows XP "})
    EXPECT_FALSE(autorun::IsNtFamilyName(name)) << name;
}

TEST(OtherPlaces, BootFilesByFamily) {
  autorun::FolderList folders = {"C:\\windows\\", "", "C:\\Boot Folder\\", "", "C:\\windows\\system32\\"};
  std::string enabledNt, enabled9x;
  for (const autorun::BootFile& file : autorun::kBootFiles) {
    // The action names of the enabled files are joined with a trailing space. NT adds Autoexecnt,
    // confignt and bootini, and drops Autoexec and config.
    if (autorun::BootFileEnabled(file, true)) enabledNt += std::string(file.action) + " ";
    if (autorun::BootFileEnabled(file, false)) enabled9x += std::string(file.action) + " ";
  }
  EXPECT_EQ(enabledNt, "Autoexecnt confignt system bootini wininit winstart ");
  EXPECT_EQ(enabled9x, "Autoexec config system wininit winstart ");
  EXPECT_EQ(autorun::BootFileCommand(autorun::kBootFiles[1], folders), "notepad C:\\windows\\system32\\autoexec.nt");
  // A folder with a space makes the path quoted; the autoexec.nt path above has no space and no
  // quotes.
  EXPECT_EQ(autorun::BootFileCommand(autorun::kBootFiles[5], folders), "notepad \"C:\\Boot Folder\\boot.ini\"");
  folders[autorun::kBootFolder].clear();  // no BootDir: the bare name
  EXPECT_EQ(autorun::BootFileCommand(autorun::kBootFiles[0], folders), "notepad autoexec.bat");
}

TEST_F(OtherPlacesTest, MissingPlacesGiveTheDefaults) {
  (void)sys::Registry(HKEY_LOCAL_MACHINE).DeleteKey(kOutlookExpress);
  (void)sys::Registry(HKEY_CURRENT_USER).DeleteKey(kSysTray);
  {
    sys::Registry winlogon(HKEY_CURRENT_USER);
    if (winlogon.OpenKey(kWinlogon, false)) (void)winlogon.DeleteValue("System");
  }
  // The test starts from non-default values. Missing places reset hideMessenger to false and
  // noSoundIcon to true, a missing System leaves "kept" alone, and shell is read from the
  // machine's Winlogon key.
  OtherPlaces values{true, false, "kept", "old"};
  autorun::LoadOtherPlaces(registry_, systemIni_, true, values);
  EXPECT_FALSE(values.hideMessenger);
  EXPECT_TRUE(values.noSoundIcon);
  EXPECT_EQ(values.system, "kept");
  sys::Registry machine(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(machine.OpenKey(kWinlogon, false));
  EXPECT_EQ(values.shell, machine.ReadString("Shell").value_or(""));

  // Values of another type than expected do not match.
  sys::Registry registry(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(registry.OpenKey(kOutlookExpress, true));
  // The string "2" and the DWORD 30 both fail to match. Only the DWORD 2 sets hideMessenger, and
  // only the DWORD 31 clears noSoundIcon.
  ASSERT_TRUE(registry.WriteString("Hide Messenger", "2"));
  Write(HKEY_CURRENT_USER, kSysTray, "Services", 30);
  autorun::LoadOtherPlaces(registry_, systemIni_, true, values);
  EXPECT_FALSE(values.hideMessenger);
  EXPECT_TRUE(values.noSoundIcon);
  Write(HKEY_LOCAL_MACHINE, kOutlookExpress, "Hide Messenger", 2);
  Write(HKEY_CURRENT_USER, kSysTray, "Services", 31);
  autorun::LoadOtherPlaces(registry_, systemIni_, true, values);
  EXPECT_TRUE(values.hideMessenger);
  EXPECT_FALSE(values.noSoundIcon);
}

TEST_F(OtherPlacesTest, ApplyWritesEveryPlaceOnTheNtFamily) {
  OtherPlaces values{true, false, "", "myshell.exe"};
  // The result text is empty for these writes. Hide Messenger is then found stored as a REG_DWORD.
  EXPECT_EQ(autorun::ApplyOtherPlaces(registry_, systemIni_, true, values), "");
  std::optional<sys::RegistryValue> messenger = Read(HKEY_LOCAL_MACHINE, kOutlookExpress, "Hide Messenger");
  ASSERT_TRUE(messenger);
  EXPECT_EQ(messenger->type, static_cast<DWORD>(REG_DWORD));
  sys::Registry check(HKEY_CURRENT_USER);
  ASSERT_TRUE(check.OpenKey(kSysTray, false));
  EXPECT_EQ(check.ReadInteger("Services"), 31u);
  ASSERT_TRUE(check.OpenKey(kWinlogon, false));
  EXPECT_EQ(check.ReadString("System"), "");  // written also when empty
  // SetRoot switches the same reader to HKEY_LOCAL_MACHINE, where Shell is kept.
  check.SetRoot(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(check.OpenKey(kWinlogon, false));
  EXPECT_EQ(check.ReadString("Shell"), "myshell.exe");

  OtherPlaces loaded;
  autorun::LoadOtherPlaces(registry_, systemIni_, true, loaded);
  EXPECT_TRUE(loaded.hideMessenger);
  EXPECT_FALSE(loaded.noSoundIcon);
  EXPECT_EQ(loaded.shell, "myshell.exe");

  // Reversing both flags deletes Hide Messenger and Services instead of writing other numbers.
  values = {false, true, "userinit x", "explorer.exe"};
  EXPECT_EQ(autorun::ApplyOtherPlaces(registry_, systemIni_, true, values), "");
  EXPECT_FALSE(Read(HKEY_LOCAL_MACHINE, kOutlookExpress, "Hide Messenger"));
  EXPECT_FALSE(Read(HKEY_CURRENT_USER, kSysTray, "Services"));
  autorun::LoadOtherPlaces(registry_, systemIni_, true, loaded);
  EXPECT_EQ(loaded.system, "userinit x");
}

// Outside the NT family the shell goes to [Boot] Shell, and the machine's Winlogon Shell is
// neither created nor removed. Loading with the same flag reads it back from system.ini.
TEST_F(OtherPlacesTest, OutsideTheNtFamilyTheShellIsInSystemIni) {
  std::optional<sys::RegistryValue> machineShell = Read(HKEY_LOCAL_MACHINE, kWinlogon, "Shell");
  OtherPlaces values{false, true, "", "progman.exe"};
  EXPECT_EQ(autorun::ApplyOtherPlaces(registry_, systemIni_, false, values), "");
  EXPECT_EQ(systemIni_.ReadString("Boot", "Shell", ""), "progman.exe");
  EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, kWinlogon, "Shell").has_value(), machineShell.has_value());
  OtherPlaces loaded;
  autorun::LoadOtherPlaces(registry_, systemIni_, false, loaded);
  EXPECT_EQ(loaded.shell, "progman.exe");
}

}  // namespace
