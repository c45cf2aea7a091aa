#include "ui/button.h"

#include "ui/imagelist.h"

namespace ui {

Button::Button(Control* parent, std::string name) : Button(parent, parent, std::move(name)) {}

Button::Button(Component* owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {
  CreateHandle(L"BUTTON", WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | BS_PUSHBUTTON, 0, 75, 25);
}

Button::Button(Component* owner, Control* parent, Args args) : Button(owner, parent, std::move(args.name)) {
  modalResult_ = args.modalResult;
  if (args.isDefault) SetDefault(true);
  cancel_ = args.isCancel;
  if (args.images) SetImage(*args.images, args.imageIndex);
  OnClick = std::move(args.onClick);
  ApplyArgs(args);
}

void Button::SetDefault(bool isDefault) {
  default_ = isDefault;
  SendMessageW(Handle(), BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void Button::SetImage(const ImageList& images, int index) {
  sys::UniqueIcon icon(index < 0 ? nullptr : images.CreateIcon(index));
  SendMessageW(Handle(), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon.Get()));
  image_ = std::move(icon);
}

void Button::Click() {
  if (modalResult_ != ModalResult::None)
    if (Form* form = ParentForm()) form->SetModalResult(modalResult_);
  Control::Click();
}

bool Button::Command(WORD code) {
  if (code != BN_CLICKED) return false;
  Click();
  return true;
}

}  // namespace ui
