// Fixing deletes exactly what the findings name, and a second search finds nothing.
#include "cleanmanager/engine/registry_fixer.h"

#include <gtest/gtest.h>

#include "cleanmanager/engine/registry_scan_fixture.h"

namespace {

using cleanmanager::RegistryFixResult;
using cleanmanager::RegistryFixTarget;

// Each helper builds a new RegistryScan from Setup() over the entries the test planted. Fixes go
// through the fixture's places_.
class RegistryFixerTest : public registry_test::RegistryScanTest {
 protected:
  // Turns every category on, so one Run gives the rows of all checkers. The host is new on each
  // call, so rows from earlier scans never pile up.
  std::vector<cleanmanager::RegistryFinding> ScanAll() {
    registry_test::CollectingHost host;
    cleanmanager::RegistryScan scan(Setup(), host);
    cleanmanager::RegistryCategories all;
    all.fill(true);
    scan.Run(all);
    return host.findings;
  }
  // FixRegistryTarget looks at the entry again before deleting. kDeleted means it removed what the
  // row names, kChanged that the entry no longer gives that row, and kSkipped that the row is not
  // handled.
  RegistryFixResult Fix(const cleanmanager::RegistryFinding& finding) {
    registry_test::CollectingHost host;
    cleanmanager::RegistryScan scan(Setup(), host);
    return FixRegistryTarget(scan, places_, RegistryFixTarget{0, finding});
  }
  // Fills only the fields the fixer needs to locate the entry; all other fields keep their
  // defaults.
  static cleanmanager::RegistryFinding Made(std::string root, std::string key, std::string valueName, int category) {
    cleanmanager::RegistryFinding finding;
    finding.root = std::move(root);
    finding.key = std::move(key);
    finding.valueName = std::move(valueName);
    finding.category = category;
    return finding;
  }
};

const std::string kUninstall = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const std::string kAppPaths = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths";

TEST_F(RegistryFixerTest, FixingTheCheckedFindingsLeavesTheSoundEntriesAndASecondSearchFindsNothing) {
  std::string program = File("program.exe");
  std::string server = File("server.dll");
  // Broken: a missing uninstaller, an App Paths entry for a missing program, an extension naming a
  // missing class, a class identifier whose server is gone, a type library whose file is gone.
  SetString(kUninstall + "\\Broken", "UninstallString", Missing("unins.exe"));
  SetString(kAppPaths + "\\gone.exe", "", Missing("gone.exe"));
  SetString("HKEY_CLASSES_ROOT\\.orphan", "", "Orphan.Missing");
  SetString("HKEY_CLASSES_ROOT\\CLSID\\{0000000a-0000-0000-0000-000000000000}\\InprocServer32", "",
            Missing("gone.dll"));
  SetString("HKEY_CLASSES_ROOT\\Interface\\{0000000b-0000-0000-0000-000000000000}\\TypeLib", "",
            "{0000000c-0000-0000-0000-000000000000}");
  SetString("HKEY_CLASSES_ROOT\\TypeLib\\{0000000d-0000-0000-0000-000000000000}\\1.0\\HELPDIR", "", "");
  SetDword("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", Missing("old.dll"), 1);
  // Sound, beside them.
  SetString(kUninstall + "\\Sound", "UninstallString", program + " /x");
  SetString(kAppPaths + "\\program.exe", "", program);
  SetString("HKEY_CLASSES_ROOT\\.good", "", "Good.File");
  SetString("HKEY_CLASSES_ROOT\\Good.File\\shell\\open\\command", "", program + " %1");
  SetString("HKEY_CLASSES_ROOT\\CLSID\\{0000000e-0000-0000-0000-000000000000}\\InprocServer32", "", server);
  SetString("HKEY_CLASSES_ROOT\\TypeLib\\{0000000d-0000-0000-0000-000000000000}\\2.0\\HELPDIR", "", temp_.Path());
  SetDword("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", server, 1);
  // A folder that exists, with a trailing backslash, must survive every fix.
  SetString("HKEY_CURRENT_USER\\Software\\Vendor", "Install", temp_.Path() + "\\");

  // The deep walk finds some of them again, unchecked.
  int checked = 0;
  for (const auto& finding : ScanAll()) {
    // Unchecked rows are not fixed. Their entries go with the checked row of the same entry, which
    // the final scan confirms.
    if (!finding.checked) continue;
    ++checked;
    EXPECT_EQ(Fix(finding), RegistryFixResult::kDeleted) << finding.key;
  }
  // One checked row for each of the seven broken entries.
  EXPECT_EQ(checked, 7);

  EXPECT_FALSE(KeyExists(kUninstall + "\\Broken"));
  EXPECT_FALSE(KeyExists("HKEY_CLASSES_ROOT\\.orphan"));
  // The fix takes the InprocServer32 subkey, and the class identifier above it stays.
  EXPECT_FALSE(KeyExists("HKEY_CLASSES_ROOT\\CLSID\\{0000000a-0000-0000-0000-000000000000}\\InprocServer32"));
  EXPECT_TRUE(KeyExists("HKEY_CLASSES_ROOT\\CLSID\\{0000000a-0000-0000-0000-000000000000}"));
  EXPECT_TRUE(KeyExists(kUninstall + "\\Sound"));
  EXPECT_TRUE(KeyExists(kAppPaths + "\\program.exe"));
  EXPECT_TRUE(KeyExists("HKEY_CLASSES_ROOT\\Good.File\\shell\\open\\command"));
  EXPECT_TRUE(KeyExists("HKEY_CLASSES_ROOT\\TypeLib\\{0000000d-0000-0000-0000-000000000000}\\2.0\\HELPDIR"));
  EXPECT_TRUE(ValueExists("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", server));
  EXPECT_FALSE(
      ValueExists("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", Missing("old.dll")));
  EXPECT_TRUE(ValueExists("HKEY_CURRENT_USER\\Software\\Vendor", "Install"));

  // An empty second scan shows that the unchecked rows of the deep walk went with the fixed
  // entries too.
  EXPECT_TRUE(ScanAll().empty());
}

// Category 8 reports the unnamed value under the label "(Default)". A real value with that name
// sits beside it and must survive the fix.
TEST_F(RegistryFixerTest, AnUnnamedValueIsDeletedByItsRealNameNeverByItsLabel) {
  const std::string key = "HKEY_CURRENT_USER\\Software\\Vendor";
  SetString(key, "", Missing("default.txt"));
  SetString(key, "(Default)", "kept");
  auto found = Scan(8);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].value, "(Default)");
  EXPECT_EQ(Fix(found[0]), RegistryFixResult::kDeleted);
  EXPECT_FALSE(ValueExists(key, ""));
  EXPECT_TRUE(ValueExists(key, "(Default)"));
}

