// Action: one command with a caption and an enabled state that the buttons and menu items bound to it
// share; a click of any of them executes it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/component.h"

namespace ui {

class Control;
class MenuItem;

class Action : public Component {
 public:
  Action(Component* owner, std::string name, std::string caption);

  std::string Caption() const override { return caption_; }
  // Also the caption of every bound client.
  void SetCaption(const std::string& caption) override;
  bool Enabled() const { return enabled_; }
  // Also the enabled state of every bound client.
  void SetEnabled(bool enabled);

  // The client takes the action's caption and enabled state, and its click executes the action.
  void Bind(Control& control);
  void Bind(MenuItem& item);

  // Runs OnExecute when enabled.
  void Execute();
  std::function<void()> OnExecute;

 private:
  std::string caption_;
  bool enabled_ = true;
  std::vector<Control*> controls_;
  std::vector<MenuItem*> items_;
};

}  // namespace ui
