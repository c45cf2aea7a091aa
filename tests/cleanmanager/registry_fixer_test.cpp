// Fixing deletes exactly what the findings name, and a second search finds nothing.
#include "cleanmanager/registry_fixer.h"

#include <gtest/gtest.h>

#include "registry_scan_fixture.h"

namespace {

using cleanmanager::RegistryFixResult;
using cleanmanager::RegistryFixTarget;

// Adds a full search over every category and a way to turn a finding into a fix target. Findings
// come back in the order the collecting host received them.
class RegistryFixerTest : public registry_test::RegistryScanTest {
 protected:
  std::vector<cleanmanager::RegistryFinding> ScanAll() {
    registry_test::CollectingHost host;
    cleanmanager::RegistryScan scan(Setup(), host);
    cleanmanager::RegistryCategories all;
    // fill(true) turns on every category, including the deep walk, so ScanAll sees everything a
    // user could search for.
    all.fill(true);
    scan.Run(all);
    return host.findings;
  }
  // The target carries only the finding's root, key, value name and category, which is exactly
  // what a result row gives the fixer.
  static RegistryFixTarget TargetOf(const cleanmanager::RegistryFinding& finding) {
    return {0, finding.root, finding.key, finding.valueName, finding.category};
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
  // .orphan names a class that is never created, while .good names Good.File, whose open command
  // points at an existing program.
  SetString("HKEY_CLASSES_ROOT\\.orphan", "", "Orphan.Missing");
  SetString("HKEY_CLASSES_ROOT\\CLSID\\{0000000a-0000-0000-0000-000000000000}\\InprocServer32", "", Missing("gone.dll"));
  SetString("HKEY_CLASSES_ROOT\\Interface\\{0000000b-0000-0000-0000-000000000000}\\TypeLib", "",
            "{0000000c-0000-0000-0000-000000000000}");
  // HELPDIR under version 1.0 is empty and is counted among the broken entries. Version 2.0's
  // HELPDIR names the existing temp folder and must survive.
  SetString("HKEY_CLASSES_ROOT\\TypeLib\\{0000000d-0000-0000-0000-000000000000}\\1.0\\HELPDIR", "", "");
  // A SharedDLLs value is named by the file path itself, here a missing file, with data 1. The
  // sound one is named by server.dll.
  SetDword("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", Missing("old.dll"), 1);
  // Sound, beside them.
  SetString(kUninstall + "\\Sound", "UninstallString", program + " /x");
  SetString(kAppPaths + "\\program.exe", "", program);
  SetString("HKEY_CLASSES_ROOT\\.good", "", "Good.File");
  SetString("HKEY_CLASSES_ROOT\\Good.File\\shell\\open\\command", "", program + " %1");
  SetString("HKEY_CLASSES_ROOT\\CLSID\\{0000000e-0000-0000-0000-000000000000}\\InprocServer32", "", server);
  SetString("HKEY_CLASSES_ROOT\\TypeLib\\{0000000d-0000-0000-0000-000000000000}\\2.0\\HELPDIR", "", temp_.Path());
  SetDword("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", server, 1);
  // An install folder that exists, written with a trailing backslash, must not be taken for a
  // missing path.
  SetString("HKEY_CURRENT_USER\\Software\\Vendor", "Install", temp_.Path() + "\\");

  // The deep walk finds some of them again, unchecked.
  int checked = 0;
  // Only checked findings are fixed, and each of those must report kDeleted. Unchecked deep-walk
  // findings are left to show that their entries vanish anyway.
  for (const auto& finding : ScanAll()) {
    if (!finding.checked) continue;
    ++checked;
    EXPECT_EQ(FixRegistryTarget(places_, TargetOf(finding)), RegistryFixResult::kDeleted) << finding.key;
  }
  // Seven checked findings, one for each broken entry written above.
  EXPECT_EQ(checked, 7);

  EXPECT_FALSE(KeyExists(kUninstall + "\\Broken"));
  EXPECT_FALSE(KeyExists("HKEY_CLASSES_ROOT\\.orphan"));
  // Only the InprocServer32 subkey is deleted; its CLSID parent key stays.
  EXPECT_FALSE(KeyExists("HKEY_CLASSES_ROOT\\CLSID\\{0000000a-0000-0000-0000-000000000000}\\InprocServer32"));
  EXPECT_TRUE(KeyExists("HKEY_CLASSES_ROOT\\CLSID\\{0000000a-0000-0000-0000-000000000000}"));
  EXPECT_TRUE(KeyExists(kUninstall + "\\Sound"));
  EXPECT_TRUE(KeyExists(kAppPaths + "\\program.exe"));
  EXPECT_TRUE(KeyExists("HKEY_CLASSES_ROOT\\Good.File\\shell\\open\\command"));
  EXPECT_TRUE(KeyExists("HKEY_CLASSES_ROOT\\TypeLib\\{0000000d-0000-0000-0000-000000000000}\\2.0\\HELPDIR"));
  EXPECT_TRUE(ValueExists("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", server));
  EXPECT_FALSE(ValueExists("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", Missing("old.dll")));
  EXPECT_TRUE(ValueExists("HKEY_CURRENT_USER\\Software\\Vendor", "Install"));

  // A full search finds nothing afterwards, so every entry the deep walk found again was deleted
  // through its checked finding.
  EXPECT_TRUE(ScanAll().empty());
}

// The key holds an unnamed value pointing at a missing file and a real value named "(Default)".
// The finding labels the unnamed one "(Default)", yet the fixer must delete the empty-named value
// and keep the real one.
TEST_F(RegistryFixerTest, AnUnnamedValueIsDeletedByItsRealNameNeverByItsLabel) {
  const std::string key = "HKEY_CURRENT_USER\\Software\\Vendor";
  SetString(key, "", Missing("default.txt"));
  SetString(key, "(Default)", "kept");
  auto found = Scan(8);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].value, "(Default)");
  EXPECT_EQ(FixRegistryTarget(places_, TargetOf(found[0])), RegistryFixResult::kDeleted);
  EXPECT_FALSE(ValueExists(key, ""));
  EXPECT_TRUE(ValueExists(key, "(Default)"));
}

