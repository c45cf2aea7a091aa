/*
 * Sets or removes the start-up lock password. OK accepts the change only when the two masked
 * entries are equal. It then stores their hash in program.lockPassword, while "Remove password"
 * empties the lock. Each of the three buttons clears both entries, and hiding the form clears them
 * again.
 */
#include "tweakmanager/windows/passform.h"

#include "tweakmanager/model/password.h"
#include "tweakmanager/program.h"
#include "ui/dialogs.h"

namespace tweakmanager {

TForm7::TForm7(ui::Component* owner, TweakManager& tweakManager) : ui::Form(owner, "Form7"), program(tweakManager) {
  SetCaption(kDesignCaption);
  SetBorderStyle(ui::BorderStyle::Single);
  SetBorderIcons(true, false, false);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetClientSize(330, 130);
  Label1 = new ui::Label(this, this, "Label1");
  Label1->SetCaption("New password");
  Label1->SetBounds(12, 16, 120, 16);
  Edit2 = new ui::Edit(this, this, "Edit2");
  Edit2->SetBounds(140, 12, 178, 21);
  Edit2->SetPasswordChar(L'*');
  // An entry holds at most 255 characters, the same limit as the password prompts.
  Edit2->SetMaxLength(255);
  Label2 = new ui::Label(this, this, "Label2");
  Label2->SetCaption("Confirm password");
  Label2->SetBounds(12, 48, 120, 16);
  Edit3 = new ui::Edit(this, this, "Edit3");
  Edit3->SetBounds(140, 44, 178, 21);
  Edit3->SetPasswordChar(L'*');
  Edit3->SetMaxLength(255);
  Button1 = new ui::Button(this, this, "Button1");
  Button1->SetCaption("Ok");
  Button1->SetBounds(12, 88, 86, 28);
  Button1->SetDefault(true);
  Button1->OnClick = [this] { Button1Click(); };
  Button2 = new ui::Button(this, this, "Button2");
  Button2->SetCaption("Cancel");
  Button2->SetBounds(106, 88, 86, 28);
  Button2->SetCancel(true);
  Button2->OnClick = [this] {
    ClearEdits();
    SetModalResult(ui::ModalResult::Cancel);
  };
  Button3 = new ui::Button(this, this, "Button3");
  Button3->SetCaption("Remove password");
  Button3->SetBounds(200, 88, 118, 28);
  Button3->OnClick = [this] { Button3Click(); };
  // Clears the entries however the form goes away, including its close box, which bypasses the
  // buttons.
  OnHide = [this] { ClearEdits(); };
}

void TForm7::ClearEdits() {
  Edit2->SetText({});
  Edit3->SetText({});
}

void TForm7::Button1Click() {
  // On a mismatch the form stays open with both entries kept. Focus moves to the confirmation
  // field only when it can take focus, and message 23 explains.
  if (Edit2->Text() != Edit3->Text()) {
    if (Edit3->CanFocus()) Edit3->SetFocus();
    ui::ShowMessage(program.Message(23));
    return;
  }
  // The language's message table is passed to HashPassword, as PasswordMatches also receives it,
  // so the start-up check hashes with the same input.
  program.lockPassword = HashPassword(Edit2->Text(), program.Language().Messages());
  ClearEdits();
  SetModalResult(ui::ModalResult::Ok);
}

void TForm7::Button3Click() {
  program.lockPassword.clear();
  ClearEdits();
  SetModalResult(ui::ModalResult::Ok);
}

}  // namespace tweakmanager
