// Controls that paint themselves on a window class of the layer: the background is filled with the
// control's colour (unless it is left to the parent), Paint and then OnPaint draw the client area (also
// into a device context that WM_PRINTCLIENT hands), and a press and release of the left button inside the
// control make a click.
#pragma once

#include <functional>
#include <string>

#include "ui/control.h"

namespace ui {

class PaintedControl : public Control {
 public:
  // Runs after the control's own picture, on the same device context.
  std::function<void(HDC dc)> OnPaint;

 protected:
  PaintedControl(Component* owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {}

  // The control's own picture; the background is already filled.
  virtual void Paint(HDC dc) {}
  // False leaves the background as the parent drew it (transparent pictures).
  virtual bool FillsBackground() const { return true; }
  // Whether the left button makes clicks (not for controls whose parts handle the mouse).
  void SetTracksClicks(bool tracks) { tracksClicks_ = tracks; }

  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool tracksClicks_ = true;
};

}  // namespace ui
