#include "ui/action.h"

#include "ui/control.h"
#include "ui/menu.h"

namespace ui {

Action::Action(Component* owner, std::string name, std::string caption)
    : Component(owner, std::move(name)), caption_(std::move(caption)) {}

void Action::SetCaption(const std::string& caption) {
  caption_ = caption;
  for (Control* control : controls_) control->SetCaption(caption);
  for (MenuItem* item : items_) item->SetCaption(caption);
}

void Action::SetEnabled(bool enabled) {
  enabled_ = enabled;
  for (Control* control : controls_) control->SetEnabled(enabled);
  for (MenuItem* item : items_) item->SetEnabled(enabled);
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
  item.OnClick = [this] { Execute(); };
}

void Action::Execute() {
  if (enabled_ && OnExecute) OnExecute();
}

}  // namespace ui
