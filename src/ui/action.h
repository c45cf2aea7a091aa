// Action: one command with a caption, an enabled and a checked state that the buttons, tool buttons and
// menu items bound to it share; a click of any of them executes it. Checking an action of a group
// (group index above 0) unchecks the others of that group among its owner's components.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/component.h"

namespace ui {

class Control;
class MenuItem;
class ToolButton;

class Action : public Component {
 public:
  Action(Component* owner, std::string name, std::string caption);

  std::string Caption() const override { return caption_; }
  // Also the caption of every bound client.
  void SetCaption(const std::string& caption) override;
  bool Enabled() const { return enabled_; }
  // Also the enabled state of every bound client.
  void SetEnabled(bool enabled);
  bool Checked() const { return checked_; }
  // Also the check of every bound menu item and the down state of every bound check tool button.
  void SetChecked(bool checked);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int group) { groupIndex_ = group; }

  // The client takes the action's caption and enabled state (and checked state where it has one), and
  // its click executes the action.
  void Bind(Control& control);
  void Bind(MenuItem& item);
  void Bind(ToolButton& button);

  // Runs OnExecute when enabled.
  void Execute();
  std::function<void()> OnExecute;

 private:
  void ShowChecked();

  std::string caption_;
  bool enabled_ = true, checked_ = false;
  int groupIndex_ = 0;
  std::vector<Control*> controls_;
  std::vector<MenuItem*> items_;
  std::vector<ToolButton*> buttons_;
};

}  // namespace ui
