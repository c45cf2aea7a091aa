// The scheduler options dialog: start with Windows, the automatic search at start and what follows it.
#pragma once

#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/form.h"
#include "ui/pagecontrol.h"

namespace cleanmanager {

class TSettForm : public ui::Form {
 public:
  explicit TSettForm(ui::Component* owner);

  ui::PageControl* PageControl1;
  ui::TabSheet* TabSheet2;
  ui::CheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6;
  ui::Button* Button2;

  // The options that follow the automatic search are open to change only while it is on.
  void CheckBox2Click();
  // Saves the scheduler options and closes the dialog.
  void Button2Click();
};

}  // namespace cleanmanager
