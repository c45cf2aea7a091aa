// The run-restriction policy of the test prefix's user: the store, the switches and the windows.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fixtures.h"
#include "smalltools/restrict_edit_dialog.h"
#include "smalltools/restrict_window.h"
#include "smalltools/run_policy.h"
#include "support/pump.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "ui/application.h"

using namespace smalltools;
using smalltools_test::PolicyGuard;
using smalltools_test::PolicyKey;
using Values = std::map<std::string, std::string>;

TEST(RunPolicyStore, ModeIsReadWithoutCreatingTheKey) {
  PolicyGuard guard;
  // Without the key (when nothing else lies in it) reading leaves it missing.
  HKEY policy;
  // An empty policy key left over from elsewhere is removed, so the read starts without it. The
  // counts start at 1 so that a failed query deletes nothing.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, sys::Widen(std::string(kPolicyKey)).c_str(), 0, KEY_READ, &policy) ==
      ERROR_SUCCESS) {
    DWORD subKeys = 1, values = 1;
    RegQueryInfoKeyW(policy, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                     nullptr);
    RegCloseKey(policy);
    if (!subKeys && !values) RegDeleteKeyW(HKEY_CURRENT_USER, sys::Widen(std::string(kPolicyKey)).c_str());
  }
  // Reading the mode and a list must leave the key's existence as it was.
  bool keyExisted = PolicyKey().Exists();
  EXPECT_EQ(ReadPolicyMode(), RunPolicyMode::RunAll);
  EXPECT_TRUE(ReadPolicyList(RunPolicyMode::BlockListed).empty());
  EXPECT_EQ(PolicyKey().Exists(), keyExisted);
  // An allow value of 1 wins over a block value of 1. An allow value of 2 with a block value of 0
  // selects neither, giving RunAll.
  struct Case {
    int allow, block;  // -1: value missing
    RunPolicyMode mode;
  } cases[] = {
      {1, 1, RunPolicyMode::AllowOnlyListed}, {1, -1, RunPolicyMode::AllowOnlyListed},
      {0, 1, RunPolicyMode::BlockListed},     {-1, 1, RunPolicyMode::BlockListed},
      {2, 0, RunPolicyMode::RunAll},          {-1, -1, RunPolicyMode::RunAll},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty policy.
    PolicyGuard::Clear();
    if (c.allow >= 0) PolicyKey().SetDword("VazorudaDuv", c.allow);
    if (c.block >= 0) PolicyKey().SetDword("DisallowRun", c.block);
    EXPECT_EQ(ReadPolicyMode(), c.mode) << c.allow << " " << c.block;
  }
}

TEST(RunPolicyStore, ListsAreReadWhateverTheNamesAndSavedAsOneToN) {
  PolicyGuard guard;
  auto block = PolicyKey().Sub("DisallowRun");
  // The names "7" and "x" are both read; the DWORD under "9" holds no program and is skipped, so
  // two entries come back.
  block.SetString("7", "notepad.exe");
  block.SetString("x", "calc.exe");
  block.SetDword("9", 5);  // no program
  std::vector<std::string> list = ReadPolicyList(RunPolicyMode::BlockListed);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(ReadPolicyList(RunPolicyMode::RunAll).empty());

  std::vector<std::string> saved{"a.exe", "", "b.exe"};  // an empty name is never saved
  // Saving renumbers the strings from 1, skips the empty one and removes the DWORD, without
  // creating the other mode's subkey.
  ASSERT_TRUE(SavePolicyList(RunPolicyMode::BlockListed, saved));
  EXPECT_EQ(block.Strings(), (Values{{"1", "a.exe"}, {"2", "b.exe"}}));
  EXPECT_FALSE(block.GetDword("9"));
  EXPECT_FALSE(PolicyKey().Sub("VazorudaDuv").Exists());
}

