// The dialog in which the run-restriction manager adds a program to the list by its file name.
#pragma once

#include "smalltools/shell.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/label.h"

namespace smalltools {

class RestrictWindow;

class RestrictEditDialog : public ui::Form {
 public:
  RestrictEditDialog(ui::Component* owner, RestrictWindow& main);

  ui::Label* FileLabel;
  ui::Edit* FileEdit;
  ToolButton* FileBrowse;
  ToolButton* OkButton;
  ToolButton* CancelButton;

  // Keys 15 to 18 of section "MainWindow", each with the control's text as its default.
  void ApplyTexts();
  void BrowseFile();
  // OK: the dialog closes, and the main window adds the box's file name to its list. A path is cut to its
  // file name, with a notice, and the dialog stays open with it; a name with a character no file name can
  // hold is refused with a notice.
  void SavePolicyEntry();
  void CancelEdit();

 private:
  RestrictWindow& main_;
};

}  // namespace smalltools
