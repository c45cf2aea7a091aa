// The Properties dialog: adding and editing entries, its refusals and the restore of an edited entry.
#include <gtest/gtest.h>
#include <windows.h>

#include "sys/files.h"
#include "window_fixture.h"

using namespace autorun;
using autorun_testing::AutorunWindowTest;
using autorun_testing::Folders;

namespace {

// Plays the user: fills the dialog, presses Save and returns what the dialog ended with.
std::function<ui::ModalResult(ui::Form&)> Fill(std::string name, std::string command, int placement, bool enabled,
                                               bool* stayedOpen = nullptr) {
  // The returned handler runs while the dialog is modal and always hands back Cancel; whether Save
  // actually closed the dialog is read from GetModalResult just before, so a refused save leaves
  // None and sets stayedOpen to true.
  return [=](ui::Form& form) {
    auto& d = static_cast<TForm2&>(form);
    // The name box is filled only while it is visible, so a placement that hides it simply gets no
    // name.
    if (d.Edit2->Visible()) d.Edit2->SetText(name);
    d.Edit8->SetText(command);
    d.ComboBox1->SetItemIndex(placement);
    // The change handler is called directly after setting the index, so the dialog reacts to the
    // placement before the enabled box and Save are used.
    d.ComboBox1Change();
    d.CheckBox1->SetChecked(enabled);
    d.Button1Click();
    // stayedOpen is optional; a null pointer skips the check.
    if (stayedOpen) *stayedOpen = d.GetModalResult() == ui::ModalResult::None;
    return ui::ModalResult::Cancel;
  };
}

// Going by the test's own notes, place 6 preselects item 2 and place 8 preselects item 4; the
// first dialog is cancelled unsaved and the second saves with nothing changed.
TEST_F(AutorunWindowTest, EditingAnEntryPreselectsItsPlacementAndSavesItBack) {
  std::string name = ValueName(8, "edit");
  WriteValue(8, name, REG_SZ, "c:\\zarnik\\edit.exe");
  std::string disabled = ValueName(6, "edit_off");
  WriteValue(6, disabled, REG_SZ, "c:\\zarnik\\off.exe");
  Start();
  TForm1& f = Form();
  Select(Row(disabled));
  dialogs.ExpectModal("Properties", [](ui::Form& form) {
    auto& d = static_cast<TForm2&>(form);
    EXPECT_EQ(d.ComboBox1->ItemIndex(), 2);  // All users RunOnce
    EXPECT_FALSE(d.CheckBox1->Checked());
    EXPECT_FALSE(d.bsSkinSpeedButton1->Visible());
    return ui::ModalResult::Cancel;
  });
  f.Edit->Execute();

  Select(Row(name));
  dialogs.ExpectModal("Properties", [](ui::Form& form) {
    auto& d = static_cast<TForm2&>(form);
    EXPECT_EQ(d.ComboBox1->ItemIndex(), 4);  // Current user Run
    EXPECT_TRUE(d.CheckBox1->Checked());
    // Saving an unchanged entry must write back the same command and leave the edited row
    // selected.
    d.Button1Click();
    return ui::ModalResult::Cancel;
  });
  f.Edit->Execute();
  ASSERT_TRUE(ReadValue(8, name).has_value());
  EXPECT_EQ(sys::RegistryDataText(ReadValue(8, name)->data), "c:\\zarnik\\edit.exe");
  EXPECT_EQ(f.ListView2->ItemText(f.ListView2->ItemIndex()), name);
}

// Item 8 creates a shortcut in the user Startup folder; the typed name gets ".lnk" appended in
// both the selected row and the dialog's name box.
TEST_F(AutorunWindowTest, AddingAStartupEntryMakesAShortcutAndSelectsIt) {
  std::string link = StartupFile(kUserStartupPlace, "zarnik_tool.lnk");
  Start();
  dialogs.ExpectModal("Properties", Fill("zarnik_tool", "c:\\tools\\tool.exe", 8, true));
  Form().Add->Execute();
  EXPECT_TRUE(sys::FileExists(link));
  int row = Form().ListView2->ItemIndex();
  ASSERT_GE(row, 0);
  EXPECT_EQ(Form().ListView2->ItemText(row), "zarnik_tool.lnk");
  EXPECT_EQ(Dialog().Edit2->Text(), "zarnik_tool.lnk");
}

// Each refusal shows its message, and the dialog stays open for correction: an empty name, an
// empty command, and a command containing a space under item 11.
TEST_F(AutorunWindowTest, RefusedInputKeepsTheDialogOpen) {
  Start();
  bool open = false;
  dialogs.ExpectModal("Properties", Fill("", "c:\\a.exe", 4, true, &open));
  dialogs.ExpectMessage("Can't create, please enter the name!", IDOK);
  Form().Add->Execute();
  EXPECT_TRUE(open);
  // After the empty-name refusal, the name box takes the focus.
  EXPECT_EQ(Dialog().ActiveControl(), Dialog().Edit2);

  dialogs.ExpectModal("Properties", Fill("x", "", 4, true, &open));
  dialogs.ExpectMessage("Can't create, please enter the command!", IDOK);
  Form().Add->Execute();
  EXPECT_TRUE(open);

  dialogs.ExpectModal("Properties", Fill("", "c:\\program files\\a.exe", 11, true, &open));
  dialogs.ExpectMessage("command line must not contain space", IDOK);
  Form().Add->Execute();
  EXPECT_TRUE(open);
  // In "c:\\program files\\a.exe" the first space is character 10 (c,:,\\,p,r,o,g,r,a,m come
  // first), so the selection marks exactly that one character.
  EXPECT_EQ(Dialog().Edit8->SelStart(), 10);
  EXPECT_EQ(Dialog().Edit8->SelLength(), 1);
}

// Item 11 writes to the Run key of win.ini's windows section, where an empty name is accepted; the
// row's caption is "Win.ini - " followed by the command.
TEST_F(AutorunWindowTest, AWinIniEntryNeedsNoName) {
  Start();
  dialogs.ExpectModal("Properties", Fill("", "c:\\zarnik_w.exe", 11, true));
  Form().Add->Execute();
  EXPECT_NE(winIni_.ReadString("windows", "Run", "").find("c:\\zarnik_w.exe"), std::string::npos);
  int row = Form().ListView2->ItemIndex();
  ASSERT_GE(row, 0);
  EXPECT_EQ(Form().ListView2->ItemText(row), "Win.ini - c:\\zarnik_w.exe");
}

// A name containing a colon cannot be written, so the edit fails; the old value keeps its data and
// the dialog stays open still showing the rejected name.
TEST_F(AutorunWindowTest, AnEditThatCannotBeWrittenPutsTheOldEntryBack) {
  std::string name = ValueName(8, "restore");
  WriteValue(8, name, REG_SZ, "c:\\zarnik\\keep.exe");
  Start();
  Select(Row(name));
  bool open = false;
  dialogs.ExpectModal("Properties", Fill("bad:name", "c:\\zarnik\\keep.exe", 8, true, &open));
  dialogs.ExpectMessage("Wrong file name!\n\rbad:name", IDOK);
  Form().Edit->Execute();
  EXPECT_TRUE(open);
  ASSERT_TRUE(ReadValue(8, name).has_value());
  EXPECT_EQ(sys::RegistryDataText(ReadValue(8, name)->data), "c:\\zarnik\\keep.exe");
  EXPECT_EQ(Dialog().Edit2->Text(), "bad:name");
}

}  // namespace

