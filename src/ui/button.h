// Push button: a modal result for its form, default (Enter) and cancel (Escape) roles.
#pragma once

#include "ui/control.h"
#include "ui/form.h"

namespace ui {

class Button : public Control {
 public:
  explicit Button(Control* parent, std::string name = {});
  Button(Component* owner, Control* parent, std::string name = {});

  ModalResult GetModalResult() const { return modalResult_; }
  void SetModalResult(ModalResult result) { modalResult_ = result; }
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool isCancel) { cancel_ = isCancel; }

  // The form takes the button's modal result, then OnClick runs.
  void Click() override;

 protected:
  bool Command(WORD code) override;

 private:
  ModalResult modalResult_ = ModalResult::None;
  bool default_ = false;
  bool cancel_ = false;
};

}  // namespace ui
