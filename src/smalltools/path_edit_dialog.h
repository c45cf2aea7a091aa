// The dialog in which the application-paths manager creates an alias or changes the selected one.
#pragma once

#include <string>

#include "smalltools/shell.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/label.h"

namespace smalltools {

class PathsWindow;

class PathEditDialog : public ui::Form {
 public:
  enum class Mode { New, Edit };

  PathEditDialog(ui::Component* owner, PathsWindow& main);

  ui::Label* CommandLabel;
  ui::Edit* CommandEdit;
  ToolButton* CommandBrowse;
  ui::Label* FolderLabel;
  ui::Edit* FolderEdit;
  ToolButton* FolderBrowse;
  ui::Label* NameLabel;
  ui::Edit* NameEdit;
  ToolButton* OkButton;
  ToolButton* CancelButton;

  Mode GetMode() const { return mode_; }
  // The mode and the three boxes; in edit mode name is the entry's name as it is stored.
  void Fill(Mode mode, const std::string& name, const std::string& command, const std::string& folder);
  // Section "EditWindow" of the language file, each key with the control's text as its default.
  void ApplyTexts();

  void BrowseCommand();
  void BrowseFolder();
  void SavePathEntry();
  void CancelEdit();

 private:
  // A message box owned by the main window, titled with its caption.
  void Notice(const std::string& text);
  // The entry is not taken: the notice, and the dialog stays open with the focus in the field.
  void Refuse(const std::string& text, ui::Edit& field);

  PathsWindow& main_;
  Mode mode_ = Mode::New;
  std::string oldName_;
};

}  // namespace smalltools
