// Scroll box: a container whose children may reach beyond its client area; scroll bars appear
// when they do. Children keep their positions relative to the visible origin, as the window does.
#pragma once

#include "ui/painted.h"

namespace ui {

class ScrollBox : public PaintedControl {
 public:
  explicit ScrollBox(Control* parent, std::string name = {});
  ScrollBox(Component* owner, Control* parent, std::string name = {});

  // Recomputes the scroll ranges from the children; call after adding or moving children.
  void UpdateScrollRange();
  // Scrolled distance from the content's origin.
  POINT ScrollPosition() const { return position_; }
  void ScrollTo(int x, int y);
  bool Border() const { return border_; }
  void SetBorder(bool border);

 protected:
  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  Color DefaultColor() const override { return clBtnFace; }
  void ChangeScale(int multiplier, int divider) override;

 private:
  void ScrollBy(int bar, WORD code, int wheelLines = 0);

  POINT position_{};
  SIZE content_{};
  bool border_ = true;
};

}  // namespace ui
