// The clean manager's dialogs besides the settings dialog: the four entry dialogs of the option
// lists, the installed program's details, the mask dialog and the start-up countdown. Their
// behaviour belongs to the pages that open them; here they are built with their designed texts.
#pragma once

#include "ui/button.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/label.h"

namespace cleanmanager {

// An entry dialog of an option list: the pattern (Edit1) and its description (Edit2).
class TEntryForm : public ui::Form {
 public:
  ui::Label *Label1, *Label2;
  ui::Edit *Edit1, *Edit2;
  ui::Button *Button1, *Button2;
  ui::Button* Button3 = nullptr;  // the chooser "..", where the dialog has one

 protected:
  TEntryForm(ui::Component* owner, const char* name, const char* caption, const char* patternLabel, bool chooser);
  // Each showing starts in the pattern field, wherever the focus was left the time before.
  void FocusPatternOnShow();
};

class TForm2 : public TEntryForm {
 public:
  explicit TForm2(ui::Component* owner);
};

class TEditFold_Form : public TEntryForm {
 public:
  explicit TEditFold_Form(ui::Component* owner);
};

class TEdit_file_Form : public TEntryForm {
 public:
  explicit TEdit_file_Form(ui::Component* owner);
};

class TRegMaskForm : public TEntryForm {
 public:
  explicit TRegMaskForm(ui::Component* owner);
};

class TMaskForm : public ui::Form {
 public:
  explicit TMaskForm(ui::Component* owner);
};

// The installed program's details: eleven labelled fields.
class Tuninstform : public ui::Form {
 public:
  explicit Tuninstform(ui::Component* owner);
  ui::Label* Labels[12] = {};  // Labels[n] is LabelN; 0 unused
  ui::Edit* Edits[12] = {};    // Edits[n] is EditN
};

// The countdown before the automatic run at start.
class TForm3 : public ui::Form {
 public:
  explicit TForm3(ui::Component* owner);
  ui::Label *Label1, *Label3, *Label4, *Label2, *Label5;
  ui::Button *Button1, *Button3, *Button2;
};

}  // namespace cleanmanager
