// The remote-computer window: a named form with its designed caption and no controls of its own.
#pragma once

#include "ui/form.h"

namespace tweakmanager {

class TNetForm : public ui::Form {
 public:
  explicit TNetForm(ui::Component* owner);
  static constexpr const char* kDesignCaption = "Connect with remoute computer";
};

}  // namespace tweakmanager
