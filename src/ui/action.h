// Actions: a command with a caption, an enabled and a checked state, shared by the tool buttons and
// menu items linked to it. The linked controls show the action's state and run it when clicked;
// checking an action of a group (group index above 0) unchecks the others of its owner's group.
// Actions and the controls linked to them belong to one form and live as long as it does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/component.h"

namespace ui {

class MenuItem;
class ToolButton;

class Action : public Component {
 public:
  Action(Component* owner, std::string name, std::string caption = {});
  ~Action() override;

  std::string Caption() const override { return caption_; }
  void SetCaption(const std::string& caption) override;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int group) { groupIndex_ = group; }

  // The button and the item show the action's caption, enabled and checked state from now on and
  // run the action when the user clicks them.
  void Link(ToolButton* button);
  void Link(MenuItem* item);

  // Runs OnExecute when the action is enabled; false when it did not run.
  bool Execute();
  std::function<void()> OnExecute;

 private:
  void Update();

  std::string caption_;
  bool enabled_ = true, checked_ = false;
  int groupIndex_ = 0;
  std::vector<ToolButton*> buttons_;
  std::vector<MenuItem*> items_;
};

}  // namespace ui
