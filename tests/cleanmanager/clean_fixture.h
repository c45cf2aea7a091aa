// A clean manager started as its program body starts it, on a folder of its own and with its Run
// value under a test key; stopping it destroys its windows, which saves the settings.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cleanmanager/disk_page.h"
#include "cleanmanager/program.h"
#include "cleanmanager/registry_page.h"
#include "cleanmanager/startup.h"
#include "support/pump.h"
#include "support/registry_key.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "sys/files.h"

namespace cleantest {

class CleanManagerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Stop();
    EXPECT_TRUE(dialogs_.Satisfied()) << (dialogs_.Failures().empty() ? "" : dialogs_.Failures()[0]);
  }

  void Start(std::vector<std::string> arguments = {}, std::string language = "english") {
    program_ = std::make_unique<cleanmanager::CleanManager>();
    scope_ = std::make_unique<cleanmanager::ProgramScope>(*program_);
    program_->SetExecutablePath(folder_.Path() + "\\vistomel.exe");
    program_->arguments = std::move(arguments);
    program_->queryLanguage = [language] { return language; };
    program_->queryOs = [] { return shared::SystemOs{"XP", true}; };
    program_->autostart.key = runKey_.Path();
    program_->wizardSteps = wizardSteps_;
    cleanmanager::StartCleanManager();
    // The pages at hand, as after the user has shown one.
    if (buildPages_)
      if (cleanmanager::TForm1* main = program_->forms.Form1.IfCreated()) main->BuildPages();
  }

  // Ends the run as closing the program does: the windows go, their destroy handlers save.
  void Stop() {
    if (program_) program_->DestroyForms();
    scope_.reset();
    program_.reset();
  }

  void Restart(std::vector<std::string> arguments = {}) {
    Stop();
    Start(std::move(arguments));
  }

  // A close that went through ends the message loop; the next run starts afresh.
  bool CloseEndedTheLoop() { return uitest::CloseEndedTheLoop(); }

  cleanmanager::TForm1& Main() { return *program_->forms.Form1; }
  cleanmanager::TSettForm& Sett() { return *program_->forms.SettForm; }
  // The option panes of the disk and registry pages.
  cleanmanager::DiskOptionControls& Disk() { return Main().DiskPage->options; }
  cleanmanager::RegistryOptionControls& Registry() { return Main().RegistryPage->options; }
  std::string Ini() const { return folder_.Path() + "\\vistomel.ini"; }
  std::string Language(const std::string& name) const {
    return folder_.Path() + "\\Language\\vistomel_" + name + ".lng";
  }

  bool buildPages_ = true;  // false: the pages are built when the test shows one
  cleanmanager::WizardSteps* wizardSteps_ = nullptr;  // the wizard's steps; nullptr: the pages' own
  testing_support::TempFolder folder_;
  testing_support::TestRegistryKey runKey_{"Run"};
  ui::ScriptedDialogs dialogs_;
  ui::DialogsScope dialogsScope_{dialogs_};
  std::unique_ptr<cleanmanager::CleanManager> program_;
  std::unique_ptr<cleanmanager::ProgramScope> scope_;
};

}  // namespace cleantest
