/*
 * A thin docked bar that, while the left button is held, resizes the touching sibling docked on
 * the same side. Pressing finds that target, captures the mouse, and records the press position in
 * parent coordinates and the target's size. Each move sets the size to the start size plus the
 * distance dragged, kept between minSize_ and the parent's room less minSize_. Releasing the
 * button ends the drag and fires OnMoved; losing capture ends it without firing.
 */
#include "ui/splitter.h"

#include <windowsx.h>

#include <algorithm>

#include "ui/panel.h"

namespace ui {

Splitter::Splitter(Control* parent, std::string name) : Splitter(parent, parent, std::move(name)) {}

Splitter::Splitter(Component* owner, Control* parent, std::string name)
    : PaintedControl(owner, parent, std::move(name)) {
  SetTracksClicks(false);  // the button drags
  CreateHandle(ContainerClass(), WS_VISIBLE | WS_CLIPSIBLINGS, 0, 3, 100);
  SetAlign(Align::Left);
}

bool Splitter::Horizontal() const { return GetAlign() == Align::Top || GetAlign() == Align::Bottom; }

Control* Splitter::Target() const {
  if (!Parent()) return nullptr;
  for (Control* c : Parent()->Controls()) {
    // Only visible siblings with the same alignment are candidates, and the first one that touches
    // wins.
    if (c == this || !c->Visible() || c->GetAlign() != GetAlign()) continue;
    bool touches = false;
    switch (GetAlign()) {
      case Align::Left:
        touches = c->Left() + c->Width() == Left();
        break;
      case Align::Right:
        touches = c->Left() == Left() + Width();
        break;
      case Align::Top:
        touches = c->Top() + c->Height() == Top();
        break;
      case Align::Bottom:
        touches = c->Top() == Top() + Height();
        break;
      default:
        break;
    }
    if (touches) return c;
  }
  return nullptr;
}

int Splitter::PositionInParent(LPARAM lParam) const {
  // Parent coordinates stay fixed while the splitter itself moves with the resize, so the drag
  // distance measured from dragStart_ stays true.
  return Horizontal() ? Top() + GET_Y_LPARAM(lParam) : Left() + GET_X_LPARAM(lParam);
}

LRESULT Splitter::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETCURSOR:
      ::SetCursor(LoadCursorW(nullptr, Horizontal() ? IDC_SIZENS : IDC_SIZEWE));
      return TRUE;
    case WM_LBUTTONDOWN:
      target_ = Target();
      if (target_) {
        SetCapture(hwnd);
        dragStart_ = PositionInParent(lParam);
        startSize_ = Horizontal() ? target_->Height() : target_->Width();
      }
      return 0;
    case WM_MOUSEMOVE:
      if (target_) {
        int delta = PositionInParent(lParam) - dragStart_;
        // When docked right or bottom, dragging toward the parent's start enlarges the target.
        if (GetAlign() == Align::Right || GetAlign() == Align::Bottom) delta = -delta;
        int room = Horizontal() ? Parent()->ClientHeight() : Parent()->ClientWidth();
        // Example: room 400, minSize_ 30, start size 100 dragged by 350 gives 370; when room less
        // minSize_ is below minSize_, the size stays at minSize_.
        int size = std::clamp(startSize_ + delta, minSize_, std::max(minSize_, room - minSize_));
        if (Horizontal())
          target_->SetHeight(size);
        else
          target_->SetWidth(size);
        // Repainting now lets the layout follow the cursor during the drag.
        UpdateWindow(Parent()->Handle());
      }
      break;
    case WM_LBUTTONUP:
      if (target_) {
        // target_ is cleared before ReleaseCapture, whose WM_CAPTURECHANGED would clear it as
        // well, and OnMoved fires only for a drag that ends with the button.
        target_ = nullptr;
        ReleaseCapture();
        if (OnMoved) OnMoved();
      }
      return 0;
    case WM_CAPTURECHANGED:
      target_ = nullptr;
      break;
  }
  return PaintedControl::WindowProc(hwnd, message, wParam, lParam);
}

}  // namespace ui