TEST(RunPolicyStore, WritingAModeSetsItsValueAndDeletesTheOther) {
  PolicyGuard guard;
  // Each mode writes its own value as 1 and deletes the other; RunAll deletes both.
  ASSERT_TRUE(WritePolicyMode(RunPolicyMode::BlockListed));
  EXPECT_EQ(PolicyKey().GetDword("DisallowRun"), 1u);
  EXPECT_FALSE(PolicyKey().GetDword("VazorudaDuv"));
  ASSERT_TRUE(WritePolicyMode(RunPolicyMode::AllowOnlyListed));
  EXPECT_EQ(PolicyKey().GetDword("VazorudaDuv"), 1u);
  EXPECT_FALSE(PolicyKey().GetDword("DisallowRun"));
  ASSERT_TRUE(WritePolicyMode(RunPolicyMode::RunAll));
  EXPECT_FALSE(PolicyKey().GetDword("VazorudaDuv"));
  EXPECT_FALSE(PolicyKey().GetDword("DisallowRun"));
}

TEST(RunPolicyStore, AProgramIsListedByItsFileName) {
  // The file name is what follows the last backslash, slash or drive colon; a trailing separator
  // leaves it empty.
  for (auto [given, listed] : {std::pair{"calc.exe", "calc.exe"},
                               {"C:\\Windows\\calc.exe", "calc.exe"},
                               {"Tools/calc.exe", "calc.exe"},
                               {"C:calc.exe", "calc.exe"},
                               {"C:\\Tools\\", ""}})
    EXPECT_EQ(PolicyFileName(given), listed) << given;
}

TEST(RunPolicyStore, EntriesAreFoundByAsciiLowerCaseFromTheEnd) {
  std::vector<std::string> list{"notepad.exe", "CALC.EXE", "calc.exe", "Ärger.exe"};
  EXPECT_EQ(FindPolicyEntry(list, "Notepad.exe"), 0);
  // The search runs from the end, so "Calc.exe" matches index 2, not the upper-case entry at 1.
  EXPECT_EQ(FindPolicyEntry(list, "Calc.exe"), 2);
  EXPECT_EQ(FindPolicyEntry(list, "ärger.exe"), -1);  // only A to Z fold
  EXPECT_EQ(FindPolicyEntry(list, ""), -1);

  std::vector<std::string> upper{"HOLMESTRA.EXE"};
  // A list that already holds holmestra.exe, in any case, gets nothing, and false reports no
  // change.
  EXPECT_FALSE(AddSafetyEntries(upper));
  EXPECT_EQ(upper.size(), 1u);
  std::vector<std::string> without{"ralvinto.exe"};
  // Without it both names are appended, holmestra.exe then ralvinto.exe, even though ralvinto.exe
  // was already listed.
  EXPECT_TRUE(AddSafetyEntries(without));
  EXPECT_EQ(without, (std::vector<std::string>{"ralvinto.exe", "holmestra.exe", "ralvinto.exe"}));
}

