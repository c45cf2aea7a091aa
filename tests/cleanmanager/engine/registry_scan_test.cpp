// The search as a whole: the progress maximum, the order of the categories, stop and pause, and the
// deep walk of category 8.
#include <gtest/gtest.h>

#include <map>

#include "cleanmanager/engine/registry_scan_fixture.h"

namespace {

using registry_test::Keys;
using registry_test::Sorted;
using Strings = std::vector<std::string>;

class RegistryScanDriverTest : public registry_test::RegistryScanTest {};

const std::string kUninstall = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

TEST_F(RegistryScanDriverTest, DeepWalkJudgesDataAndNamesAndLeavesItsRowsUnchecked) {
  std::string present = File("present.txt");
  const std::string app = "HKEY_CURRENT_USER\\Software\\Vendor\\App";
  SetString(app, "Present", present);
  SetString(app, "Gone", Missing("gone.txt"));
  SetString(app, "Folder", temp_.Path() + "\\");
  SetString(app, "Word", "no path here");
  SetString(app, "", Missing("default.txt"));
  SetExpand(app, "Expanded", "%TEMP%\\zarnik_surely_missing.txt");
  SetDword(app, Missing("named.dll"), 1);
  SetString(app + "\\Deeper", "Where", "z:\\not a fixed drive\\x");
  SetString("HKEY_LOCAL_MACHINE\\Software\\Vendor", "Gone", Missing("machine.txt"));
  SetString("HKEY_USERS\\S-1-5-21\\Software", "Gone", Missing("user.txt"));
  SetString("HKEY_CURRENT_USER\\Other", "Gone", Missing("outside.txt"));  // not below \Software

  auto found = Scan(8);
  ASSERT_EQ(Keys(found),
            (Strings{app, app, app, app, "HKEY_LOCAL_MACHINE\\Software\\Vendor", "HKEY_USERS\\S-1-5-21\\Software"}));
  // The registry lists values in an order of its own.
  std::map<std::string, const cleanmanager::RegistryFinding*> byName;
  for (const auto& finding : found)
    if (finding.root + finding.key == app) byName[finding.valueName] = &finding;
  ASSERT_EQ(byName.size(), 4u);
  EXPECT_EQ(byName["Gone"]->value, "Gone");
  EXPECT_EQ(byName["Gone"]->caption, "Specified file or folder is not found: " + Missing("gone.txt"));
  EXPECT_EQ(byName["Gone"]->decision, "Remove value " + app);
  // An unnamed value shows the default label; the fixer gets its real, empty name.
  ASSERT_TRUE(byName.count(""));
  EXPECT_EQ(byName[""]->value, "(Default)");
  EXPECT_EQ(byName[""]->data, Missing("default.txt"));
  ASSERT_TRUE(byName.count("Expanded"));
  // A value name that is a path is judged itself; its row has no data.
  ASSERT_TRUE(byName.count(Missing("named.dll")));
  EXPECT_EQ(byName[Missing("named.dll")]->value, Missing("named.dll"));
  EXPECT_EQ(byName[Missing("named.dll")]->data, "");
  for (const auto& finding : found) {
    EXPECT_EQ(finding.category, 8);
    EXPECT_FALSE(finding.checked);
  }
}

TEST_F(RegistryScanDriverTest, ExcludedKeysKeepTheirValuesAndBranchesOutOfTheWalkAndTheCount) {
  const std::string run = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  SetString(run, "Gone", Missing("run.exe"));
  SetString(run + "\\Below", "Gone", Missing("below.exe"));
  SetString("HKEY_CURRENT_USER\\Software\\Vendor", "Gone", Missing("vendor.exe"));
  auto found = Scan(8, {"\\software\\microsoft\\windows\\currentversion"});
  EXPECT_EQ(Keys(found), (Strings{"HKEY_CURRENT_USER\\Software\\Vendor"}));
  EXPECT_EQ(Scan(8).size(), 3u);

  registry_test::CollectingHost host;
  cleanmanager::RegistryCategories deep{};
  deep[8] = true;
  // \Software, Microsoft, Windows, Vendor; CurrentVersion and below are excluded. HKEY_USERS adds
  // its root alone, HKEY_LOCAL_MACHINE has no \SOFTWARE here.
  cleanmanager::RegistryScan scan(Setup({"\\software\\microsoft\\windows\\currentversion"}), host);
  MakeKey("HKEY_USERS");
  EXPECT_EQ(scan.CountMaximum(deep), 5);
  // Counted afresh every time.
  EXPECT_EQ(scan.CountMaximum(deep), 5);
}

TEST_F(RegistryScanDriverTest, MaximumSumsTheCheckedCategoriesOnly) {
  for (int i = 0; i < 3; ++i) MakeKey(kUninstall + "\\E" + std::to_string(i));
  MakeKey("HKEY_CLASSES_ROOT\\CLSID\\{1}");
  SetDword("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", "a", 1);
  SetDword("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", "b", 1);
  registry_test::CollectingHost host;
  cleanmanager::RegistryScan scan(Setup(), host);
  cleanmanager::RegistryCategories none{};
  EXPECT_EQ(scan.CountMaximum(none), 0);
  cleanmanager::RegistryCategories some{};
  some[0] = some[2] = some[3] = some[7] = true;
  // 3 uninstall entries, 1 class identifier, 1 subkey of the classes root (CLSID), 2 values − 1.
  EXPECT_EQ(scan.CountMaximum(some), 3 + 1 + 1 + 1);
}

// Stops at the first finding.
class StoppingHost : public registry_test::CollectingHost {
 public:
  void AddFinding(cleanmanager::RegistryFinding&& finding) override {
    CollectingHost::AddFinding(std::move(finding));
    stopped = true;
  }
  void CategoryStarted(int category) override { categories.push_back(category); }
  std::vector<int> categories;
};

TEST_F(RegistryScanDriverTest, StopEndsTheCheckerAtItsNextStepAndSkipsTheRemainingCategories) {
  for (int i = 0; i < 5; ++i) MakeKey(kUninstall + "\\E" + std::to_string(i));
  MakeKey("HKEY_CLASSES_ROOT\\.xyz");
  StoppingHost host;
  cleanmanager::RegistryScan scan(Setup(), host);
  cleanmanager::RegistryCategories all;
  all.fill(true);
  scan.Run(all);
  EXPECT_EQ(host.findings.size(), 1u);
  EXPECT_EQ(host.categories, (std::vector<int>{0}));
  EXPECT_EQ(scan.Position(), 1);
}

// Paused until messages were processed a few times, then continued.
class PausingHost : public registry_test::CollectingHost {
 public:
  bool Paused() const override { return pumps < 3 && !findings.empty(); }
  void ProcessMessages() override { ++pumps; }
  int pumps = 0;
};

TEST_F(RegistryScanDriverTest, APausedSearchWaitsAndThenGoesOn) {
  MakeKey(kUninstall + "\\A");
  MakeKey(kUninstall + "\\B");
  PausingHost host;
  cleanmanager::RegistryScan scan(Setup(), host);
  cleanmanager::RegistryCategories uninstall{};
  uninstall[0] = true;
  scan.Run(uninstall);
  EXPECT_EQ(host.findings.size(), 2u);
  EXPECT_GE(host.pumps, 3);
}

TEST_F(RegistryScanDriverTest, NothingCheckedFindsNothing) {
  MakeKey(kUninstall + "\\A");
  registry_test::CollectingHost host;
  cleanmanager::RegistryScan scan(Setup(), host);
  scan.Run(cleanmanager::RegistryCategories{});
  EXPECT_TRUE(host.findings.empty());
  EXPECT_EQ(scan.Position(), 0);
}

}  // namespace
