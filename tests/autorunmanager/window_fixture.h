// An autorun manager started in a folder of its own (its brosmick.ini and language files there), on the
// real autorun places of the test prefix, with the operating system and language given by the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "autorunmanager/mainform.h"
#include "autorunmanager/program.h"
#include "autorunmanager/properties_form.h"
#include "autorunmanager/settings.h"
#include "places_fixture.h"
#include "support/pump.h"
#include "support/recording_launcher.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "sys/ini.h"

namespace autorun_testing {

class AutorunWindowTest : public PlacesTest {
 protected:
  AutorunWindowTest() : launcherScope_(launcher), dialogsScope_(dialogs) {}
  ~AutorunWindowTest() override {
    program_.reset();
    EXPECT_TRUE(dialogs.Satisfied()) << ::testing::PrintToString(dialogs.Failures());
  }

  // As the program body starts, up to the message loop; the main window is shown.
  void Start(bool show = true) {
    program_.reset();
    program_ = std::make_unique<autorun::OwnProgram>();
    autorun::AutorunManager& p = program_->program;
    p.SetExecutablePath(folder.Path() + "\\brosmick.exe");
    p.queryOs = [this] { return shared::SystemOs{osCode, ntFamily}; };
    p.queryLanguage = [this] { return language; };
    autorun::ReadSystemAndOpenFiles();
    autorun::LoadMessages();
    p.Form1.Get();
    p.ApplyLanguage();
    autorun::ReadAndShowSettings();
    if (show) Form().Show();
    uitest::Pump();
  }

  // Shows a page as the user does (a page is built when first shown) and goes back to the page shown before.
  void VisitPage(int index) {
    autorun::TForm1& f = Form();
    int shown = f.PageControl1->ActivePageIndex();
    f.PageControl1->SetActivePageIndex(index);
    f.PageControl1Change();
    f.PageControl1->SetActivePageIndex(shown);
    f.PageControl1Change();
  }

  autorun::AutorunManager& Program() { return program_->program; }
  autorun::TForm1& Form() { return autorun::MainWindow(); }
  autorun::TForm2& Dialog() { return autorun::PropertiesDialog(); }
  // The row of the autorun list with that caption; -1 when there is none.
  int Row(std::string_view caption) {
    for (int i = 0; i < Form().ListView2->Count(); ++i)
      if (Form().ListView2->ItemText(i) == caption) return i;
    return -1;
  }
  void Select(int row) {
    Form().ListView2->SetItemIndex(row);
    Form().ListView2Change();
  }
  std::string Setting(const char* key, const char* fallback = "<none>") const {
    return sys::IniFile(folder.Path() + "\\brosmick.ini").ReadString("Preference", key, fallback);
  }

  testing_support::TempFolder folder;
  sys::RecordingLauncher launcher;
  ui::ScriptedDialogs dialogs;
  std::string osCode = "XP";  // main.dll's getos
  bool ntFamily = true;
  std::string language = "english";

 private:
  sys::LauncherScope launcherScope_;
  ui::DialogsScope dialogsScope_;
  std::unique_ptr<autorun::OwnProgram> program_;
};

}  // namespace autorun_testing
