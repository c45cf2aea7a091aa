// Push button: a modal result for its form, default (Enter) and cancel (Escape) roles.
#pragma once

#include <windows.h>
#include <commctrl.h>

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
    int disabledImageIndex = -1;  // the picture while the button is disabled (-1: the same)
    std::function<void()> onClick{};
  };

  explicit Button(Control* parent, std::string name = {});
  Button(Component* owner, Control* parent, std::string name = {});
  Button(Component* owner, Control* parent, Args args);
  ~Button() override;

  ModalResult GetModalResult() const { return modalResult_; }
  void SetModalResult(ModalResult result) { modalResult_ = result; }
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool isCancel) { cancel_ = isCancel; }
  // A picture of the image list at the button's left edge, the caption centred in the room after it and
  // apart from it (index -1: none); the second picture shows while the button is disabled (-1: the same).
  void SetImage(const ImageList& images, int index, int disabledIndex = -1);

  // The form takes the button's modal result, then OnClick runs.
  void Click() override;

 protected:
  bool Command(WORD code) override;

 private:
  ModalResult modalResult_ = ModalResult::None;
  bool default_ = false;
  bool cancel_ = false;
  HIMAGELIST images_ = nullptr;  // the button's own: one picture for each of its states
};

}  // namespace ui
