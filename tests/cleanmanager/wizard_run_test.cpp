// The wizard of the started program over its own pages: a search and then a cleanup over a junk
// file and a broken registry entry planted where the test points the searches.
#include <gtest/gtest.h>

#include <string>

#include "clean_fixture.h"
#include "cleanmanager/disk_page.h"
#include "cleanmanager/lists_page.h"
#include "cleanmanager/registry_page.h"
#include "cleanmanager/engine/registry_scan.h"
#include "cleanmanager/wizard_page.h"
#include "support/registry_key.h"
#include "ui/application.h"
#include "sys/registry.h"
#include "sys/shell.h"
#include "cleanmanager/engine/test_history_places.h"

namespace cleantest {
namespace {

// A path below the test key rather than the real machine hive: the search is pointed at base_
// through RegistryPlaces::Below, and KeyExists opens paths relative to base_, so entries planted
// here and checked here name the same key.
const std::string kUninstall = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

class WizardRunTest : public CleanManagerTest {
 protected:
  // The test key is created first so that the Open below has a key to open; base_ then carries
  // full access for the search and the cleanup to read and delete under it.
  WizardRunTest() {
    registry_.MakeKey("");
    base_ = sys::RegistryKey::Root(HKEY_CURRENT_USER).Open(registry_.Path(), KEY_ALL_ACCESS);
  }
  // True when the path opens under the test key, so a key the cleanup deleted reads false; only
  // the key's presence is checked, not its values.
  bool KeyExists(const std::string& path) const { return static_cast<bool>(base_.Open(path)); }