TEST_F(RegistryFixerTest, WhatCannotBeDeletedIsReportedAsFailedAndUnknownRowsAreLeftAlone) {
  SetString(kUninstall + "\\Broken", "UninstallString", Missing("unins.exe"));
  auto found = Scan(0);
  ASSERT_EQ(found.size(), 1u);
  RegistryFixTarget target = TargetOf(found[0]);
  // The first fix deletes the broken uninstall key, so the same target a second time finds nothing
  // to delete.
  EXPECT_EQ(FixRegistryTarget(places_, target), RegistryFixResult::kDeleted);
  // Gone already: a second deletion fails rather than claiming success.
  EXPECT_EQ(FixRegistryTarget(places_, target), RegistryFixResult::kFailed);
  // A key that never existed gives kFailed, not kDeleted.
  EXPECT_EQ(FixRegistryTarget(places_, {0, "HKEY_CURRENT_USER", "\\Software\\NoSuchVendor", "v", 6}),
            RegistryFixResult::kFailed);
  // A key row must name a key below its root, never the root.
  EXPECT_EQ(FixRegistryTarget(places_, {0, "HKEY_CURRENT_USER", "\\", "", 3}), RegistryFixResult::kFailed);
  EXPECT_TRUE(KeyExists("HKEY_CURRENT_USER"));
  // An unknown root name, or a category the fixer has no deletion for, gives kSkipped and touches
  // nothing.
  EXPECT_EQ(FixRegistryTarget(places_, {0, "HKEY_NOWHERE", "\\Software", "", 0}), RegistryFixResult::kSkipped);
  EXPECT_EQ(FixRegistryTarget(places_, {0, "HKEY_CURRENT_USER", "\\Software", "", 9}), RegistryFixResult::kSkipped);
}

}  // namespace
