// The start-up password's prompts: the lock at start-up and the settings dialog's change of it.
#include "tweakmanager/windows/password_prompt.h"

#include <windows.h>

#include "sys/win32_error.h"
#include "tweakmanager/model/password.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/report.h"
#include "tweakmanager/windows/passform.h"
#include "ui/button.h"
#include "ui/dialogs.h"
#include "ui/edit.h"
#include "ui/form.h"

namespace tweakmanager {
namespace {

// Zeroes the characters before clearing, so the typed password does not linger in the string's
// buffer. SecureZeroMemory is not removed by the optimizer.
void Wipe(std::string& text) {
  SecureZeroMemory(text.data(), text.size());
  text.clear();
}

}  // namespace

void LoadPassword(TweakManager& program) { program.lockPassword = ReadStoredPassword(); }

void SavePassword(TweakManager& program) {
  std::string& stored = program.lockPassword;
  // The scrambled form of an earlier version becomes a hash of the same password.
  if (!stored.empty() && !IsPasswordHash(stored))
    stored = HashPassword(UnscramblePassword(stored), program.Language().Messages());
  // GetLastError is read right after the failed write. The report names the key under
  // HKEY_CURRENT_USER on a new line.
  if (!WriteStoredPassword(stored))
    ReportFailure(program, 74,
                  std::string("\nHKEY_CURRENT_USER") + kPasswordKey + ": " + sys::ErrorText(GetLastError()));
}

// Builds a fresh modal form on the stack for each call, with its controls created under that form.
// The text passed in is shown selected, so typing replaces it. On Ok the entry is copied out, and
// the edit is emptied either way.
bool AskPassword(const std::string& prompt, std::string& text) {
  ui::Form form(nullptr, "PasswordDialog");
  form.SetCaption(prompt);
  form.SetBorderStyle(ui::BorderStyle::Dialog);
  form.SetClientSize(240, 100);
  form.SetPosition(ui::FormPosition::ScreenCenter);
  form.SetFont(ui::Font{.name = "Arial", .size = 8});
  auto* edit = new ui::Edit(&form, &form, "Edit1");
  edit->SetBounds(15, 15, 210, 21);
  edit->SetMaxLength(255);
  edit->SetPasswordChar(L'*');
  edit->SetText(text);
  edit->SelectAll();
  auto* ok = new ui::Button(&form, &form, "Ok");
  ok->SetCaption("Ok");
  ok->SetBounds(15, 55, 100, 30);
  ok->SetDefault(true);
  ok->SetModalResult(ui::ModalResult::Ok);
  auto* cancel = new ui::Button(&form, &form, "Cancel");
  cancel->SetCaption("Cancel");
  cancel->SetBounds(125, 55, 100, 30);
  cancel->SetCancel(true);
  cancel->SetModalResult(ui::ModalResult::Cancel);
  // Enter presses the default Ok button and Esc presses Cancel. Each button's modal result ends
  // ShowModal.
  bool accepted = ui::CurrentDialogs().ShowModal(form) == ui::ModalResult::Ok;
  if (accepted) text = edit->Text();
  edit->SetText({});
  return accepted;
}

// With no lock the program starts without asking. A wrong entry asks Yes/No with message 22, and
// Yes prompts again with the last entry preselected. Every way out wipes the entry.
bool CheckStartupPassword(const TweakManager& program) {
  const std::string& stored = program.lockPassword;
  if (stored.empty()) return true;
  std::string entry;
  for (;;) {
    if (!AskPassword(program.Message(21), entry)) {
      Wipe(entry);
      return false;
    }
    if (PasswordMatches(stored, entry, program.Language().Messages())) {
      Wipe(entry);
      return true;
    }
    if (ui::CurrentDialogs().MessageDialog(program.Message(22), "", MB_YESNO | MB_ICONQUESTION) != IDYES) {
      Wipe(entry);
      return false;
    }
  }
}

// The old password is asked only while a lock exists, so with none the form opens at once. A wrong
// entry shows message 22 and asks again. Cancel returns without opening the form.
void ChangePasswordClick(TweakManager& program) {
  std::string entry;
  while (!program.lockPassword.empty()) {
    if (!AskPassword(program.Message(24), entry)) {
      Wipe(entry);
      return;
    }
    if (PasswordMatches(program.lockPassword, entry, program.Language().Messages())) break;
    ui::ShowMessage(program.Message(22));
  }
  Wipe(entry);
  // Runs only after a correct old password or when no lock is set, because every other path
  // returns earlier.
  ui::CurrentDialogs().ShowModal(*program.forms.Form7);
}

}  // namespace tweakmanager
