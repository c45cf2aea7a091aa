// Radio button: checking one (by the user or by code) unchecks the other radio buttons of the same
// parent. The user's choice fires OnClick; a check set by code fires nothing.
#pragma once

#include <functional>
#include <string>

#include "ui/control.h"

namespace ui {

class RadioButton : public Control {
 public:
  struct Args {
    std::string name{};
    std::string caption{};
    Bounds bounds{};
    bool checked = false;
    std::function<void()> onClick{};
  };

  explicit RadioButton(Control* parent, std::string name = {});
  RadioButton(Component* owner, Control* parent, std::string name = {});
  RadioButton(Component* owner, Control* parent, Args args);

  bool Checked() const;
  void SetChecked(bool checked);

 protected:
  bool Command(WORD code) override;
};

}  // namespace ui
