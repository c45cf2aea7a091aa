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

  auto label = [this](const char* name, const char* caption, int top) {
    auto* l = new ui::Label(this, this, name);
    l->SetCaption(caption);
    l->SetBounds(8, top, 300, 15);
    return l;
  };
  auto edit = [this](const char* name, int top, int width) {
    auto* e = new ui::Edit(this, this, name);
    e->SetBounds(8, top, width, 21);
    return e;
  };
  auto button = [this](const char* name, const char* caption, int left, int top, int width) {
    auto* b = new ToolButton(this, this, name);
    b->SetCaption(caption);
    b->SetBounds(left, top, width, 23);
    return b;
  };
  CommandLabel = label("CommandLabel", "Command", 8);
  CommandEdit = edit("CommandEdit", 24, 310);
  CommandBrowse = button("CommandBrowse", "..", 322, 23, 30);
  FolderLabel = label("FolderLabel", "Work directory", 52);
  FolderEdit = edit("FolderEdit", 68, 310);
  FolderBrowse = button("FolderBrowse", "..", 322, 67, 30);
  NameLabel = label("NameLabel", "Name", 96);
  NameEdit = edit("NameEdit", 112, 344);
  OkButton = button("OkButton", "OK", 196, 150, 75);
  CancelButton = button("CancelButton", "Cancel", 277, 150, 75);

  CommandBrowse->OnClick = [this] { BrowseCommand(); };
  FolderBrowse->OnClick = [this] { BrowseFolder(); };
  OkButton->OnClick = [this] { SavePathEntry(); };
  CancelButton->OnClick = [this] { CancelEdit(); };
  SetDialogKeys({CommandEdit, CommandBrowse, FolderEdit, FolderBrowse, NameEdit, OkButton, CancelButton},
                [this] { SavePathEntry(); }, [this] { CancelEdit(); });
}

void PathEditDialog::Fill(Mode mode, const std::string& name, const std::string& command, const std::string& folder) {
  mode_ = mode;
  oldName_ = mode == Mode::Edit ? name : std::string();
  NameEdit->SetText(name);
  CommandEdit->SetText(command);
  FolderEdit->SetText(folder);
}

void PathEditDialog::ApplyTexts() {
  const ToolTexts& t = main_.Setup().texts;
  SetCaption(t.Read(kSection, 0, Caption()));
  OkButton->SetCaption(t.Read(kSection, 1, OkButton->Caption()));
  CancelButton->SetCaption(t.Read(kSection, 2, CancelButton->Caption()));
  NameLabel->SetCaption(t.Read(kSection, 3, NameLabel->Caption()));
  CommandLabel->SetCaption(t.Read(kSection, 4, CommandLabel->Caption()));
  FolderLabel->SetCaption(t.Read(kSection, 5, FolderLabel->Caption()));
}

void PathEditDialog::BrowseCommand() {
  ui::FileDialogOptions options;
  if (!ui::CurrentDialogs().OpenFile(options)) return;
  CommandEdit->SetText(options.fileName);
  NameEdit->SetText(sys::ExtractFileName(options.fileName));
  FolderEdit->SetText(sys::IncludeTrailingBackslash(sys::ExtractFilePath(options.fileName)));
}

void PathEditDialog::BrowseFolder() {
  std::string folder = ui::CurrentDialogs().BrowseForFolder("", BIF_RETURNONLYFSDIRS, 0);
  if (!folder.empty()) FolderEdit->SetText(folder);
}

void PathEditDialog::Notice(const std::string& text) { ui::CurrentDialogs().MessageDialog(text, main_.Caption(), MB_OK); }

void PathEditDialog::SavePathEntry() {
  const PathsMessages& m = main_.Setup().messages;
  std::string name = NameEdit->Text();
  if (name.empty()) {
    Notice(m.emptyName);
    return;
  }
  // A name taken by another entry is refused: writing would change that entry.
  bool renamed = mode_ == Mode::New || !sys::SameText(name, oldName_);
  if (renamed && (main_.FindRow(name) >= 0 || AppPathExists(name))) {
    Notice(m.nameExists);
    main_.SelectEntry(name, false);
    return;
  }
  bool written = true;
  if (mode_ == Mode::Edit && renamed && !RenameAppPath(oldName_, name) && GetLastError() != ERROR_FILE_NOT_FOUND)
    written = false;
  // Only the two values the dialog shows change; the entry keeps its others.
  if (written) written = WriteAppPath(name, CommandEdit->Text(), FolderEdit->Text());
  if (!written) {
    Notice(name + " - " + sys::ErrorText(GetLastError()));
    main_.LoadPathList();
    return;
  }
  SetModalResult(ui::ModalResult::Ok);
  main_.LoadPathList();
  main_.SelectEntry(name, true);
}

void PathEditDialog::CancelEdit() { SetModalResult(ui::ModalResult::Cancel); }

}  // namespace smalltools
