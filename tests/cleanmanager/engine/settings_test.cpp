// vistomel.ini and the Run value: defaults of a first run, what a run keeps for the next one, the
// user's rows beside the built-in ones, and the Run value's switches.
#include <gtest/gtest.h>

#include "cleanmanager/clean_fixture.h"
#include "cleanmanager/engine/settings.h"
#include "cleanmanager/startup.h"
#include "sys/ini.h"
#include "sys/registry.h"
#include "sys/text.h"

namespace {

using cleantest::CleanManagerTest;

class SettingsTest : public CleanManagerTest {
 protected:
  std::optional<std::string> RunValue() {
    sys::Registry registry;
    if (!registry.OpenKeyReadOnly(runKey_.Path())) return std::nullopt;
    return registry.ReadString("Zarnik Cleaner");
  }
  std::vector<int> Unchecked(const ui::ListView& list) {
    std::vector<int> rows;
    for (int row = 0; row < list.Count(); ++row)
      if (!list.Checked(row)) rows.push_back(row);
    return rows;
  }
};

TEST_F(SettingsTest, AFirstRunHasTheDefaults) {
  Start();
  cleanmanager::TForm1& f = Main();
  EXPECT_EQ(Registry().ListView4->Count(), 9);
  EXPECT_EQ(Unchecked(*Registry().ListView4), std::vector<int>{8});
  EXPECT_EQ(Registry().ListView9->Count(), 3);
  EXPECT_EQ(Disk().ListView5->Count(), 7);
  EXPECT_EQ(Disk().ListView6->Count(), 17);
  EXPECT_EQ(f.MRUListView->Count(), 18);
  ASSERT_EQ(Disk().ListView7->Count(), 64);
  EXPECT_EQ(Disk().ListView7->ItemText(12), "*.00* ");
  std::vector<std::string> off;
  for (int row : Unchecked(*Disk().ListView7)) off.push_back(Disk().ListView7->ItemText(row));
  EXPECT_EQ(off, (std::vector<std::string>{"*.1st", "*.log", "*log.txt"}));
  for (ui::ListView* list : {Registry().ListView9, Disk().ListView5, Disk().ListView6})
    EXPECT_TRUE(Unchecked(*list).empty());
  for (ui::CheckBox* on : {Disk().CheckBox8, Disk().CheckBox6, Disk().CheckBox9, Disk().CheckBox10,
                           Registry().CheckBox1, Registry().CheckBox2})
    EXPECT_TRUE(on->Checked()) << on->Name();
  for (ui::CheckBox* off : {Disk().CheckBox7, Disk().CheckBox15}) EXPECT_FALSE(off->Checked()) << off->Name();
  EXPECT_TRUE(Disk().RadioButton2->Checked());
  EXPECT_FALSE(Disk().Edit5->Enabled());
  cleanmanager::TSettForm& s = Sett();
  for (ui::CheckBox* box : {s.CheckBox1, s.CheckBox2, s.CheckBox3, s.CheckBox4, s.CheckBox5, s.CheckBox6})
    EXPECT_FALSE(box->Checked());
  EXPECT_FALSE(s.CheckBox3->Enabled());  // the search's options wait for the search
  // 60 % of the screen, centred.
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_EQ(f.Width(), sys::RoundHalfEven(sw * 0.6));
  EXPECT_EQ(f.Height(), sys::RoundHalfEven(sh * 0.6));
  EXPECT_EQ(f.Left(), sys::RoundHalfEven(sw / 2.0 - f.Width() / 2.0));
  EXPECT_EQ(f.GetWindowState(), ui::WindowState::Normal);
  EXPECT_FALSE(RunValue().has_value());
  // Nothing is written before the end; the end deletes an absent Run value harmlessly.
  EXPECT_FALSE(sys::FileExists(Ini()));
  Stop();
  EXPECT_TRUE(sys::FileExists(Ini()));
  EXPECT_FALSE(RunValue().has_value());
  sys::IniFile ini(Ini());
  EXPECT_EQ(ini.ReadString("main", "DeleteType", ""), "1");
  EXPECT_EQ(ini.ReadString("regmasks", "8", ""), "0");
  EXPECT_EQ(ini.ReadString("filemasks", "63", ""), "1");
}

TEST_F(SettingsTest, OptionsAndUserRowsSurviveARestart) {
  Start();
  cleanmanager::TDiskPage& page = *Main().DiskPage;
  // The disk options as the user changes them: each handler stores its change at once.
  Disk().CheckBox7->SetChecked(true);
  Disk().CheckBox7->Click();
  Disk().CheckBox9->SetChecked(false);
  Disk().CheckBox9->Click();
  Disk().RadioButton3->SetChecked(true);
  Disk().RadioButton3->Click();
  dialogs_.ExpectFolder("", "C:\\Junk");
  page.Button6->Click();
  auto add = [&](const char* form, ui::Button* button, cleanmanager::EntryDialogParts parts, const char* text,
                 const char* description) {
    dialogs_.ExpectModal(form, [=](ui::Form&) {
      parts.Edit1->SetText(text);
      parts.Edit2->SetText(description);
      parts.Button1->Click();
      return ui::ModalResult::Ok;
    });
    button->Click();
  };
  // What a user's toggle of a row's check gives the list's handler.
  auto toggle = [](ui::ListView& list, int row) {
    list.SetChecked(row, !list.Checked(row));
    list.OnItemChecked(row);
  };
  Registry().ListView4->SetChecked(8, true);
  Registry().ListView4->SetChecked(0, false);
  add("Form2", page.Button22, cleanmanager::PartsOf(*program_->forms.Form2), "*.zzz", "Junk, really");
  toggle(*Disk().ListView7, Disk().ListView7->Count() - 1);
  toggle(*Disk().ListView7, 3);
  add("EditFold_Form", page.Button15, cleanmanager::PartsOf(*program_->forms.EditFold_Form), "\\cache", "Cache");
  toggle(*Disk().ListView6, 0);
  EXPECT_EQ(dialogs_.Pending(), 0u);
  // A user exclusion sorts among the built-in ones and is still kept as the user's.
  Registry().ListView9->SetChecked(Registry().ListView9->AddItem("\\A\\First", {"before the others"}), false);
  Registry().CheckBox1->SetChecked(false);
  Restart();
  EXPECT_TRUE(Disk().CheckBox7->Checked());
  EXPECT_FALSE(Disk().CheckBox9->Checked());
  EXPECT_TRUE(Disk().RadioButton3->Checked());
  EXPECT_TRUE(Disk().Edit5->Enabled());
  EXPECT_EQ(Disk().Edit5->Text(), "C:\\Junk");
  EXPECT_EQ(Unchecked(*Registry().ListView4), std::vector<int>{0});
  ASSERT_EQ(Disk().ListView7->Count(), 65);
  EXPECT_EQ(Disk().ListView7->ItemText(64), "*.zzz");
  EXPECT_EQ(Disk().ListView7->ItemText(64, 1), "Junk, really");
  EXPECT_FALSE(Disk().ListView7->Checked(64));
  EXPECT_FALSE(Disk().ListView7->Checked(3));
  ASSERT_EQ(Disk().ListView5->Count(), 8);
  EXPECT_EQ(Disk().ListView5->ItemText(7), "\\cache");
  EXPECT_FALSE(Disk().ListView6->Checked(0));
  ASSERT_EQ(Registry().ListView9->Count(), 4);
  int user = -1;
  for (int row = 0; row < 4; ++row)
    if (Registry().ListView9->ItemText(row) == "\\A\\First") user = row;
  ASSERT_GE(user, 0);
  EXPECT_FALSE(Registry().ListView9->Checked(user));
  EXPECT_EQ(Unchecked(*Registry().ListView9), std::vector<int>{user});
  EXPECT_FALSE(Registry().CheckBox1->Checked());
  sys::IniFile ini(Ini());
  EXPECT_EQ(ini.ReadString("user_filemasks", "*.zzz", ""), "Junk, really");
  EXPECT_EQ(ini.ReadString("filemasks", "64", ""), "0");
  EXPECT_EQ(ini.ReadString("main", "RegBackUp", ""), "0");  // the confirmation box, stored crosswise
  EXPECT_EQ(ini.ReadString("main", "RegConfirm", ""), "1");
  EXPECT_EQ(ini.ReadSection("reg_user_exceptions"), std::vector<std::string>{"\\A\\First"});
}

TEST_F(SettingsTest, StoredValuesChooseTheControls) {
  sys::IniFile ini(Ini());
  EXPECT_TRUE(ini.WriteString("main", "DeleteType", "5"));
  EXPECT_TRUE(ini.WriteString("reg_user_exceptions", "\\Software\\Only", "one row"));
  EXPECT_TRUE(ini.WriteString("Preference", "Windowstate", "1"));
  Start();
  EXPECT_TRUE(Disk().RadioButton3->Checked());
  EXPECT_EQ(Registry().ListView9->Count(), 4);
  EXPECT_EQ(Main().GetWindowState(), ui::WindowState::Maximized);
  Stop();
  EXPECT_EQ(ini.ReadString("main", "DeleteType", ""), "2");
  EXPECT_EQ(ini.ReadString("Preference", "WindowState", ""), "1");
}

TEST_F(SettingsTest, AnAutomaticHiddenSearchStartsMinimized) {
  sys::IniFile ini(Ini());
  EXPECT_TRUE(ini.WriteString("scheduler", "Autosearch", "1"));
  EXPECT_TRUE(ini.WriteString("scheduler", "Autohide", "1"));
  EXPECT_TRUE(ini.WriteString("Preference", "Windowstate", "1"));
  // As its Run value starts it: the automatic search runs at once and, with "-fc", shows no notice.
  Start({"-fc"});
  EXPECT_EQ(Main().GetWindowState(), ui::WindowState::Minimized);
  EXPECT_TRUE(Sett().CheckBox3->Enabled());
}

TEST_F(SettingsTest, ThePlaceOfTheWindowIsKept) {
  Start();
  Main().SetBounds(40, 50, 700, 560);  // above the smallest window
  Sett().Button2->Click();             // the dialog's OK saves the scheduler group and the place
  sys::IniFile ini(Ini());
  EXPECT_EQ(ini.ReadString("Preference", "ScreenX", ""), "40");
  EXPECT_EQ(ini.ReadString("Preference", "Height", ""), "560");
  Restart();
  EXPECT_EQ(Main().Left(), 40);
  EXPECT_EQ(Main().Top(), 50);
  EXPECT_EQ(Main().Width(), 700);
  // A place off the desktop gives the centred default.
  Stop();
  EXPECT_TRUE(ini.WriteString("Preference", "ScreenX", "-30000"));
  Start();
  EXPECT_GE(Main().Left(), 0);
}

TEST_F(SettingsTest, TheRunValueFollowsItsOption) {
  Start();
  cleanmanager::TSettForm& s = Sett();
  s.CheckBox1->SetChecked(true);
  s.CheckBox2->SetChecked(true);
  s.CheckBox4->SetChecked(true);
  s.Button2->Click();
  std::string exe = program_->ExecutablePath();
  EXPECT_EQ(RunValue(), "\"" + exe + "\" -ff -fc");
  EXPECT_EQ(sys::IniFile(Ini()).ReadString("scheduler", "Autoclean", ""), "1");
  s.CheckBox1->SetChecked(false);
  s.Button2->Click();
  EXPECT_FALSE(RunValue().has_value());
  // Closing the dialog by its title bar keeps the boxes; the end of the program writes them.
  s.CheckBox1->SetChecked(true);
  Stop();
  EXPECT_EQ(RunValue(), "\"" + exe + "\" -ff -fc");
}

TEST_F(SettingsTest, ARunKeyThatCannotBeMadeIsReportedAfterTheFileIsWritten) {
  Start();
  program_->autostart.key = runKey_.Path() + "\\" + std::string(300, 'x');  // longer than a key name may be
  Sett().CheckBox1->SetChecked(true);
  // Told as the program tells a failure: what could not be written and where, then the system's reason.
  dialogs_.ExpectMessage(program_->Message(118) + program_->autostart.key + ":\n", IDOK);
  Sett().Button2->Click();
  EXPECT_EQ(sys::IniFile(Ini()).ReadString("scheduler", "Autorun", ""), "1");
  EXPECT_EQ(dialogs_.Pending(), 0u);
  program_->autostart.key = runKey_.Path();
  // The key opens, but the value can't be written: reported the same way, not taken as written.
  program_->autostart.value = std::string(20000, 'v');  // longer than a value name may be
  dialogs_.ExpectMessage(program_->Message(118) + program_->autostart.key + ":\n", IDOK);
  Sett().Button2->Click();
  EXPECT_EQ(dialogs_.Pending(), 0u);
  program_->autostart.value = "Zarnik Cleaner";
}

// A settings file that cannot be written is told at the dialog's OK and once at the end, for all its groups.
TEST_F(SettingsTest, ASettingsFileThatCannotBeWrittenIsTold) {
  Start();
  // A folder where the file was: no write reaches it.
  std::wstring file = sys::Widen(Ini());
  DeleteFileW(file.c_str());
  ASSERT_TRUE(CreateDirectoryW(file.c_str(), nullptr));
  dialogs_.ExpectMessage(Ini() + ":\n", IDOK);
  Sett().Button2->Click();
  EXPECT_EQ(dialogs_.Pending(), 0u);
  dialogs_.ExpectMessage(Ini() + ":\n", IDOK);
  cleanmanager::EndCleanManager();
  EXPECT_EQ(dialogs_.Pending(), 0u);
  ASSERT_TRUE(RemoveDirectoryW(file.c_str()));
}

TEST(AutostartCommand, SwitchesFollowTheSchedulerOptions) {
  using cleanmanager::SchedulerOptions;
  auto options = [](bool min, bool search, bool hide, bool clean, bool close) {
    SchedulerOptions o;
    o.autorun = true;
    o.minInterface = min;
    o.autosearch = search;
    o.autohide = hide;
    o.autoclean = clean;
    o.autoclose = close;
    return o;
  };
  struct Case {
    SchedulerOptions options;
    std::string switches;
  } cases[] = {
      {options(false, false, false, false, false), ""},
      {options(false, true, false, true, false), " -ff -fc"},
      {options(false, true, false, true, true), " -ff -fc -close"},
      {options(false, true, false, false, true), " -ff"},  // closing without cleaning adds nothing
      {options(false, false, true, true, true), ""},       // nothing without the search
      {options(true, true, true, true, true), " -min -ff -hide -fc -close"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cleanmanager::AutostartCommand("C:\\Program Files\\Zarnik\\vistomel.exe", c.options),
              "\"C:\\Program Files\\Zarnik\\vistomel.exe\"" + c.switches);
}

// A user row whose text the settings file cannot give back as the same key is refused with a reason;
// the rows that can be keys read back as they were written.
TEST(UserRows, OnlyTextsThatReadBackAsTheSameKeyAreStored) {
  testing_support::TempFolder folder;
  cleanmanager::OptionRows rows = {{"*.tmp", "built in", true, true}};
  struct Case {
    std::string text;
    bool storable;
  } cases[] = {{"*.abc", true}, {"", false},   {"a=b", false},   {"[x]", false},      {";x", false},
               {" x", false},   {"x ", false}, {"*.TMP", false}, {"c:\\a [b]", true}, {"x;y", true}};
  for (const Case& c : cases)
    EXPECT_EQ(!cleanmanager::UserRowKeyProblem(c.text, "d", rows), c.storable) << "[" << c.text << "]";
  // No 8-bit code page has a snowman: neither text nor description can hold one.
  EXPECT_TRUE(cleanmanager::UserRowKeyProblem("*.\u2603", "d", rows));
  EXPECT_TRUE(cleanmanager::UserRowKeyProblem("*.abc", "\u2603", rows));

  for (const Case& c : cases) rows.push_back({c.text, "d " + c.text});
  rows.push_back({"*.abc", "second of the name"});
  sys::IniFile ini(folder.Path() + "\\rows.ini");
  EXPECT_TRUE(ini.WriteString("user_filemasks", "stale", "gone"));
  ASSERT_TRUE(cleanmanager::WriteUserRows(ini, "user_filemasks", rows));
  std::vector<std::pair<std::string, std::string>> stored = ini.ReadSectionValues("user_filemasks");
  std::vector<std::pair<std::string, std::string>> expected = {
      {"*.abc", "d *.abc"}, {"*.TMP", "d *.TMP"}, {"c:\\a [b]", "d c:\\a [b]"}, {"x;y", "d x;y"}};
  EXPECT_EQ(stored, expected);

  cleanmanager::OptionRows loaded;
  cleanmanager::ReadUserRows(ini, "user_filemasks", loaded);
  ASSERT_EQ(loaded.size(), 4u);
  EXPECT_EQ(loaded[2].text, "c:\\a [b]");
  EXPECT_EQ(loaded[2].description, "d c:\\a [b]");
  EXPECT_FALSE(loaded[2].builtIn);
}

}  // namespace