// Between the search and the fix the entries can change: what no longer gives its finding stays.
TEST_F(RegistryFixerTest, AnEntryThatChangedSinceTheSearchStays) {
  const std::string mru =
      "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU\\txt";
  SetString(kUninstall + "\\Reinstalled", "UninstallString", Missing("back\\unins.exe"));
  SetString(kUninstall + "\\Rewritten", "UninstallString", Missing("old\\unins.exe"));
  SetString(kUninstall + "\\Gone", "UninstallString", Missing("gone\\unins.exe"));
  SetString(mru, "a", Missing("doc.txt"));
  SetString("HKEY_CLASSES_ROOT\\.later", "", "Later.File");
  auto found = ScanAll();  // the deep walk finds the values again, after the others
  // Repairs made after the scan: the reinstalled program now exists, Rewritten names a different
  // missing path, the document exists, and the class key exists. Only Gone is left as it was.
  File("back\\unins.exe");
  SetString(kUninstall + "\\Rewritten", "UninstallString", Missing("new\\unins.exe"));
  File("doc.txt");
  MakeKey("HKEY_CLASSES_ROOT\\Later.File");
  const cleanmanager::RegistryFinding* gone = nullptr;
  for (const auto& finding : found) {
    // Only the uninstall row for Gone expects kDeleted. Its deep-walk row comes later, after the
    // key is gone, and so expects kChanged.
    if (finding.category == 0 && finding.key.ends_with("\\Gone")) gone = &finding;
    EXPECT_EQ(Fix(finding), gone == &finding ? RegistryFixResult::kDeleted : RegistryFixResult::kChanged)
        << finding.key << " " << finding.category;
  }
  ASSERT_NE(gone, nullptr);
  EXPECT_TRUE(KeyExists(kUninstall + "\\Reinstalled"));
  EXPECT_TRUE(KeyExists(kUninstall + "\\Rewritten"));
  EXPECT_FALSE(KeyExists(kUninstall + "\\Gone"));
  EXPECT_TRUE(ValueExists(mru, "a"));
  EXPECT_TRUE(ValueExists("HKEY_CLASSES_ROOT\\.later", ""));
  // Fixed already: looked at again, the row no longer holds.
  EXPECT_EQ(Fix(*gone), RegistryFixResult::kChanged);
}

