// Radio button: choosing it unchecks the radio buttons beside it (same parent); the user's choice fires
// OnClick, Checked set by code fires nothing.
#pragma once

#include "ui/control.h"

namespace ui {

class RadioButton : public Control {
 public:
  explicit RadioButton(Control* parent, std::string name = {});
  RadioButton(Component* owner, Control* parent, std::string name = {});

  bool Checked() const;
  void SetChecked(bool checked);

 protected:
  bool Command(WORD code) override;
};

}  // namespace ui
