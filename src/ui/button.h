// Push button: a modal result for its form, default (Enter) and cancel (Escape) roles.
#pragma once

#include "sys/handles.h"
#include "ui/control.h"
#include "ui/form.h"

namespace ui {

class ImageList;

class Button : public Control {
 public:
  struct Args {
    std::string name{};
    std::string caption{};
    Bounds bounds{};
    Anchors anchors{};
    std::string hint{};
    ModalResult modalResult = ModalResult::None;
    bool isDefault = false;
    bool isCancel = false;
    const ImageList* images = nullptr;  // with imageIndex: the picture before the caption
    int imageIndex = -1;
    std::function<void()> onClick{};
  };

  explicit Button(Control* parent, std::string name = {});
  Button(Component* owner, Control* parent, std::string name = {});
  Button(Component* owner, Control* parent, Args args);

  ModalResult GetModalResult() const { return modalResult_; }
  void SetModalResult(ModalResult result) { modalResult_ = result; }
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool isCancel) { cancel_ = isCancel; }
  // A picture of the image list shown before the caption (-1: none).
  void SetImage(const ImageList& images, int index);

  // The form takes the button's modal result, then OnClick runs.
  void Click() override;

 protected:
  bool Command(WORD code) override;

 private:
  ModalResult modalResult_ = ModalResult::None;
  bool default_ = false;
  bool cancel_ = false;
  sys::UniqueIcon image_;
};

}  // namespace ui