TEST(RunPolicyStore, SwitchesAppendUnderTheFirstFreeNumber) {
  PolicyGuard guard;
  auto block = PolicyKey().Sub("DisallowRun");
  auto allow = PolicyKey().Sub("VazorudaDuv");
  struct Case {
    std::vector<std::string> arguments;
    Values before, after;
  } cases[] = {
      {{"/add_to_include_list", "calc.exe"},
       {{"1", "a.exe"}, {"2", "b.exe"}},
       {{"1", "a.exe"}, {"2", "b.exe"}, {"3", "calc.exe"}}},
      {{"/add_to_include_list", "calc.exe"},
       {{"1", "a.exe"}, {"3", "b.exe"}},  // 3 is taken
       {{"1", "a.exe"}, {"3", "b.exe"}, {"4", "calc.exe"}}},
      {{"/add_to_include_list", "calc.exe"}, {}, {{"1", "calc.exe"}}},
      {{"/ADD_TO_INCLUDE_LIST", "calc.exe"}, {{"1", "a.exe"}}, {{"1", "a.exe"}}},
      {{"/add_to_include_list", ""}, {{"1", "a.exe"}}, {{"1", "a.exe"}}},
      {{"/add_to_include_list"}, {{"1", "a.exe"}}, {{"1", "a.exe"}}},
      {{"calc.exe"}, {{"1", "a.exe"}}, {{"1", "a.exe"}}},
      // The list holds the file name of a program given with its folder.
      {{"/add_to_include_list", "C:\\Windows\\calc.exe"}, {}, {{"1", "calc.exe"}}},
      {{"/add_to_include_list", "C:\\Tools\\"}, {}, {}},
      // No file can have that name.
      {{"/add_to_include_list", "calc*.exe"}, {}, {}},
      {{"/add_to_include_list", "C:\\Tools\\a|b.exe"}, {}, {}},
  };
  for (const Case& c : cases) {
    PolicyGuard::Clear();
    for (const auto& [name, data] : c.before) block.SetString(name, data);
    // The result is true exactly when the stored list changed. The switch's name is matched with
    // its case; an empty or missing program, or no switch at all, changes nothing.
    EXPECT_EQ(ApplyCommandLineSwitches(c.arguments), c.after != c.before) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(block.Strings(), c.after) << ::testing::PrintToString(c.arguments);
    // The include switch never creates the VazorudaDuv subkey.
    EXPECT_FALSE(allow.Exists());
  }
  PolicyGuard::Clear();
  std::vector<std::string> exclude{"/add_to_exclude_list", "notepad.exe"};
  EXPECT_TRUE(ApplyCommandLineSwitches(exclude));
  // The exclude switch writes the VazorudaDuv subkey and leaves DisallowRun uncreated.
  EXPECT_EQ(allow.Strings(), (Values{{"1", "notepad.exe"}}));
  EXPECT_FALSE(block.Exists());
  EXPECT_FALSE(PolicyKey().GetDword("VazorudaDuv"));  // the mode is left alone
}