// A finding about a value takes that value: a file type keeps what it holds besides the missing class.
TEST_F(RegistryFixerTest, AFindingTakesNoMoreThanItNames) {
  const std::string type = "HKEY_CLASSES_ROOT\\.rich";
  SetString(type, "", "Rich.Missing");
  SetString(type, "Content Type", "text/rich");
  MakeKey(type + "\\OpenWithProgids");
  SetString("HKEY_CLASSES_ROOT\\.bare", "", "Bare.Missing");
  const std::string vendor = "HKEY_CURRENT_USER\\Software\\Vendor";
  SetString(vendor, "Tool", Missing("tool.exe"));
  SetString(vendor, "Name", "kept");
  for (const auto& finding : ScanAll()) EXPECT_EQ(Fix(finding), RegistryFixResult::kDeleted) << finding.key;
  EXPECT_TRUE(KeyExists(type + "\\OpenWithProgids"));
  EXPECT_TRUE(ValueExists(type, "Content Type"));
  EXPECT_FALSE(ValueExists(type, ""));
  EXPECT_FALSE(KeyExists("HKEY_CLASSES_ROOT\\.bare"));
  EXPECT_FALSE(ValueExists(vendor, "Tool"));
  EXPECT_TRUE(ValueExists(vendor, "Name"));
}

TEST_F(RegistryFixerTest, UnknownRowsAreLeftAloneAndNoRowTakesARoot) {
  // The key does not exist, so the row no longer holds and nothing is deleted.
  EXPECT_EQ(Fix(Made("HKEY_CURRENT_USER", "\\Software\\NoSuchVendor", "v", 6)), RegistryFixResult::kChanged);
  // A key of "\" stands for the root itself. The row gives kChanged and the hive stays.
  EXPECT_EQ(Fix(Made("HKEY_CURRENT_USER", "\\", "", 3)), RegistryFixResult::kChanged);
  EXPECT_TRUE(KeyExists("HKEY_CURRENT_USER"));
  // An unknown root name and a category with no checker are both skipped outright.
  EXPECT_EQ(Fix(Made("HKEY_NOWHERE", "\\Software", "", 0)), RegistryFixResult::kSkipped);
  EXPECT_EQ(Fix(Made("HKEY_CURRENT_USER", "\\Software", "", 9)), RegistryFixResult::kSkipped);
  // Asked directly, places_ also refuses to delete a root.
  EXPECT_FALSE(places_.DeleteKey("HKEY_CURRENT_USER", "\\"));
}

}  // namespace
