// Check box: the user's toggle fires OnClick; Checked set by code fires nothing.
#pragma once

#include "ui/control.h"

namespace ui {

class CheckBox : public Control {
 public:
  struct Args {
    std::string name{};
    std::string caption{};
    Bounds bounds{};
    Anchors anchors{};
    bool checked = false;
    std::function<void()> onClick{};
  };

  explicit CheckBox(Control* parent, std::string name = {});
  CheckBox(Component* owner, Control* parent, std::string name = {});
  CheckBox(Component* owner, Control* parent, Args args);

  bool Checked() const;
  void SetChecked(bool checked);

 protected:
  bool Command(WORD code) override;
};

}  // namespace ui
