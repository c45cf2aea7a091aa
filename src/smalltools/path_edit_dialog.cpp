/*
 * A dialog, built in code, in which an alias is created or changed. PathsWindow calls ApplyTexts,
 * then Fill, then ShowModal. The browse buttons fill the boxes from the file and folder pickers.
 * OK runs SavePathEntry, which refuses empty or clashing input while keeping the dialog open,
 * renames the alias when its name changed, writes the command and folder, and then reloads the
 * main window's list and selects the entry. Cancel only sets the modal result.
 */
#include "smalltools/path_edit_dialog.h"

#include <shlobj.h>

#include "smalltools/app_paths.h"
#include "smalltools/paths_window.h"
#include "sys/files.h"
#include "sys/text.h"
#include "sys/win32_error.h"
#include "ui/dialogs.h"

namespace smalltools {
namespace {

constexpr std::string_view kSection = "EditWindow";

}  // namespace

PathEditDialog::PathEditDialog(ui::Component* owner, PathsWindow& main)
    : ui::Form(owner, "PathEditDialog"), main_(main) {
  SetCaption("Edit detals");
  SetBorderStyle(ui::BorderStyle::Dialog);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetClientSize(360, 185);

  CommandLabel =
      ui::Make<ui::Label>(this, this, {.name = "CommandLabel", .caption = "Command", .bounds = {8, 8, 300, 15}});
  CommandEdit = ui::Make<ui::Edit>(this, this, {.name = "CommandEdit", .bounds = {8, 24, 310, 21}});
  CommandBrowse = ui::Make<ToolButton>(
      this, this,
      {.name = "CommandBrowse", .caption = "..", .bounds = {322, 23, 30, 23}, .onClick = [this] { BrowseCommand(); }});
  FolderLabel =
      ui::Make<ui::Label>(this, this, {.name = "FolderLabel", .caption = "Work directory", .bounds = {8, 52, 300, 15}});
  FolderEdit = ui::Make<ui::Edit>(this, this, {.name = "FolderEdit", .bounds = {8, 68, 310, 21}});
  FolderBrowse = ui::Make<ToolButton>(
      this, this,
      {.name = "FolderBrowse", .caption = "..", .bounds = {322, 67, 30, 23}, .onClick = [this] { BrowseFolder(); }});
  NameLabel = ui::Make<ui::Label>(this, this, {.name = "NameLabel", .caption = "Name", .bounds = {8, 96, 300, 15}});
  NameEdit = ui::Make<ui::Edit>(this, this, {.name = "NameEdit", .bounds = {8, 112, 344, 21}});
  OkButton = ui::Make<ToolButton>(
      this, this,
      {.name = "OkButton", .caption = "OK", .bounds = {196, 150, 75, 23}, .onClick = [this] { SavePathEntry(); }});
  CancelButton = ui::Make<ToolButton>(
      this, this,
      {.name = "CancelButton", .caption = "Cancel", .bounds = {277, 150, 75, 23}, .onClick = [this] { CancelEdit(); }});
  SetDialogKeys(
      {CommandEdit, CommandBrowse, FolderEdit, FolderBrowse, NameEdit, OkButton, CancelButton},
      [this] { SavePathEntry(); }, [this] { CancelEdit(); });
}

void PathEditDialog::Fill(Mode mode, const std::string& name, const std::string& command, const std::string& folder) {
  mode_ = mode;
  // In New mode the old name is cleared, so every save counts as a rename and runs the clash
  // check.
  oldName_ = mode == Mode::Edit ? name : std::string();
  NameEdit->SetText(name);
  CommandEdit->SetText(command);
  FolderEdit->SetText(folder);
}

void PathEditDialog::ApplyTexts() {
  const ToolTexts& t = main_.Setup().texts;
  // Keys 0 to 5 in this order; each control's current text is the default, so a missing language
  // file leaves the built-in captions.
  SetCaption(t.Read(kSection, 0, Caption()));
  OkButton->SetCaption(t.Read(kSection, 1, OkButton->Caption()));
  CancelButton->SetCaption(t.Read(kSection, 2, CancelButton->Caption()));
  NameLabel->SetCaption(t.Read(kSection, 3, NameLabel->Caption()));
  CommandLabel->SetCaption(t.Read(kSection, 4, CommandLabel->Caption()));
  FolderLabel->SetCaption(t.Read(kSection, 5, FolderLabel->Caption()));
}

void PathEditDialog::BrowseCommand() {
  ui::FileDialogOptions options;
  // A cancelled file dialog leaves all three boxes as they were.
  if (!ui::CurrentDialogs().OpenFile(options)) return;
  CommandEdit->SetText(options.fileName);
  // Picking a file fills all three boxes and overwrites any name already typed.
  NameEdit->SetText(sys::ExtractFileName(options.fileName));
  FolderEdit->SetText(sys::IncludeTrailingBackslash(sys::ExtractFilePath(options.fileName)));
}

void PathEditDialog::BrowseFolder() {
  std::string folder = ui::CurrentDialogs().BrowseForFolder("", BIF_RETURNONLYFSDIRS, 0);
  // A cancelled folder picker returns an empty string and leaves the box as it was.
  if (!folder.empty()) FolderEdit->SetText(folder);
}

void PathEditDialog::Notice(const std::string& text) {
  // The scope makes the main window the message box's owner only for the duration of this call.
  ui::DialogOwnerScope owner(main_.Handle());
  ui::CurrentDialogs().MessageDialog(text, main_.Caption(), MB_OK);
}

void PathEditDialog::Refuse(const std::string& text, ui::Edit& field) {
  Notice(text);
  KeepOpen(field);
}

void PathEditDialog::SavePathEntry() {
  const PathsMessages& m = main_.Setup().messages;
  std::string name = NameEdit->Text();
  // The name is not trimmed. The command is trimmed only for this test and is written as typed.
  if (name.empty()) return Refuse(m.emptyName, *NameEdit);
  // An alias without a command would start nothing.
  if (sys::Trim(CommandEdit->Text()).empty()) return Refuse(m.emptyCommand, *CommandEdit);
  // A name taken by another entry is refused: writing would change that entry.
  bool renamed = mode_ == Mode::New || !sys::SameText(name, oldName_);
  // The registry is asked as well as the list, since an alias may have been added after the list
  // was loaded. The clashing entry is selected, without focus, so it shows behind the notice.
  if (renamed && (main_.FindRow(name) >= 0 || AppPathExists(name))) {
    main_.SelectEntry(name, false);
    return Refuse(m.nameExists, *NameEdit);
  }
  bool written = true;
  // ERROR_FILE_NOT_FOUND means the old alias is already gone; the write below then creates the
  // entry under the new name.
  if (mode_ == Mode::Edit && renamed && !RenameAppPath(oldName_, name) && GetLastError() != ERROR_FILE_NOT_FOUND)
    written = false;
  // Only the two values the dialog shows change; the entry keeps its others.
  if (written) written = WriteAppPath(name, CommandEdit->Text(), FolderEdit->Text());
  if (!written) {
    // The error text is taken before LoadPathList, whose registry calls may change the last error.
    std::string error = sys::ErrorText(GetLastError());
    // The list is reloaded because a rename may have gone through before the write failed.
    main_.LoadPathList();
    return Refuse(name + " - " + error, *NameEdit);
  }
  // The dialog closes as accepted only once both the rename and the write succeeded.
  SetModalResult(ui::ModalResult::Ok);
  main_.LoadPathList();
  main_.SelectEntry(name, true);
}

void PathEditDialog::CancelEdit() { SetModalResult(ui::ModalResult::Cancel); }

}  // namespace smalltools
