// Group box: a framed caption around other controls, which stand (and dock) inside the frame.
#pragma once

#include "ui/control.h"

namespace ui {

class GroupBox : public Control {
 public:
  struct Args {
    std::string name{};
    std::string caption{};
    Bounds bounds{};
    Anchors anchors{};
    Align align = Align::None;
  };

  explicit GroupBox(Control* parent, std::string name = {});
  GroupBox(Component* owner, Control* parent, std::string name = {});
  GroupBox(Component* owner, Control* parent, Args args);

 protected:
  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  RECT AlignRect() const override;
};

}  // namespace ui
