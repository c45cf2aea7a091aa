/*
 * Keeps an action and its bound clients in step. Each setter stores the value and pushes it to
 * every bound control, menu item and tool button. Bind gives a new client the current state and
 * routes its click to Execute, which runs OnExecute only while the action is enabled. Clients are
 * kept as raw pointers and reached again on every later change.
 */
#include "ui/action.h"

#include "ui/control.h"
#include "ui/menu.h"
#include "ui/toolbar.h"

namespace ui {

Action::Action(Component* owner, std::string name, std::string caption)
    : Component(owner, std::move(name)), caption_(std::move(caption)) {}

void Action::SetCaption(const std::string& caption) {
  caption_ = caption;
  for (Control* control : controls_) control->SetCaption(caption);
  for (MenuItem* item : items_) item->SetCaption(caption);
  for (ToolButton* button : buttons_) button->SetCaption(caption);
}

void Action::SetEnabled(bool enabled) {
  enabled_ = enabled;
  for (Control* control : controls_) control->SetEnabled(enabled);
  for (MenuItem* item : items_) item->SetEnabled(enabled);
  for (ToolButton* button : buttons_) button->SetEnabled(enabled);
}

void Action::SetChecked(bool checked) {
  checked_ = checked;
  // Only checking clears the group; unchecking leaves the other actions as they are. The others
  // are updated through ShowChecked rather than SetChecked, so the group walk does not recurse.
  if (checked && groupIndex_ > 0 && Owner())
    for (Component* sibling : Owner()->Components())
      if (auto* other = dynamic_cast<Action*>(sibling);
          other && other != this && other->groupIndex_ == groupIndex_ && other->checked_) {
        other->checked_ = false;
        other->ShowChecked();
      }
  ShowChecked();
}

void Action::ShowChecked() {
  for (MenuItem* item : items_) item->SetChecked(checked_);
  // Only Check and CheckGroup tool buttons show the checked state, as a pressed button.
  for (ToolButton* button : buttons_)
    if (button->Style() == ToolButtonStyle::Check || button->Style() == ToolButtonStyle::CheckGroup)
      button->SetDown(checked_);
}

void Action::Bind(Control& control) {
  controls_.push_back(&control);
  control.SetCaption(caption_);
  control.SetEnabled(enabled_);
  control.OnClick = [this] { Execute(); };
}

void Action::Bind(MenuItem& item) {
  items_.push_back(&item);
  item.SetCaption(caption_);
  item.SetEnabled(enabled_);
  if (checked_) item.SetChecked(true);
  item.OnClick = [this] { Execute(); };
}

void Action::Bind(ToolButton& button) {
  buttons_.push_back(&button);
  button.SetCaption(caption_);
  button.SetEnabled(enabled_);
  if (checked_ && (button.Style() == ToolButtonStyle::Check || button.Style() == ToolButtonStyle::CheckGroup))
    button.SetDown(true);
  button.OnClick = [this] { Execute(); };
}

void Action::Execute() {
  if (enabled_ && OnExecute) OnExecute();
}

}  // namespace ui
