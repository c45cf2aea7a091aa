/*
 * Tests the dialog layer in two ways: with a ScriptedDialogs installed through DialogsScope, and
 * with the real system dialogs. The scripted tests queue expectations, then ask questions through
 * ui:: helpers and CurrentDialogs(). A question that matches the next expectation gets that
 * expectation's answer. Any other question is recorded as a failure and gets a non-committal
 * answer. The system tests remove the script with SetDialogs(nullptr), then drive a real dialog
 * from a timer, or check how filter text is converted.
 */
#include "ui/dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "support/scripted_dialogs.h"
#include "support/pump.h"

namespace {

using uitest::Pump;

// OkButton closes a modal show with Ok, and shown counts each OnShow.
class TOSForm : public ui::Form {
 public:
  TOSForm() : Form(nullptr, "TOSForm") {
    SetCaption("Zarnik Tweaker Professional");
    OkButton.SetModalResult(ui::ModalResult::Ok);
    OnShow = [this] { ++shown; };
  }
  int shown = 0;
  ui::Edit Edit1{this, "Edit1"};
  ui::Button OkButton{this, "OkButton"};
};

}  // namespace

TEST(ScriptedDialogs, AnswersInOrderAndRecordsWhatNobodyExpected) {
  ui::ScriptedDialogs dialogs;
  ui::DialogsScope scope(dialogs);
  // The expectations are used in order. The first question is longer than its expected text, so
  // matching does not require the whole text.
  dialogs.ExpectMessage("Do You really want to clear", IDYES)
      .ExpectInput("Search text", "regedit")
      .ExpectSaveFile("*.reg|*.reg", "C:\\out.reg", 2)
      .ExpectFolder("Choose folder", "C:\\Temp");

  EXPECT_TRUE(ui::AskYesNo("Do You really want to clear \n\r History ?"));
  EXPECT_EQ(ui::InputBox("Search", "Search text", "old"), "regedit");
  ui::FileDialogOptions save;
  save.filter = "*.reg|*.reg|*.*|*.*";
  EXPECT_TRUE(ui::CurrentDialogs().SaveFile(save));
  EXPECT_EQ(save.fileName, "C:\\out.reg");
  EXPECT_EQ(save.filterIndex, 2);
  EXPECT_EQ(ui::CurrentDialogs().BrowseForFolder("Choose folder", 0x14, 0), "C:\\Temp");
  EXPECT_TRUE(dialogs.Satisfied());

  // Questions nobody waits for get the answer that commits to nothing.
  EXPECT_FALSE(ui::AskYesNo("Delete everything?"));
  EXPECT_FALSE(ui::AskOkCancel("Apply?"));
  EXPECT_EQ(ui::InputBox("Name", "Name:", "kept"), "kept");
  ui::Color color = ui::clRed;
  EXPECT_FALSE(ui::CurrentDialogs().ColorDialog(color));
  TOSForm form;
  // An unexpected modal form is never shown, so shown stays 0 and the result is Cancel.
  EXPECT_EQ(form.ShowModal(), ui::ModalResult::Cancel);
  EXPECT_EQ(form.shown, 0);
  // The five unexpected questions are the yes/no, ok/cancel, input, colour and modal form above.
  EXPECT_EQ(dialogs.Failures().size(), 5u);
  EXPECT_FALSE(dialogs.Satisfied());

  // An expectation whose text the question lacks is a failure too, and stays for the next question.
  ui::ScriptedDialogs strict;
  ui::DialogsScope strictScope(strict);
  strict.ExpectMessage("Choose your system!", IDOK);
  ui::ShowMessage("Something else");
  // The wrong question counts as a failure without using up the expectation.
  EXPECT_EQ(strict.Failures().size(), 1u);
  EXPECT_EQ(strict.Pending(), 1u);
  ui::ShowMessage("Choose your system!");
  EXPECT_EQ(strict.Pending(), 0u);
}

TEST(ScriptedDialogs, AModalFormIsShownAndPlayedByTheScript) {
  ui::ScriptedDialogs dialogs;
  ui::DialogsScope scope(dialogs);
  TOSForm form;
  dialogs.ExpectModal("TOSForm", [](ui::Form& shown) {
    EXPECT_TRUE(IsWindowVisible(shown.Handle()));
    shown.Find<ui::Edit>("Edit1")->SetText("XP");
    SendMessageW(shown.Find<ui::Button>("OkButton")->Handle(), BM_CLICK, 0, 0);
    return ui::ModalResult::None;  // the click decides
  });
  // The script runs while the form is visible. The OK click supplies the result.
  EXPECT_EQ(form.ShowModal(), ui::ModalResult::Ok);
  EXPECT_EQ(form.shown, 1);
  EXPECT_EQ(form.Edit1.Text(), "XP");
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  EXPECT_TRUE(dialogs.Satisfied());
}

TEST(ScriptedDialogs, AQuestionIsOwnedByTheActiveWindowUnlessAScopeNamesAnother) {
  ui::ScriptedDialogs dialogs;
  ui::DialogsScope scope(dialogs);
  TOSForm main, dialog;
  // Each ShowMessage below uses one of these three expectations.
  dialogs.ExpectMessage("", IDOK).ExpectMessage("", IDOK).ExpectMessage("", IDOK);
  dialog.Show();
  Pump();
  ui::ShowMessage("asked from the dialog");
  {
    // Inside this block, questions are owned by the main form instead of the active dialog.
    ui::DialogOwnerScope owner(main.Handle());
    ui::ShowMessage("asked for the main window");
  }
  ui::ShowMessage("the dialog's again");
  EXPECT_EQ(dialogs.Owners(), (std::vector<HWND>{dialog.Handle(), main.Handle(), dialog.Handle()}));
  EXPECT_TRUE(dialogs.Satisfied());
}

TEST(SystemDialogs, InputBoxTakesWhatTheUserTypes) {
  // With no script installed, the real input box appears, and ShowModal-style waiting blocks here.
  ui::SetDialogs(nullptr);
  // The user types into the box once it is up, then presses Enter.
  UINT_PTR typing = 0;
  // The timer polls every 20 ms until a window has focus. It stops itself first, so the typing
  // happens only once.
  typing = ui::App().StartTimer(20, [&] {
    HWND focus = GetFocus();
    if (!focus) return;
    ui::App().StopTimer(typing);
    // Selecting everything makes the typed text replace "old".
    SendMessageW(focus, EM_SETSEL, 0, -1);
    uitest::PostText(focus, L"new name");
    uitest::PostKey(focus, VK_RETURN);
  });
  std::string value = "old";
  EXPECT_TRUE(ui::CurrentDialogs().InputQuery("Rename", "Name:", value));
  EXPECT_EQ(value, "new name");
  Pump();
}

TEST(SystemDialogs, FiltersBecomeNulSeparatedPairs) {
  // The explicit length of 20 keeps the embedded NULs: 5 + 6 + 4 + 4 characters for the four
  // strings with their NULs, plus the final NUL.
  EXPECT_EQ(ui::FilterToDialogFormat("Text|*.txt|All|*.*"), std::wstring(L"Text\0*.txt\0All\0*.*\0\0", 20));
  EXPECT_EQ(ui::FilterToDialogFormat(""), L"");
}
