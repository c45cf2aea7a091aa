// Radio button: the buttons with one parent form a group, one checked at a time. The user's choice
// fires OnClick; Checked set by code fires nothing and unchecks the group's others.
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
