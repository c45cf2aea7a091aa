// The start-up splash: a small borderless window on top with the progress texts.
#pragma once

#include <string>

#include "ui/form.h"
#include "ui/label.h"
#include "ui/panel.h"

namespace tweakmanager {

class TSplash : public ui::Form {
 public:
  explicit TSplash(ui::Component* owner);

  ui::Panel* Image1;
  ui::Label* Label1;
  ui::Label* Title;

  // Sets the progress text and paints it at once.
  void Progress(const std::string& text);
};

}  // namespace tweakmanager
