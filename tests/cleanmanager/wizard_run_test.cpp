// The wizard of the started program over its own pages: a search and then a cleanup over a junk
// file and a broken registry entry planted where the test points the searches.
#include <gtest/gtest.h>

#include <string>

#include "clean_fixture.h"
#include "cleanmanager/disk_page.h"
#include "cleanmanager/registry_page.h"
#include "cleanmanager/registry_scan.h"
#include "cleanmanager/wizard_page.h"
#include "support/registry_key.h"
#include "ui/application.h"
#include "sys/registry.h"

namespace cleantest {
namespace {

const std::string kUninstall = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

class WizardRunTest : public CleanManagerTest {
 protected:
  WizardRunTest() {
    registry_.MakeKey("");
    base_ = sys::RegistryKey::Root(HKEY_CURRENT_USER).Open(registry_.Path(), KEY_ALL_ACCESS);
  }
  bool KeyExists(const std::string& path) const { return static_cast<bool>(base_.Open(path)); }

  testing_support::TestRegistryKey registry_{"WizardRun"};
  sys::RegistryKey base_;
  testing_support::TempFolder files_;
};

TEST_F(WizardRunTest, SearchThenCleanRemovesThePlantedJunkAndNothingElse) {
  std::string junk = files_.Write("zkwizard_junk.tmp", "junk");
  std::string kept = files_.Write("zkwizard_keep.txt", "keep");
  std::string program = files_.Write("program.exe", "x");
  registry_.SetString(kUninstall + "\\Broken", "UninstallString", files_.Path() + "\\gone.exe");
  registry_.SetString(kUninstall + "\\Sound", "UninstallString", program);

  Start();
  ASSERT_EQ(cleanmanager::InstalledWizardSteps(), Main().PageSteps());
  program_->registryPlaces =
      std::make_unique<cleanmanager::RegistryPlaces>(cleanmanager::RegistryPlaces::Below(base_));
  cleanmanager::TForm1& f = Main();
  // The drive search looks for the test's junk only; the temporary folders are the prefix's own.
  Disk().ListView7->Clear();
  Disk().ListView7->SetChecked(Disk().ListView7->AddItem("zkwizard*.tmp", {"test junk"}), true);
  Disk().CheckBox6->SetChecked(false);
  Disk().CheckBox7->SetChecked(false);
  Disk().RadioButton1->SetChecked(false);
  Disk().RadioButton3->SetChecked(false);
  Disk().RadioButton2->SetChecked(true);
  cleanmanager::WizardPage& wizard = cleanmanager::WizardPageOf(f);
  wizard.CheckBox5->SetChecked(false);

  dialogs_.ExpectMessage(program_->Message(25), IDOK);
  wizard.Button11->Click();
  cleanmanager::TRegistryPage& registry = *f.RegistryPage;
  cleanmanager::TDiskPage& disk = *f.DiskPage;
  ASSERT_EQ(registry.ListView1->Count(), 1);
  EXPECT_EQ(registry.ListView1->ItemText(0, 1) + registry.ListView1->ItemText(0, 2), kUninstall + "\\Broken");
  ASSERT_EQ(disk.ListView2->Count(), 1);
  EXPECT_EQ(disk.ListView2->ItemText(0), junk);
  EXPECT_EQ(wizard.Label36->Caption(), "1 " + program_->Message(95));
  EXPECT_EQ(wizard.Label34->Caption(), disk.FoundText());
  EXPECT_TRUE(wizard.Label34->Caption().starts_with("1 ")) << wizard.Label34->Caption();
  EXPECT_TRUE(wizard.Button31->Enabled());
  for (const char* panel : {"Panel2", "Panel9", "Panel10"}) EXPECT_TRUE(f.Find<ui::Control>(panel)->Visible()) << panel;

  dialogs_.ExpectMessage(program_->Message(90), IDYES);
  wizard.Button31->Click();
  EXPECT_FALSE(sys::FileExists(junk));
  EXPECT_TRUE(sys::FileExists(kept));
  EXPECT_TRUE(sys::FileExists(program));
  EXPECT_FALSE(KeyExists(kUninstall + "\\Broken"));
  EXPECT_TRUE(KeyExists(kUninstall + "\\Sound"));
  EXPECT_EQ(registry.ListView1->Count(), 0);
  EXPECT_EQ(disk.ListView2->Count(), 0);
  EXPECT_EQ(wizard.Label44->Caption(), program_->Message(94));
}

// The wizard's stop only clears the flag; the drive walk, here held paused, is told to end by the steps.
TEST_F(WizardRunTest, StoppingTheWizardEndsAPausedDriveSearch) {
  Start();
  cleanmanager::TForm1& f = Main();
  cleanmanager::TDiskPage& disk = *f.DiskPage;
  cleanmanager::WizardPage& wizard = cleanmanager::WizardPageOf(f);
  wizard.CheckBox3->SetChecked(false);
  wizard.CheckBox5->SetChecked(false);
  bool stopped = false;
  UINT_PTR timer = ui::App().StartTimer(10, [&] {
    if (stopped || !disk.Searching()) return;
    stopped = true;
    disk.Button5Click();  // pause: the walk waits inside
    wizard.Button11->Click();
  });
  wizard.Button11->Click();
  ui::App().StopTimer(timer);
  ASSERT_TRUE(stopped);
  EXPECT_FALSE(disk.Searching());
  EXPECT_TRUE(program_->flags.driveScanStopped);
  EXPECT_TRUE(program_->flags.quitRequested);
  EXPECT_FALSE(program_->flags.wizardRunning);
  EXPECT_EQ(wizard.Button11->Tag(), 0);
  EXPECT_EQ(disk.Button5->Tag(), 0);
  EXPECT_TRUE(wizard.Label44->Caption().starts_with(program_->Message(25) + "! ")) << wizard.Label44->Caption();
}

}  // namespace
}  // namespace cleantest
