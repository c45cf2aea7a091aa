// Actions: one command with a caption, a hint, enabled, visible and checked states and shortcuts
// shared by every control, menu item and tool button bound to them; a click of any of them executes
// it. Checking an action of a group (group index above 0) unchecks the others of that group among
// its owner's components. An action's shortcuts work while the action is enabled; a disabled action
// lets the key pass, so two actions of one key can take turns.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/component.h"
#include "ui/shortcut.h"

namespace ui {

class Control;
class MenuItem;
class ToolButton;

class Action : public Component {
 public:
  Action(Component* owner, std::string name, std::string caption);

  std::string Caption() const override { return caption_; }
  void SetCaption(const std::string& caption) override;
  std::string Hint() const override { return hint_; }
  void SetHint(const std::string& hint) override;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Checked() const { return checked_; }
  // Also the check of every bound menu item and the down state of every bound check tool button.
  void SetChecked(bool checked);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int group) { groupIndex_ = group; }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // The first shortcut is the one menu items show ("F7"); the others work as well ("Insert").
  void SetShortCuts(std::initializer_list<std::string_view> texts);
  const std::vector<ShortCut>& ShortCuts() const { return shortCuts_; }

  // The client takes the action's caption, hint, enabled and visible states (and checked state where
  // it has one), and its click executes the action.
  void Bind(Control& control);
  void Bind(MenuItem& item);
  void Bind(ToolButton& button);

  void Execute();
  // Runs the action for a shortcut of its own while it is enabled; false otherwise.
  bool HandleShortCut(const ShortCut& shortCut);
  std::function<void()> OnExecute;

 private:
  void ShowChecked();

  std::string caption_;
  std::string hint_;
  bool enabled_ = true, checked_ = false;
  bool visible_ = true;
  int groupIndex_ = 0;
  std::vector<ShortCut> shortCuts_;
  std::vector<Control*> controls_;
  std::vector<MenuItem*> items_;
  std::vector<ToolButton*> buttons_;
};

}  // namespace ui
