// The operating-system choice: shown when the system's text is no known code, and by the main
// window's "Change system!!!" command.
#pragma once

#include <functional>

#include "ui/button.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/radiogroup.h"

namespace tweakmanager {

class TweakManager;

class TOSForm : public ui::Form {
 public:
  TOSForm(ui::Component* owner, TweakManager& program);

  TweakManager& program;

  ui::Label* Label1;
  ui::RadioGroup* RadioGroup1;
  ui::Button* Button1;  // OK
  ui::Button* Button2;  // Cancel

  // Runs after OK changed the OsCode: the main window rebuilds what depends on it.
  std::function<void()> OnSystemChanged;

  void Button1Click();
  void Button2Click();
};

}  // namespace tweakmanager
