// A control center started in a folder of its own: its settings file, language files and tools there,
// the operating system and language given by the test, its autostart entry under a test key.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controlcenter/commands.h"
#include "controlcenter/mainform.h"
#include "controlcenter/program.h"
#include "controlcenter/settingsform.h"
#include "support/pump.h"
#include "support/recording_launcher.h"
#include "support/registry_key.h"
#include "support/temp_folder.h"
#include "sys/ini.h"

namespace controlcenter_test {

class ControlCenterTest : public ::testing::Test {
 protected:
  ControlCenterTest() { OwnProgramReset(); }

  // A new program object in the same folder, as at the next start.
  void OwnProgramReset() {
    program_.reset();
    program_ = std::make_unique<controlcenter::OwnProgram>();
    controlcenter::ControlCenter& p = program_->program;
    p.SetExecutablePath(folder.Path() + "\\ralvinto.exe");
    p.queryOs = [this] { return shared::SystemOs{osCode}; };
    p.queryLanguage = [this] { return language; };
    p.minimizeSwitch = [this] { return minimizeSwitch; };
    p.runRoot = HKEY_CURRENT_USER;
    p.runKey = runKey.Path();
  }

  // As the program body starts: the main window, the language lists, the start options (the Settings
  // dialog is made when first used).
  void Start() {
    controlcenter::ControlCenter& p = controlcenter::Program();
    p.Form1.Get();
    controlcenter::BuildLanguageList();
    controlcenter::ReadStartSettings();
    uitest::Pump();
  }

  // The user's click on a box of the Settings dialog: the mark turns and the box's handler runs.
  static void ClickBox(ui::CheckBox* box) {
    SendMessageW(box->Handle(), BM_CLICK, 0, 0);
    uitest::Pump();
  }

  controlcenter::TForm1& Form() { return controlcenter::MainWindow(); }
  controlcenter::TForm3& Dialog() { return *controlcenter::Program().Form3; }
  std::string SettingsPath() const { return folder.Path() + "\\ralvinto.ini"; }
  std::string Setting(const char* key, const char* fallback = "<none>") const {
    return sys::IniFile(SettingsPath()).ReadString("main", key, fallback);
  }
  void WriteSettings(std::string_view text) const { folder.Write("ralvinto.ini", text); }

  testing_support::TempFolder folder;
  testing_support::TestRegistryKey runKey{"Run"};
  std::string osCode = "XP";
  std::string language = "english";
  bool minimizeSwitch = false;

 private:
  // Last: its windows go before the folder they were started from.
  std::unique_ptr<controlcenter::OwnProgram> program_;
};

}  // namespace controlcenter_test