namespace {

// Enter in the command box saves and writes the value; Escape closes the dialog without writing
// the "_x" name.
TEST_F(AutorunWindowTest, EnterInTheDialogSavesAndEscapeCancels) {
  std::string name = ValueName(8, "enter");
  Start();
  dialogs.ExpectModal("Properties", [&](ui::Form& form) {
    auto& d = static_cast<TForm2&>(form);
    d.ComboBox1->SetItemIndex(4);
    d.ComboBox1Change();
    d.Edit2->SetText(name);
    d.Edit8->SetText("c:\\zarnik\\enter.exe");
    d.Edit8->SetFocus();
    uitest::PostKey(d.Edit8->Handle(), VK_RETURN);
    // Posted keys reach the dialog only while messages are pumped; this waits up to 3000 ms for a
    // modal result, and the ASSERT that follows confirms the save.
    uitest::PumpUntil([&] { return d.GetModalResult() != ui::ModalResult::None; }, 3000);
    return ui::ModalResult::Cancel;
  });
  Form().Add->Execute();
  ASSERT_TRUE(ReadValue(8, name).has_value());

  dialogs.ExpectModal("Properties", [&](ui::Form& form) {
    auto& d = static_cast<TForm2&>(form);
    d.Edit2->SetText(name + "_x");
    d.Edit8->SetText("c:\\zarnik\\escape.exe");
    d.Edit2->SetFocus();
    uitest::PostKey(d.Edit2->Handle(), VK_ESCAPE);
    EXPECT_TRUE(uitest::PumpUntil([&] { return d.GetModalResult() != ui::ModalResult::None; }, 3000));
    return ui::ModalResult::Cancel;
  });
  Form().Add->Execute();
  EXPECT_FALSE(ReadValue(8, name + "_x").has_value());
}

}  // namespace

