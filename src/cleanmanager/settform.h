// The scheduler options dialog: start with Windows, the automatic search at start and what follows it.
#pragma once

#include "cleanmanager/engine/settings.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/form.h"
#include "ui/pagecontrol.h"

namespace cleanmanager {

class TSettForm : public ui::Form {
 public:
  // The boxes' changes go to the program's scheduler options at once (the automatic run reads them).
  explicit TSettForm(ui::Component* owner);

  ui::PageControl* PageControl1;
  ui::TabSheet* TabSheet2;
  ui::CheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6;
  ui::Button* Button2;

  void ShowSettings(const SchedulerOptions& options);
  // The six boxes; the minimal interface is the main window's.
  void StoreSettings(SchedulerOptions& options) const;
  // The options that follow the automatic search are open to change only while it is on.
  void CheckBox2Click();
  // Saves the scheduler options and closes the dialog.
  void Button2Click();

 private:
  SchedulerOptions& options_;
};

}  // namespace cleanmanager