  testing_support::TestRegistryKey registry_{"WizardRun"};
  sys::RegistryKey base_;
  testing_support::TempFolder files_;
};

// junk matches the added mask zkwizard*.tmp, kept differs by its extension, and program.exe exists
// so the Sound entry is sound, while Broken points at gone.exe, which is never written.
TEST_F(WizardRunTest, SearchThenCleanRemovesThePlantedJunkAndNothingElse) {
  std::string junk = files_.Write("zkwizard_junk.tmp", "junk");
  std::string kept = files_.Write("zkwizard_keep.txt", "keep");
  std::string program = files_.Write("program.exe", "x");
  registry_.SetString(kUninstall + "\\Broken", "UninstallString", files_.Path() + "\\gone.exe");
  registry_.SetString(kUninstall + "\\Sound", "UninstallString", program);

  Start();
  ASSERT_EQ(Main().Wizard->Steps(), Main().PageSteps());
  // Set after Start, so the registry search that the wizard runs reads below the test key and not
  // the machine's own uninstall entries.
  program_->registryPlaces = std::make_unique<cleanmanager::RegistryPlaces>(cleanmanager::RegistryPlaces::Below(base_));
  cleanmanager::TForm1& f = Main();
  // The drive search looks for the test's junk only; the temporary folders are the prefix's own.
  cleanmanager::DiskOptions& options = program_->settings.disk;
  // Every shipped mask is unchecked so that only the one pushed below can match; a shipped mask
  // would otherwise also report files in the system's temporary folders.
  for (cleanmanager::OptionRow& row : options.masks) row.checked = false;
  options.masks.push_back({"zkwizard*.tmp", "test junk"});
  // With dead shortcuts and zero-length files off, the mask is the only way a file gets onto the
  // drive list, which the count of one below relies on.
  options.deadShortcuts = options.zeroLength = false;
  options.deleteType = 1;
  // The page is refreshed from the changed options before the wizard runs its search.
  f.DiskPage->ShowSettings();
  cleanmanager::WizardPage& wizard = *f.Wizard;
  wizard.CheckBox5->SetChecked(false);

  // The expectation is registered before the click because the click shows the message and waits
  // for the scripted answer.
  dialogs_.ExpectMessage(program_->Message(25), IDOK);
  wizard.Button11->Click();
  cleanmanager::TRegistryPage& registry = *f.RegistryPage;
  cleanmanager::TDiskPage& disk = *f.DiskPage;
  // Only Broken is listed: Sound's uninstaller exists; the row's second and third columns joined
  // give the key's full path under the test key.
  ASSERT_EQ(registry.ListView1->Count(), 1);
  EXPECT_EQ(registry.ListView1->ItemText(0, 1) + registry.ListView1->ItemText(0, 2), kUninstall + "\\Broken");
  ASSERT_EQ(disk.ListView2->Count(), 1);
  EXPECT_EQ(disk.ListView2->ItemText(0), junk);
  // The count caption is built from the number of registry rows, here 1, and a message text.
  EXPECT_EQ(wizard.Label36->Caption(), "1 " + program_->Message(95));
  EXPECT_EQ(wizard.Label34->Caption(), disk.FoundText());
  EXPECT_TRUE(wizard.Label34->Caption().starts_with("1 ")) << wizard.Label34->Caption();
  // The button clicked below to clean is enabled only now that results were found.
  EXPECT_TRUE(wizard.Button31->Enabled());
  for (const char* panel : {"Panel2", "Panel9", "Panel10"}) EXPECT_TRUE(f.Find<ui::Control>(panel)->Visible()) << panel;

  // The cleanup asks for confirmation first; IDYES lets it go on.
  dialogs_.ExpectMessage(program_->Message(90), IDYES);
  wizard.Button31->Click();
  // Only what the search listed is removed: the non-matching file, the existing program and the
  // Sound key stay.
  EXPECT_FALSE(sys::FileExists(junk));
  EXPECT_TRUE(sys::FileExists(kept));
  EXPECT_TRUE(sys::FileExists(program));
  EXPECT_FALSE(KeyExists(kUninstall + "\\Broken"));
  EXPECT_TRUE(KeyExists(kUninstall + "\\Sound"));
  EXPECT_EQ(registry.ListView1->Count(), 0);
  EXPECT_EQ(disk.ListView2->Count(), 0);
  EXPECT_EQ(wizard.Label44->Caption(), program_->Message(94));
}

// The lists page used first (entries deleted, faulty rows removed, a list cleared), then the wizard,
// whose drive search judges shortcuts on its worker thread: the search and the clean run through.
TEST_F(WizardRunTest, SearchAndCleanAfterTheListsPageWasUsed) {
  // Both bases lie below the test key and are handed to the lists page as its places below.
  const std::string user = "Lists\\User\\Software\\Microsoft\\Windows\\CurrentVersion";
  const std::string machine = "Lists\\Machine\\Uninstall";
  std::string present = files_.Write("present.exe", "MZ");
  // Three uninstall entries: one pointing at an existing file, one at a missing one, one at the
  // existing file followed by an argument.
  registry_.SetString(machine + "\\One", "UninstallString", present);
  registry_.SetString(machine + "\\Two", "UninstallString", files_.Path() + "\\gone\\unins.exe");
  registry_.SetString(machine + "\\Three", "UninstallString", present + " /x");
  registry_.SetString(user + "\\Explorer\\RunMRU", "a", "notepad\\1");
  registry_.SetString(user + "\\Explorer\\RunMRU", "MRUList", "a");
  registry_.SetString(user + "\\Applets\\Paint\\Recent File List", "File1", files_.Path() + "\\gone.bmp");
  registry_.SetString(user + "\\Applets\\Paint\\Recent File List", "File2", present);
  registry_.SetString(user + "\\Explorer\\Doc Find Spec MRU", "a", "*.txt");
  registry_.SetString("Lists\\Classes\\.zkgone\\ShellNew", "FileName", "zk_missing_template.zkgone");
  registry_.SetString("Lists\\Classes\\.zknull\\ShellNew", "NullFile", "");
  // The profile the drive search looks for dead shortcuts in holds the Recent folder.
  std::string profile = files_.MakeFolder("Profile");
  // Two of the three links point at files that are never written, so they are dead; sound.lnk
  // points at present.exe.
  sys::ShellLink link;
  std::string sound = profile + "\\Recent\\sound.lnk", dead = profile + "\\Recent\\dead.lnk";
  files_.MakeFolder("Profile\\Recent");
  ASSERT_TRUE(link.Write(sound, {present, "", "", ""}));
  ASSERT_TRUE(link.Write(dead, {files_.Path() + "\\gone.txt", "", "", ""}));
  ASSERT_TRUE(link.Write(profile + "\\Recent\\gone again.lnk", {files_.Path() + "\\gone.doc", "", "", ""}));

  Start();
  cleanmanager::TForm1& f = Main();
  cleanmanager::ListsPage& lists = *f.Lists;
  lists.programPlaces =
      cleanmanager::InstalledProgramPlaces::Below(HKEY_CURRENT_USER, registry_.Path("Lists\\Machine"));
  lists.historyPlaces = TestHistoryPlaces(registry_, files_);
  lists.historyPlaces->userBase = registry_.Path("Lists\\User");
  lists.historyPlaces->classesBase = registry_.Path("Lists\\Classes");
  lists.historyPlaces->recentFolder = profile + "\\Recent";
  // Sets the index and calls the change handler directly, so that the main list is filled for the
  // chosen list number.
  auto choose = [&](int list) {
    f.MRUListView->SetItemIndex(list);
    lists.MRUListViewChange();
  };
  f.ListClean->Execute();
  ASSERT_EQ(lists.AddRemoveListView->Count(), 3);
  lists.AddRemoveListView->SetItemIndex(0);
  // The two scripted answers are consumed in order by the two clicks below, which together leave
  // one of the three uninstall rows.
  dialogs_.ExpectMessage(program_->Message(29), IDYES).ExpectMessage(program_->Message(96), IDYES);
  lists.BitBtn6->Click();
  lists.BitBtn1->Click();
  EXPECT_EQ(lists.AddRemoveListView->Count(), 1);
  choose(2);
  ASSERT_EQ(lists.MainListView->Count(), 1);
  lists.MainListView->SetSelected(0, true);
  dialogs_.ExpectMessage(program_->Message(30), IDYES);
  lists.BitBtn8->Click();
  // Each of these lists is cleaned with its own confirmation and keeps exactly one row, the one
  // whose target exists.
  for (int list : {11, 7, 16}) {
    choose(list);
    dialogs_.ExpectMessage(program_->Message(97), IDYES);
    lists.BitBtn2->Click();
    EXPECT_EQ(lists.MainListView->Count(), 1) << list;
  }
  // By now the Recent folder's link to a missing file is deleted and the link to present.exe
  // remains.
  EXPECT_TRUE(sys::FileExists(sound));
  EXPECT_FALSE(sys::FileExists(dead));
  choose(3);
  dialogs_.ExpectMessage(program_->Message(31), IDYES);
  lists.BitBtn7->Click();
  EXPECT_EQ(lists.MainListView->Count(), 0);

  // The wizard: a broken uninstall entry in the registry places, a dead shortcut in the profile.
  registry_.SetString(kUninstall + "\\Broken", "UninstallString", files_.Path() + "\\gone.exe");
  ASSERT_TRUE(link.Write(dead, {files_.Path() + "\\gone.txt", "", "", ""}));
  program_->registryPlaces = std::make_unique<cleanmanager::RegistryPlaces>(cleanmanager::RegistryPlaces::Below(base_));
  // The profiles root is the test's folder, so with shortcutsOnlyInProfiles the dead-shortcut
  // search looks only there.
  program_->folders.profilesRoot = profile;
  cleanmanager::DiskOptions& options = program_->settings.disk;
  options.scanByMask = options.zeroLength = false;
  options.deadShortcuts = options.shortcutsOnlyInProfiles = true;
  options.deleteType = 1;
  f.DiskPage->ShowSettings();
  cleanmanager::WizardPage& wizard = *f.Wizard;
  wizard.CheckBox5->SetChecked(false);
  f.fastclean->Execute();
  dialogs_.ExpectMessage(program_->Message(25), IDOK);
  wizard.Button11->Click();
  // Lets the messages posted while the drive search worked be handled before the results are read.
  uitest::Pump();
  cleanmanager::TDiskPage& disk = *f.DiskPage;
  ASSERT_EQ(disk.ListView2->Count(), 1);
  // Compared without case, as the listed path's letter case may differ from the one the test
  // wrote.
  EXPECT_TRUE(sys::SameText(disk.ListView2->ItemText(0), dead)) << disk.ListView2->ItemText(0);
  EXPECT_EQ(wizard.Label36->Caption(), "1 " + program_->Message(95));

  dialogs_.ExpectMessage(program_->Message(90), IDYES);
  wizard.Button31->Click();
  uitest::Pump();
  EXPECT_FALSE(sys::FileExists(dead));
  EXPECT_TRUE(sys::FileExists(sound));
  EXPECT_FALSE(KeyExists(kUninstall + "\\Broken"));
  EXPECT_EQ(wizard.Label44->Caption(), program_->Message(94));
}

// The wizard's stop only clears the flag; the drive walk, here held paused, is told to end by the steps.
TEST_F(WizardRunTest, StoppingTheWizardEndsAPausedDriveSearch) {
  Start();
  cleanmanager::TForm1& f = Main();
  cleanmanager::TDiskPage& disk = *f.DiskPage;
  cleanmanager::WizardPage& wizard = *f.Wizard;
  wizard.CheckBox3->SetChecked(false);
  wizard.CheckBox5->SetChecked(false);
  bool stopped = false;
  // Every 10 ms while the search below runs, the timer pauses the walk once and then clicks the
  // wizard's button again; stopped keeps it from acting twice.
  UINT_PTR timer = ui::App().StartTimer(10, [&] {
    if (stopped || !disk.Searching()) return;
    stopped = true;
    disk.Button5Click();  // pause: the walk waits inside
    wizard.Button11->Click();
  });
  // Returns only after the search has ended, so the timer's stop and pause are both handled inside
  // this call.
  wizard.Button11->Click();
  ui::App().StopTimer(timer);
  // Proves the timer fired while the drive search was running, so the checks below follow a real
  // stop.
  ASSERT_TRUE(stopped);
  EXPECT_FALSE(disk.Searching());
  EXPECT_TRUE(program_->flags.driveScanStopped);
  EXPECT_TRUE(program_->flags.quitRequested);
  EXPECT_FALSE(program_->flags.wizardRunning);
  // Both buttons' tags are back at zero, so neither the wizard nor the paused walk is left marked
  // as running.
  EXPECT_EQ(wizard.Button11->Tag(), 0);
  EXPECT_EQ(disk.Button5->Tag(), 0);
  EXPECT_TRUE(wizard.Label44->Caption().starts_with(program_->Message(25) + "! ")) << wizard.Label44->Caption();
}

}  // namespace
}  // namespace cleantest
