// The installed programs read from uninstall entries planted in the test prefix's registry.
#include "cleanmanager/engine/installed_programs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "support/recording_launcher.h"
#include "support/registry_key.h"
#include "support/temp_folder.h"
#include "sys/text.h"

namespace cleanmanager {
namespace {

using testing_support::TempFolder;
using testing_support::TestRegistryKey;

class InstalledProgramsTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so key_ (declared before places_) already exists when
  // its Path() is read here. Every lookup made through places_ is rooted below that key in
  // HKEY_CURRENT_USER.
  InstalledProgramsTest() : places_(InstalledProgramPlaces::Below(HKEY_CURRENT_USER, key_.Path())) {
    // The file's existence is what separates the Good entry from the Broken one, whose path points
    // into a folder that is never made.
    uninstaller_ = folder_.Write("uninst.exe", "MZ");
  }
  // Entries sit in an "Uninstall" subkey of the test key, so "Good" becomes "Uninstall\\Good", the
  // same path ReadUninstallDetails reports under the root's name.
  std::string Entry(std::string_view name) const { return "Uninstall\\" + std::string(name); }
  std::map<std::string, InstalledProgram> ReadByKey() const {
    std::map<std::string, InstalledProgram> byKey;
    // Rows are keyed by subkey, so a repeated subkey would overwrite an earlier row; the size
    // checks therefore count distinct entries.
    for (InstalledProgram& program : ReadInstalledPrograms(places_, folders_)) byKey[program.subKey] = program;
    return byKey;
  }
  // A row for every kind of entry: named and fine, broken, quiet-only, nameless, without a command.
  void PlantMixedEntries() {
    key_.SetString(Entry("Good"), "DisplayName", "Good App");
    // The quoted path carries an argument, so the command file has to be cut out of the quotes,
    // and " /S" must be dropped.
    key_.SetString(Entry("Good"), "UninstallString", "\"" + uninstaller_ + "\" /S");
    key_.SetString(Entry("Broken"), "DisplayName", "Broken App");
    key_.SetString(Entry("Broken"), "UninstallString", folder_.Path() + "\\gone\\uninst.exe");
    key_.SetString(Entry("Quiet"), "QuietDisplayName", "Quiet App");
    // An empty UninstallString next to a quiet one still reads as fine, and its caption comes from
    // QuietDisplayName.
    key_.SetString(Entry("Quiet"), "UninstallString", "");
    key_.SetString(Entry("Quiet"), "QuietUninstallString", uninstaller_);
    // With no DisplayName at all, the caption falls back to the subkey name.
    key_.SetString(Entry("Nameless"), "UninstallString", uninstaller_);
    // A key with no values gives a row with an empty command file, judged not fine.
    key_.MakeKey(Entry("NoCommand"));
  }

