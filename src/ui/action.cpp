#include "ui/action.h"

#include <algorithm>

#include "ui/menu.h"
#include "ui/toolbar.h"

namespace ui {

Action::Action(Component* owner, std::string name, std::string caption)
    : Component(owner, std::move(name)), caption_(std::move(caption)) {}

Action::~Action() = default;

void Action::SetCaption(const std::string& caption) {
  caption_ = caption;
  Update();
}

void Action::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Update();
}

void Action::SetChecked(bool checked) {
  checked_ = checked;
  if (checked && groupIndex_ > 0 && Owner())
    for (Component* sibling : Owner()->Components())
      if (auto* other = dynamic_cast<Action*>(sibling); other && other != this && other->groupIndex_ == groupIndex_ &&
                                                          other->checked_) {
        other->checked_ = false;
        other->Update();
      }
  Update();
}

void Action::Link(ToolButton* button) {
  if (std::find(buttons_.begin(), buttons_.end(), button) == buttons_.end()) buttons_.push_back(button);
  button->OnClick = [this] { Execute(); };
  Update();
}

void Action::Link(MenuItem* item) {
  if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  item->OnClick = [this] { Execute(); };
  Update();
}

bool Action::Execute() {
  if (!enabled_ || !OnExecute) return false;
  OnExecute();
  return true;
}

void Action::Update() {
  for (ToolButton* button : buttons_) {
    button->SetCaption(caption_);
    button->SetEnabled(enabled_);
    if (button->Style() == ToolButtonStyle::Check || button->Style() == ToolButtonStyle::CheckGroup)
      button->SetDown(checked_);
  }
  for (MenuItem* item : items_) {
    item->SetCaption(caption_);
    item->SetEnabled(enabled_);
    item->SetChecked(checked_);
  }
}

}  // namespace ui
