#include "ui/button.h"

#include <algorithm>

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
  if (args.images) SetImage(*args.images, args.imageIndex, args.disabledImageIndex);
  OnClick = std::move(args.onClick);
  ApplyArgs(args);
}

void Button::SetDefault(bool isDefault) {
  default_ = isDefault;
  SendMessageW(Handle(), BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

Button::~Button() {
  if (images_) ImageList_Destroy(images_);
}

void Button::SetImage(const ImageList& images, int index, int disabledIndex) {
  BUTTON_IMAGELIST button{};
  if (index >= 0 && index < images.Count()) {
    if (disabledIndex < 0 || disabledIndex >= images.Count()) disabledIndex = index;
    // A picture for each state of the button: normal, hot, pressed, disabled, default, stylus hot. Copied
    // within a copy of the list (an icon added to a list costs milliseconds under Wine): the two pictures
    // behind the list's own, then into the six places, then the rest dropped.
    HIMAGELIST list = ImageList_Duplicate(images.Handle());
    const int normal = std::max(ImageList_GetImageCount(list), 6), disabled = normal + 1;
    ImageList_SetImageCount(list, normal + 2);
    ImageList_Copy(list, normal, list, index, ILCF_MOVE);
    ImageList_Copy(list, disabled, list, disabledIndex, ILCF_MOVE);
    for (int state = 0; state < 6; ++state)
      ImageList_Copy(list, state, list, state == 3 ? disabled : normal, ILCF_MOVE);
    ImageList_SetImageCount(list, 6);
    // The room between the picture and the edge and between it and the caption, at the pictures' resolution.
    const int gap = MulDiv(4, images.Width(), 16);
    button = {list, {gap, 0, gap, 0}, BUTTON_IMAGELIST_ALIGN_LEFT};
  } else {
    button.himl = nullptr;
    button.uAlign = BUTTON_IMAGELIST_ALIGN_LEFT;
  }
  SendMessageW(Handle(), BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&button));
  if (images_) ImageList_Destroy(images_);
  images_ = button.himl;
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
