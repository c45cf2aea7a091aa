// Splitter: a docked bar the user drags to resize the control docked before it.
#pragma once

#include "ui/painted.h"

namespace ui {

class Splitter : public PaintedControl {
 public:
  // Docked left by default, 3 pixels wide.
  explicit Splitter(Control* parent, std::string name = {});
  Splitter(Component* owner, Control* parent, std::string name = {});

  int MinSize() const { return minSize_; }
  void SetMinSize(int size) { minSize_ = size; }
  // The control the splitter resizes: the visible sibling of the same docking that touches it.
  Control* Target() const;
  std::function<void()> OnMoved;

 protected:
  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool Horizontal() const;  // docked top or bottom: moves up and down
  int PositionInParent(LPARAM lParam) const;

  int minSize_ = 30;
  Control* target_ = nullptr;
  int dragStart_ = 0;
  int startSize_ = 0;
};

}  // namespace ui
