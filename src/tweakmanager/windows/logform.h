// The log window: every line logged in this run, on top of the other windows.
#pragma once

#include "ui/form.h"
#include "ui/memo.h"

namespace tweakmanager {

class TLogForm : public ui::Form {
 public:
  explicit TLogForm(ui::Component* owner);
  static constexpr const char* kDesignCaption = "Log window";

  ui::Memo* Memo1;
};

}  // namespace tweakmanager
