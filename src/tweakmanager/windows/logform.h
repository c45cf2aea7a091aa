// The log window: every line logged in this run, on top of the other windows.
#pragma once

#include "ui/form.h"
#include "ui/memo.h"

namespace tweakmanager {

class TweakManager;

class TLogForm : public ui::Form {
 public:
  TLogForm(ui::Component* owner, TweakManager& program);

  TweakManager& program;
  static constexpr const char* kDesignCaption = "Log window";

  ui::Memo* Memo1;
};

}  // namespace tweakmanager