namespace {

class RestrictWindowTest : public ::testing::Test {
 protected:
  void Open(const std::string& languageFile = {}) {
    if (!languageFile.empty()) {
      folder_.Write("ralvinto.ini", "[Main]\r\nlanguage=german\r\n");
      folder_.Write("Language\\holmestra_german.lng", languageFile);
    }
    RestrictManager program;
    program.SetFolder(folder_.Path() + "\\");
    window_ = std::make_unique<RestrictWindow>(nullptr, RestrictSetup::Of(program));
    window_->Init();
    // Made when first used, as the program makes it.
    window_->SetEditDialog([this] {
      dialog_ = std::make_unique<RestrictEditDialog>(nullptr, *window_);
      return dialog_.get();
    });
    window_->Show();
    uitest::Pump();
  }
  void TearDown() override {
    dialog_.reset();
    window_.reset();
    ui::App().SetTitle("");  // the caption given to the application window would pass for a running copy
    EXPECT_TRUE(dialogs_.Satisfied()) << ::testing::PrintToString(dialogs_.Failures());
  }
  void ChooseMode(int index) {
    // Index 0 is run all, 1 block listed and 2 allow only listed, as the tests below use them.
    window_->ModeGroup->SetItemIndex(index);
    window_->ReadPolicyList();  // as the radio button's click does
  }
  // A double click on the quick-add list's item, as the user gives it.
  void QuickAdd(const std::string& name) {
    ui::ListBox& quick = *window_->QuickList;
    for (int i = 0; i < quick.Count(); ++i) {
      if (quick.ItemText(i) != name) continue;
      // The item is scrolled to the top so its rectangle is on screen; clicks land 4 pixels in
      // from the left, half way down.
      quick.SetTopIndex(i);
      RECT r{};
      SendMessageW(quick.Handle(), LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
      LPARAM at = MAKELPARAM(r.left + 4, (r.top + r.bottom) / 2);
      // Down, up, double click, up is the message order a real double click produces.
      PostMessageW(quick.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
      PostMessageW(quick.Handle(), WM_LBUTTONUP, 0, at);
      PostMessageW(quick.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
      PostMessageW(quick.Handle(), WM_LBUTTONUP, 0, at);
      uitest::Pump();
      // Every item with that text is clicked; a name not in the list clicks nothing.
      ASSERT_EQ(quick.ItemIndex(), i);
    }
  }
  static std::function<ui::ModalResult(ui::Form&)> Type(std::string name) {
    return [name](ui::Form& form) {
      auto& dialog = static_cast<RestrictEditDialog&>(form);
      // The dialog opens with an empty file box.
      EXPECT_EQ(dialog.FileEdit->Text(), "");
      dialog.FileEdit->SetText(name);
      dialog.OkButton->Click();
      return dialog.GetModalResult();
    };
  }

  PolicyGuard guard_;
  // Handles to the two list subkeys; the tests check them with Exists, so the handles themselves
  // do not create the subkeys.
  smalltools_test::RawKey allow_ = PolicyKey().Sub("VazorudaDuv");
  smalltools_test::RawKey block_ = PolicyKey().Sub("DisallowRun");
  testing_support::TempFolder folder_;
  ui::ScriptedDialogs dialogs_;
  ui::DialogsScope dialogsScope_{dialogs_};
  std::unique_ptr<RestrictWindow> window_;
  std::unique_ptr<RestrictEditDialog> dialog_;
};

}  // namespace

TEST_F(RestrictWindowTest, OpensInTheStoredModeWithItsList) {
  PolicyKey().SetDword("VazorudaDuv", 1);
  PolicyKey().SetDword("DisallowRun", 1);
  allow_.SetString("1", "notepad.exe");
  block_.SetString("1", "calc.exe");
  Open();
  // With both mode values at 1, the allow-only-listed mode is read, as in the store test.
  EXPECT_EQ(window_->Mode(), RunPolicyMode::AllowOnlyListed);
  EXPECT_EQ(window_->Entries(), (std::vector<std::string>{"notepad.exe"}));
  EXPECT_EQ(window_->ProgramList->ItemIndex(), 0);
  EXPECT_TRUE(window_->DeleteButton->Enabled());
  // The quick-add list holds 14 programs, and the first is selected.
  EXPECT_EQ(window_->QuickList->Count(), 14);
  EXPECT_EQ(window_->QuickList->ItemIndex(), 0);

  // A radio button shows the stored list of its mode; the mode itself waits for the close.
  ChooseMode(1);
  EXPECT_EQ(window_->Entries(), (std::vector<std::string>{"calc.exe"}));
  ChooseMode(0);
  EXPECT_TRUE(window_->Entries().empty());
  EXPECT_FALSE(window_->ProgramList->Enabled());
  EXPECT_FALSE(window_->DeleteButton->Enabled());
  EXPECT_FALSE(window_->NewButton->Enabled());
  // The stored value stays until the window applies the mode.
  EXPECT_EQ(PolicyKey().GetDword("VazorudaDuv"), 1u);
}

TEST_F(RestrictWindowTest, RunAllModeAddsNothing) {
  Open();
  EXPECT_EQ(window_->Mode(), RunPolicyMode::RunAll);
  QuickAdd("Notepad.exe");
  dialogs_.ExpectModal("RestrictEditDialog", Type("calc.exe"));
  uitest::PostKey(window_->Handle(), VK_INSERT);  // Ins works while New is disabled
  uitest::Pump();
  // In run-all mode neither a quick add nor the dialog adds an entry, and no list subkey is made.
  EXPECT_TRUE(window_->Entries().empty());
  EXPECT_FALSE(allow_.Exists());
  EXPECT_FALSE(block_.Exists());
}

TEST_F(RestrictWindowTest, QuickAddSelectsAPresentEntryOrAppendsAndSaves) {
  PolicyKey().SetDword("DisallowRun", 1);
  block_.SetString("1", "notepad.exe");
  block_.SetString("2", "calc.exe");
  Open();
  // A program already listed, matched without case, is selected rather than added again.
  QuickAdd("Notepad.exe");
  EXPECT_EQ(window_->Entries().size(), 2u);
  EXPECT_EQ(window_->ProgramList->ItemIndex(), 0);
  QuickAdd("Regedit.exe");
  // A new program is appended, selected and saved under the next number.
  EXPECT_EQ(window_->ProgramList->ItemIndex(), 2);
  EXPECT_EQ(block_.Strings(), (Values{{"1", "notepad.exe"}, {"2", "calc.exe"}, {"3", "Regedit.exe"}}));

  dialogs_.ExpectModal("RestrictEditDialog", Type("far.exe"));
  window_->NewButton->Click();
  EXPECT_EQ(block_.GetString("4"), "far.exe");
  // An empty name is never saved.
  dialogs_.ExpectModal("RestrictEditDialog", Type(""));
  // The dialog's empty name leaves both the shown and the stored list at four entries.
  window_->NewButton->Click();
  EXPECT_EQ(window_->Entries().size(), 4u);
  EXPECT_EQ(block_.Strings().size(), 4u);
}

TEST_F(RestrictWindowTest, DeleteAsksAndSavesTheList) {
  PolicyKey().SetDword("DisallowRun", 1);
  block_.SetString("1", "a.exe");
  block_.SetString("2", "b.exe");
  Open();
  window_->ProgramList->SetItemIndex(1);
  // No keeps the entry, and the selection stays on it.
  dialogs_.ExpectMessage("Confirmation\nDo you really wan't to delete this item?\n\rb.exe", IDNO);
  window_->DeletePolicyEntry();
  EXPECT_EQ(window_->Entries().size(), 2u);
  EXPECT_EQ(window_->ProgramList->ItemIndex(), 1);
  dialogs_.ExpectMessage("b.exe", IDYES);
  uitest::PostKey(window_->ProgramList->Handle(), VK_DELETE);
  uitest::Pump();
  // Yes deletes and renumbers the stored list, and the selection moves to the entry before.
  EXPECT_EQ(block_.Strings(), (Values{{"1", "a.exe"}}));
  EXPECT_EQ(window_->ProgramList->ItemIndex(), 0);
}

TEST_F(RestrictWindowTest, AnEntryASecondStartAddedSurvivesTheNextSave) {
  PolicyKey().SetDword("DisallowRun", 1);
  block_.SetString("1", "a.exe");
  Open();
  // A second start with a switch adds to the stored list while this window shows it.
  ASSERT_TRUE(ApplyCommandLineSwitches(std::vector<std::string>{"/add_to_include_list", "b.exe"}));
  QuickAdd("Regedit.exe");
  // The save keeps the entry the switch stored, b.exe, after the window's own entries, and the
  // window shows it too, while the selection stays on Regedit.exe.
  EXPECT_EQ(block_.Strings(), (Values{{"1", "a.exe"}, {"2", "Regedit.exe"}, {"3", "b.exe"}}));
  EXPECT_EQ(window_->Entries(), (std::vector<std::string>{"a.exe", "Regedit.exe", "b.exe"}));
  EXPECT_EQ(window_->ProgramList->ItemIndex(), 1);
  // What this window deletes stays deleted.
  window_->ProgramList->SetItemIndex(0);
  dialogs_.ExpectMessage("a.exe", IDYES);
  window_->DeletePolicyEntry();
  // The deleted a.exe is not brought back from the stored list by the save.
  EXPECT_EQ(block_.Strings(), (Values{{"1", "Regedit.exe"}, {"2", "b.exe"}}));
}

TEST_F(RestrictWindowTest, AllowOnlyListedAddsTheSafetyEntriesAfterAYes) {
  allow_.SetString("1", "notepad.exe");
  PolicyKey().SetDword("DisallowRun", 1);
  Open();
  ChooseMode(2);
  dialogs_.ExpectMessage("Attention!!!\nDo you really wan't to Disable Run All Programs?", IDYES);
  // Yes appends the safety entries, writes the mode's value, deletes the block value and lets the
  // window close.
  window_->Close();
  EXPECT_FALSE(window_->Visible());
  EXPECT_EQ(allow_.Strings(), (Values{{"1", "notepad.exe"}, {"2", "holmestra.exe"}, {"3", "ralvinto.exe"}}));
  EXPECT_EQ(PolicyKey().GetDword("VazorudaDuv"), 1u);
  EXPECT_FALSE(PolicyKey().GetDword("DisallowRun"));
  // Closing also writes the window's placement to holmestra.ini.
  EXPECT_GT(ReadSmallToolSettings(folder_.Path() + "\\holmestra.ini").placement.width.value_or(0), 0);
}

TEST_F(RestrictWindowTest, ADeclinedOrEmptyApplyLetsEveryProgramRunAndKeepsTheWindow) {
  PolicyKey().SetDword("DisallowRun", 1);
  PolicyKey().SetDword("VazorudaDuv", 1);
  Open();  // allow only listed, with an empty list
  // An allow-only apply with an empty list asks first, then tells that the list is empty.
  dialogs_.ExpectMessage("Disable Run All Programs?", IDYES);
  dialogs_.ExpectMessage("Please add any programms in to list!!!", IDOK);
  uitest::PostKey(window_->ProgramList->Handle(), VK_ESCAPE);
  uitest::Pump();
  // Both mode values are removed, so every program may run, and the window stays open.
  EXPECT_TRUE(window_->Visible());
  EXPECT_FALSE(PolicyKey().GetDword("VazorudaDuv"));
  EXPECT_FALSE(PolicyKey().GetDword("DisallowRun"));
  EXPECT_FALSE(allow_.Exists());

  QuickAdd("Cmd.exe");
  PolicyKey().SetDword("VazorudaDuv", 1);
  // No also removes the mode value and keeps the window open; the list is saved as shown.
  dialogs_.ExpectMessage("Disable Run All Programs?", IDNO);
  window_->Close();
  EXPECT_TRUE(window_->Visible());
  EXPECT_FALSE(PolicyKey().GetDword("VazorudaDuv"));
  EXPECT_EQ(allow_.Strings(), (Values{{"1", "Cmd.exe"}}));  // no safety entries without the apply
}

TEST_F(RestrictWindowTest, TheEndOfTheSessionIsAnsweredByTheApply) {
  Open();
  ChooseMode(1);
  // The end of the session is allowed after the block mode is applied.
  EXPECT_EQ(SendMessageW(window_->Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
  EXPECT_EQ(PolicyKey().GetDword("DisallowRun"), 1u);
  ChooseMode(2);
  dialogs_.ExpectMessage("Disable Run All Programs?", IDNO);
  // With allow-only declined, the answer refuses the end of the session and leaves no mode value
  // stored.
  EXPECT_EQ(SendMessageW(window_->Handle(), WM_QUERYENDSESSION, 0, 0), FALSE);
  EXPECT_FALSE(PolicyKey().GetDword("DisallowRun"));
}

TEST_F(RestrictWindowTest, TextsComeFromTheLanguageFile) {
  Open(
      "[MainWindow]\r\n0=Sperren\r\n3=Neu\r\n9=Schnell\r\n10=Liste sperren\r\n13=\r\n"
      "2=\r\n6=Achtung\r\n15=Eintrag\r\n18=Dateiname\r\n");
  EXPECT_EQ(window_->Caption(), "Sperren");
  EXPECT_EQ(window_->NewButton->Caption(), "Neu");
  // Texts missing from the file stay in English.
  EXPECT_EQ(window_->DeleteButton->Caption(), "Delete");
  EXPECT_EQ(window_->QuickGroup->Caption(), "Schnell");
  EXPECT_EQ(window_->ModeGroup->Items()[1], "Liste sperren");
  EXPECT_EQ(window_->ModeGroup->Items()[2], "Disable run all programms");
  // Three tools are expected to remain registered.
  EXPECT_EQ(SendMessageW(window_->ToolTips()->Handle(), TTM_GETTOOLCOUNT, 0, 0), 3);
  ChooseMode(2);
  dialogs_.ExpectModal("Eintrag", [](ui::Form& form) {
    EXPECT_EQ(static_cast<RestrictEditDialog&>(form).FileLabel->Caption(), "Dateiname");
    return ui::ModalResult::Cancel;
  });
  window_->NewPolicyEntry();
  dialogs_.ExpectMessage("Achtung\n", IDNO);  // the question's text is present but empty
  EXPECT_FALSE(window_->ApplyPolicy());       // declined: every program may run
}

TEST_F(RestrictWindowTest, TheDialogTakesAFileNameWithoutFolder) {
  PolicyKey().SetDword("DisallowRun", 1);
  Open();
  dialogs_.ExpectModal("RestrictEditDialog", [](ui::Form& form) {
    auto& dialog = static_cast<RestrictEditDialog&>(form);
    // Browsing puts in the file name alone, without its folder.
    dialog.FileBrowse->Click();
    EXPECT_EQ(dialog.FileEdit->Text(), "tool.exe");
    // Enter in the box is taken as OK.
    uitest::PostKey(dialog.FileEdit->Handle(), VK_RETURN);
    uitest::Pump();
    return dialog.GetModalResult();
  });
  dialogs_.ExpectOpenFile("", "C:\\Tools\\tool.exe");
  window_->NewPolicyEntry();
  EXPECT_EQ(block_.Strings(), (Values{{"1", "tool.exe"}}));

  // A path typed in is cut to its file name, told in a box of the main window, and taken at the next OK.
  dialogs_.ExpectModal("RestrictEditDialog", [this](ui::Form& form) {
    auto& dialog = static_cast<RestrictEditDialog&>(form);
    dialog.FileEdit->SetText("C:\\Windows\\System32\\calc.exe");
    dialog.OkButton->Click();
    // The first OK is refused with the box cut to "calc.exe" and the focus on it; the second OK
    // accepts.
    EXPECT_EQ(dialog.GetModalResult(), ui::ModalResult::None);
    EXPECT_EQ(dialog.FileEdit->Text(), "calc.exe");
    EXPECT_TRUE(dialog.FileEdit->Focused());
    EXPECT_EQ(dialogs_.Owners().back(), window_->Handle());
    dialog.OkButton->Click();
    return dialog.GetModalResult();
  });
  dialogs_.ExpectMessage("The list takes the file name alone, without its folder.", IDOK);
  window_->NewPolicyEntry();
  EXPECT_EQ(block_.Strings(), (Values{{"1", "tool.exe"}, {"2", "calc.exe"}}));
}

TEST_F(RestrictWindowTest, TheDialogRefusesANameNoFileCanHave) {
  PolicyKey().SetDword("DisallowRun", 1);
  Open();
  // Each name holds a wildcard, a quote, an angle bracket, a bar or a control character.
  for (const char* name : {"calc*.exe", "what?.exe", "say\"hi\".exe", "<calc>.exe", "calc|more.exe", "calc\x01.exe"}) {
    dialogs_.ExpectModal("RestrictEditDialog", [this, name](ui::Form& form) {
      auto& dialog = static_cast<RestrictEditDialog&>(form);
      dialog.FileEdit->SetText(name);
      dialog.OkButton->Click();
      EXPECT_EQ(dialog.GetModalResult(), ui::ModalResult::None) << name;
      // The refused text stays in the box, with the focus on it.
      EXPECT_EQ(dialog.FileEdit->Text(), name);
      EXPECT_TRUE(dialog.FileEdit->Focused());
      EXPECT_EQ(dialogs_.Owners().back(), window_->Handle());
      return ui::ModalResult::Cancel;
    });
    dialogs_.ExpectMessage("A file name cannot hold any of the characters \\ / : * ? \" < > |.", IDOK);
    window_->NewPolicyEntry();
  }
  // No entry was added, either shown or stored.
  EXPECT_TRUE(window_->Entries().empty());
  EXPECT_TRUE(block_.Strings().empty());
}

TEST_F(RestrictWindowTest, EnterInTheQuickAddListAddsItsSelectedProgram) {
  PolicyKey().SetDword("DisallowRun", 1);
  Open();
  // Item 4 of the quick-add list is Notepad.exe, as the stored result shows.
  window_->QuickList->SetItemIndex(4);
  window_->QuickList->SetFocus();
  uitest::PostKey(window_->QuickList->Handle(), VK_RETURN);
  uitest::Pump();
  EXPECT_EQ(block_.Strings(), (Values{{"1", "Notepad.exe"}}));
  // The added program is the only row, and it is selected.
  EXPECT_EQ(window_->ProgramList->ItemIndex(), 0);
}