  TestRegistryKey key_{"Uninstall"};
  TempFolder folder_;
  std::string uninstaller_;
  shared::SystemFolders folders_ = shared::QuerySystemFolders();
  InstalledProgramPlaces places_;
};

TEST_F(InstalledProgramsTest, RowsTellCaptionCommandFileAndWhetherItExists) {
  PlantMixedEntries();
  auto byKey = ReadByKey();
  // Five planted entries and five rows: no entry is dropped for lacking a name or a command.
  ASSERT_EQ(byKey.size(), 5u);
  struct Case {
    const char* key;
    const char* caption;
    bool fine;
  };
  for (const Case& c :
       {Case{"Good", "Good App", true}, Case{"Broken", "Broken App", false}, Case{"Quiet", "Quiet App", true},
        Case{"Nameless", "Nameless", true}, Case{"NoCommand", "NoCommand", false}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(byKey[c.key].caption, c.caption);
    EXPECT_EQ(byKey[c.key].fine, c.fine);
  }
  // Only the path inside the quotes is kept, without the " /S" that follows it.
  EXPECT_TRUE(sys::SameText(byKey["Good"].commandFile, uninstaller_));
  EXPECT_TRUE(byKey["NoCommand"].commandFile.empty());
}

TEST_F(InstalledProgramsTest, DeletingBrokenEntriesRemovesExactlyThoseWithoutUninstaller) {
  PlantMixedEntries();
  // The snapshot is kept so that the second call below works from rows whose keys are already
  // deleted.
  std::vector<InstalledProgram> snapshot = ReadInstalledPrograms(places_, folders_);
  std::vector<std::string> deleted = DeleteBrokenPrograms(places_, snapshot);
  // Sorted because the order of deletion is not part of what is checked.
  std::sort(deleted.begin(), deleted.end());
  EXPECT_EQ(deleted, (std::vector<std::string>{"Broken", "NoCommand"}));
  for (const char* kept : {"Good", "Quiet", "Nameless"}) EXPECT_TRUE(key_.KeyExists(Entry(kept))) << kept;
  EXPECT_FALSE(key_.KeyExists(Entry("Broken")));
  EXPECT_FALSE(key_.KeyExists(Entry("NoCommand")));
  // Keys that are already gone are not reported as deleted again; the empty name never names the whole key.
  EXPECT_TRUE(DeleteBrokenPrograms(places_, snapshot).empty());
  EXPECT_FALSE(DeleteInstalledProgram(places_, ""));
  EXPECT_TRUE(key_.KeyExists("Uninstall"));
}

TEST_F(InstalledProgramsTest, RunStartsOnlyTheUninstallString) {
  PlantMixedEntries();
  sys::RecordingLauncher launcher;
  // RunUninstaller reads only UninstallString, so "Quiet", whose UninstallString is empty, starts
  // nothing.
  EXPECT_TRUE(RunUninstaller(places_, "Good", launcher));
  EXPECT_FALSE(RunUninstaller(places_, "Quiet", launcher));  // only its quiet command is set
  EXPECT_FALSE(RunUninstaller(places_, "Missing", launcher));
  // A single recorded launch proves that both refused calls started nothing.
  ASSERT_EQ(launcher.calls.size(), 1u);
  EXPECT_EQ(launcher.calls[0].kind, "start");
  // The command is handed over whole, quotes and argument included.
  EXPECT_EQ(launcher.calls[0].file, "\"" + uninstaller_ + "\" /S");
  EXPECT_EQ(launcher.calls[0].showCommand, SW_SHOWNORMAL);
}

TEST_F(InstalledProgramsTest, DetailsFillEveryFieldAndLeaveMissingOnesEmpty) {
  const std::map<std::string, std::string> values = {
      {"DisplayName", "Full App"},        {"DisplayVersion", "1.2"},
      {"HelpLink", "http://help"},        {"Publisher", "Maker"},
      {"QuietUninstallString", "q.exe"},  {"URLInfoAbout", "http://about"},
      {"URLUpdateInfo", "http://update"}, {"Contact", "me"},
      {"HelpTelephone", "123"},           {"InstallLocation", "C:\\Full"}};
  for (const auto& [name, text] : values) key_.SetString(Entry("Full"), name, text);
  UninstallDetails details = ReadUninstallDetails(places_, "Full");
  EXPECT_EQ(details.key, "HKEY_CURRENT_USER" + key_.Path("Uninstall\\Full"));
  EXPECT_EQ(details.name, "Full App");
  // With no UninstallString set, the command comes from QuietUninstallString.
  EXPECT_EQ(details.command, "q.exe");
  EXPECT_EQ(details.publisher, "Maker");
  EXPECT_EQ(details.installLocation, "C:\\Full");
  EXPECT_EQ(details.telephone, "123");
  UninstallDetails bare = ReadUninstallDetails(places_, "Absent");
  // A missing subkey gives empty fields rather than a failure.
  EXPECT_TRUE(bare.name.empty() && bare.command.empty() && bare.version.empty());
}

TEST_F(InstalledProgramsTest, IconComesFromDisplayIconCacheOrInstallerProduct) {
  std::string program = folder_.Write("app.exe", "MZ");
  // A ",2" suffix is read as the icon index; ",x" below is not a number, so its index stays 0 and
  // the path is still used.
  key_.SetString(Entry("Indexed"), "DisplayIcon", program + ",2");
  key_.SetString(Entry("Plain"), "DisplayIcon", program);
  key_.SetString(Entry("NotNumber"), "DisplayIcon", program + ",x");
  // The cached path lies at byte 28 of "SlowInfoCache".
  std::vector<uint8_t> cache(28, 1);
  for (char ch : program) cache.push_back(static_cast<uint8_t>(ch));
  cache.push_back(0);
  // The cache lives under "ARPCache", and the Uninstall entry "Cached" has no DisplayIcon, so the
  // cache is its only source.
  key_.SetBinary("ARPCache\\Cached", "SlowInfoCache", cache);
  key_.MakeKey(Entry("Cached"));
  key_.SetString(Entry("Product"), "DisplayName", "Packaged");
  // "PACKAGED" differs from the DisplayName "Packaged" only in case, yet the icon is still
  // expected from this product.
  key_.SetString("Products\\ABC", "ProductName", "PACKAGED");
  key_.SetString("Products\\ABC", "ProductIcon", program + ",1");
  key_.MakeKey(Entry("None"));

  struct Case {
    const char* key;
    bool programFile;
    int index;
  };
  for (const Case& c : {Case{"Indexed", true, 2}, Case{"Plain", true, 0}, Case{"NotNumber", true, 0},
                        Case{"Cached", true, 0}, Case{"Product", true, 1}, Case{"None", false, 0}}) {
    SCOPED_TRACE(c.key);
    IconLocation icon = GetDisplayIconPath(places_, c.key, folders_);
    EXPECT_EQ(icon.index, c.index);
    // Found files come back lower-cased; an entry with no source gives "*.msi" with index 0.
    EXPECT_EQ(icon.file, c.programFile ? sys::LowerCase(program) : "*.msi");
  }
}

TEST_F(InstalledProgramsTest, SlowInfoCacheOfAnyShapeGivesAPathOrNothing) {
  EXPECT_EQ(ReadSlowInfoCachePath(places_, "Absent"), "");
  // Mutated values: too short, no terminator, longer than the buffer, random bytes.
  std::vector<std::vector<uint8_t>> values = {
      {}, std::vector<uint8_t>(28, 7), std::vector<uint8_t>(600, 'a'), std::vector<uint8_t>(552, 'b')};
  uint32_t seed = 12345;
  for (int round = 0; round < 50; ++round) {
    // The first round takes (12345 >> 3) % 560 = 423 bytes; lengths run from 0 to 559, so they
    // fall on both sides of the 28 and 552 limits.
    std::vector<uint8_t> bytes((seed >> 3) % 560);
    // A fixed seed makes the fuzzed values the same on every run.
    for (uint8_t& b : bytes) b = static_cast<uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
    values.push_back(bytes);
  }
  for (const std::vector<uint8_t>& value : values) {
    key_.SetBinary("ARPCache\\Fuzz", "SlowInfoCache", value);
    std::string path = ReadSlowInfoCachePath(places_, "Fuzz");
    EXPECT_LE(path.size(), 262u * 3);  // 262 8-bit characters, each at most three bytes of UTF-8
    // Values with no bytes past the 28-byte header, or longer than 552 bytes, must give no path.
    if (value.size() <= 28 || value.size() > 552) {
      EXPECT_EQ(path, "");
    }
  }
  key_.SetBinary("ARPCache\\Long", "SlowInfoCache", std::vector<uint8_t>(552, 'b'));
  // 552 bytes leave 524 past the header, with no terminator, and the result is exactly 262
  // characters.
  EXPECT_EQ(ReadSlowInfoCachePath(places_, "Long"), std::string(262, 'b'));
}

// The system's own uninstall key of the test prefix.
TEST(InstalledProgramsSystemTest, PlantedEntriesOfTheMachineListWithTheirJudgement) {
  TempFolder folder;
  std::string uninstaller = folder.Write("remove.exe", "MZ");
  // Default places name the system's own uninstall key, which is written below under
  // HKEY_LOCAL_MACHINE.
  InstalledProgramPlaces places;
  // The process id and tick count keep the names apart from leftovers of earlier or parallel runs.
  std::string suffix = std::to_string(GetCurrentProcessId()) + "_" + std::to_string(GetTickCount64());
  std::string good = "ZarnikTestGood_" + suffix, broken = "ZarnikTestBroken_" + suffix;
  // A failing ASSERT inside the lambda only returns from the lambda, so the test itself goes on.
  auto plant = [&](const std::string& name, const std::string& command) {
    sys::RegistryKey key = sys::RegistryKey::Root(HKEY_LOCAL_MACHINE).Create(places.uninstall + "\\" + name);
    ASSERT_TRUE(key);
    std::wstring w = sys::Widen(command);
    // The size counts the terminating wide null, as REG_SZ data carries it.
    ASSERT_EQ(RegSetValueExW(key.Handle(), L"UninstallString", 0, REG_SZ, reinterpret_cast<const BYTE*>(w.c_str()),
                             static_cast<DWORD>((w.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  };
  plant(good, uninstaller);
  plant(broken, folder.Path() + "\\missing.exe");
  shared::SystemFolders folders = shared::QuerySystemFolders();
  std::map<std::string, bool> judged;
  // Every program on the machine is listed; only the two planted names are checked.
  for (const InstalledProgram& program : ReadInstalledPrograms(places, folders)) judged[program.subKey] = program.fine;
  EXPECT_TRUE(judged.count(good) && judged[good]);
  EXPECT_TRUE(judged.count(broken) && !judged[broken]);
  // Both planted entries are deleted, whatever their judgement, so the machine key is left as it
  // was.
  EXPECT_TRUE(DeleteInstalledProgram(places, broken));
  EXPECT_TRUE(DeleteInstalledProgram(places, good));
  EXPECT_FALSE(sys::RegistryKey::Root(HKEY_LOCAL_MACHINE).SubKeyExists(places.uninstall + "\\" + good));
}

}  // namespace
}  // namespace cleanmanager
