// The windows of the clean manager in their designed order (the first is the main window). The start
// makes the main window; the dialogs are made when first opened (the countdown when the start shows it).
// Each lives until the program ends; they are destroyed in the reverse order of their making.
#pragma once

#include "cleanmanager/dialogs.h"
#include "cleanmanager/mainform.h"
#include "cleanmanager/settform.h"
#include "shared/program_base.h"

namespace cleanmanager {

struct CleanForms {
  explicit CleanForms(shared::ProgramBase& program)
      : Form1(program),
        uninstform(program),
        Form2(program),
        EditFold_Form(program),
        Edit_file_Form(program),
        MaskForm(program),
        RegMaskForm(program),
        SettForm(program),
        Form3(program) {}

  shared::FormSlot<TForm1> Form1;
  shared::FormSlot<Tuninstform> uninstform;
  shared::FormSlot<TForm2> Form2;
  shared::FormSlot<TEditFold_Form> EditFold_Form;
  shared::FormSlot<TEdit_file_Form> Edit_file_Form;
  shared::FormSlot<TMaskForm> MaskForm;
  shared::FormSlot<TRegMaskForm> RegMaskForm;
  shared::FormSlot<TSettForm> SettForm;
  shared::FormSlot<TForm3> Form3;
};

}  // namespace cleanmanager
