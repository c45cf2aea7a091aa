/*
 * Wraps a system BUTTON with BS_RADIOBUTTON, which does not check itself, so the code sets every
 * check: a user's click arrives as BN_CLICKED in Command, which checks the button, unchecks each
 * other RadioButton of the same parent and runs Click.
 */
#include "ui/radiobutton.h"

namespace ui {

RadioButton::RadioButton(Control* parent, std::string name) : RadioButton(parent, parent, std::move(name)) {}

RadioButton::RadioButton(Component* owner, Control* parent, std::string name)
    : Control(owner, parent, std::move(name)) {
  CreateHandle(L"BUTTON", WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | BS_RADIOBUTTON, 0, 97, 17);
}

RadioButton::RadioButton(Component* owner, Control* parent, Args args)
    : RadioButton(owner, parent, std::move(args.name)) {
  if (args.checked) SetChecked(true);
  OnClick = std::move(args.onClick);
  ApplyArgs(args);
}

bool RadioButton::Checked() const { return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void RadioButton::SetChecked(bool checked) {
  SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  if (!checked || !Parent()) return;
  // Only siblings that are RadioButtons are unchecked; other controls are skipped.
  for (Control* sibling : Parent()->Controls())
    if (auto* other = dynamic_cast<RadioButton*>(sibling); other && other != this)
      SendMessageW(other->Handle(), BM_SETCHECK, BST_UNCHECKED, 0);
}

bool RadioButton::Command(WORD code) {
  if (code != BN_CLICKED) return false;
  // A click on a button already checked changes nothing but still runs Click.
  if (!Checked()) SetChecked(true);
  Click();
  return true;
}

}  // namespace ui