namespace {

// The command box shows lower case; what is stored is the command as it was or as the user typed it.
TEST_F(AutorunWindowTest, TheCommandIsStoredAsTypedThoughTheBoxShowsItInLowerCase) {
  // The command is stored with mixed case as REG_EXPAND_SZ; the first pass checks that an
  // unchanged save keeps the original type and bytes exactly.
  std::string name = ValueName(8, "typed");
  WriteValue(8, name, REG_EXPAND_SZ, "%SystemRoot%\\Zarnik\\Edit.EXE /Min");
  std::optional<sys::RegistryValue> original = ReadValue(8, name);
  Start();
  Select(Row(name));
  dialogs.ExpectModal("Properties", [](ui::Form& form) {
    auto& d = static_cast<TForm2&>(form);
    EXPECT_EQ(d.Edit8->Text(), "%systemroot%\\zarnik\\edit.exe /min");
    EXPECT_EQ(d.Edit8->TypedText(), "%SystemRoot%\\Zarnik\\Edit.EXE /Min");
    d.Button1Click();
    return ui::ModalResult::Cancel;
  });
  Form().Edit->Execute();
  EXPECT_EQ(ReadValue(8, name)->type, original->type);
  EXPECT_EQ(ReadValue(8, name)->data, original->data);

  Select(Row(name));
  dialogs.ExpectModal("Properties", [](ui::Form& form) {
    auto& d = static_cast<TForm2&>(form);
    d.Edit8->SetFocus();
    // Lower-casing this ASCII text does not change its length, so the offset of " /min" in the
    // shown text also matches the typed text; five characters are then replaced.
    d.Edit8->SetSelStart(static_cast<int>(d.Edit8->Text().find(" /min")));
    d.Edit8->SetSelLength(5);
    uitest::PostText(d.Edit8->Handle(), L" /Max");
    uitest::Pump();
    EXPECT_EQ(d.Edit8->Text(), "%systemroot%\\zarnik\\edit.exe /max");
    d.Button1Click();
    return ui::ModalResult::Cancel;
  });
  Form().Edit->Execute();
  // Only the typed part changes case: the rest keeps its stored case, and the value stays
  // REG_EXPAND_SZ.
  EXPECT_EQ(ReadValue(8, name)->type, static_cast<DWORD>(REG_EXPAND_SZ));
  EXPECT_EQ(sys::RegistryDataText(ReadValue(8, name)->data), "%SystemRoot%\\Zarnik\\Edit.EXE /Max");
}

}  // namespace
