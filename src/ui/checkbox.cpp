/*
 * Wraps a native auto check box whose checked state lives in the window, read and written with
 * button messages. The parent's WM_COMMAND routing hands BN_CLICKED to Command, which runs Click,
 * so only the user's toggles reach OnClick.
 */
#include "ui/checkbox.h"

namespace ui {

CheckBox::CheckBox(Control* parent, std::string name) : CheckBox(parent, parent, std::move(name)) {}

CheckBox::CheckBox(Component* owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {
  CreateHandle(L"BUTTON", WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | BS_AUTOCHECKBOX, 0, 97, 17);
}

CheckBox::CheckBox(Component* owner, Control* parent, Args args) : CheckBox(owner, parent, std::move(args.name)) {
  // BM_SETCHECK sends no click notification, so setting the initial state fires nothing, even
  // though OnClick is not assigned yet.
  if (args.checked) SetChecked(true);
  OnClick = std::move(args.onClick);
  ApplyArgs(args);
}

bool CheckBox::Checked() const { return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckBox::SetChecked(bool checked) {
  SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool CheckBox::Command(WORD code) {
  if (code != BN_CLICKED) return false;
  Click();
  return true;
}

}  // namespace ui
