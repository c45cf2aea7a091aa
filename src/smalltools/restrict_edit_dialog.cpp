/*
 * Builds the dialog in which the user types or picks a program's file name, and checks the name
 * when OK is pressed. The constructor lays out the label, the edit box, the browse button, OK and
 * Cancel, and hands SavePolicyEntry and CancelEdit to SetDialogKeys as the accept and cancel
 * actions. The texts and both refusal notices come from the main window it was given. After
 * ShowModal returns Ok, the main window reads FileEdit itself; this dialog never touches the list.
 */
#include "smalltools/restrict_edit_dialog.h"

#include "smalltools/restrict_window.h"
#include "smalltools/run_policy.h"
#include "sys/files.h"
#include "ui/dialogs.h"

namespace smalltools {

RestrictEditDialog::RestrictEditDialog(ui::Component* owner, RestrictWindow& main)
    : ui::Form(owner, "RestrictEditDialog"), main_(main) {
  SetCaption("Edit detals");
  SetBorderStyle(ui::BorderStyle::Dialog);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetClientSize(300, 100);

  FileLabel = ui::Make<ui::Label>(
      this, this, {.name = "FileLabel", .caption = "Enter the file name not path", .bounds = {8, 8, 284, 15}});
  FileEdit = ui::Make<ui::Edit>(this, this, {.name = "FileEdit", .bounds = {8, 26, 250, 21}});
  FileBrowse = ui::Make<ToolButton>(
      this, this,
      {.name = "FileBrowse", .caption = "..", .bounds = {262, 25, 30, 23}, .onClick = [this] { BrowseFile(); }});
  OkButton = ui::Make<ToolButton>(
      this, this,
      {.name = "OkButton", .caption = "OK", .bounds = {136, 66, 75, 25}, .onClick = [this] { SavePolicyEntry(); }});
  CancelButton = ui::Make<ToolButton>(
      this, this,
      {.name = "CancelButton", .caption = "Cancel", .bounds = {217, 66, 75, 25}, .onClick = [this] { CancelEdit(); }});
  SetDialogKeys(
      {FileEdit, FileBrowse, OkButton, CancelButton}, [this] { SavePolicyEntry(); }, [this] { CancelEdit(); });
}

void RestrictEditDialog::ApplyTexts() {
  const ToolTexts& t = main_.Texts();
  constexpr std::string_view section = "MainWindow";
  SetCaption(t.Read(section, 15, Caption()));
  OkButton->SetCaption(t.Read(section, 16, OkButton->Caption()));
  CancelButton->SetCaption(t.Read(section, 17, CancelButton->Caption()));
  FileLabel->SetCaption(t.Read(section, 18, FileLabel->Caption()));
}

void RestrictEditDialog::BrowseFile() {
  ui::FileDialogOptions options;
  // Only the file name of the chosen path goes into the box, because the list takes names alone. A
  // cancelled open dialog leaves the box as it was.
  if (ui::CurrentDialogs().OpenFile(options)) FileEdit->SetText(sys::ExtractFileName(options.fileName));
}

void RestrictEditDialog::SavePolicyEntry() {
  auto refuse = [this](const std::string& text) {
    // The notice is owned by the main window while this scope lives, so it does not appear without
    // an owner.
    ui::DialogOwnerScope owner(main_.Handle());
    ui::CurrentDialogs().MessageDialog(text, main_.Caption(), MB_OK | MB_ICONINFORMATION);
    KeepOpen(*FileEdit);
  };
  // Explorer matches a program by its file name alone: a path is cut to it, shown for the user to take.
  std::string name = PolicyFileName(FileEdit->Text());
  // Example: "C:\Tools\far.exe" is cut to "far.exe". The box now shows the cut name and the dialog
  // stays open, so the user confirms it with a second OK.
  if (name != FileEdit->Text()) {
    FileEdit->SetText(name);
    return refuse(main_.FileNameNotice());
  }
  // An empty box adds nothing and closes; a name no file can have stays for the user to mend.
  if (!name.empty() && !IsPolicyName(name)) return refuse(main_.BadNameNotice());
  // This is the only way out with Ok. An empty box also ends here, and AddProgram then ignores the
  // empty name.
  SetModalResult(ui::ModalResult::Ok);
}

void RestrictEditDialog::CancelEdit() { SetModalResult(ui::ModalResult::Cancel); }

}  // namespace smalltools
