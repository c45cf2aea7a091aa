#include "ui/groupbox.h"

namespace ui {

GroupBox::GroupBox(Control* parent, std::string name) : GroupBox(parent, parent, std::move(name)) {}

GroupBox::GroupBox(Component* owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {
  CreateHandle(L"BUTTON", WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | BS_GROUPBOX, WS_EX_CONTROLPARENT, 185, 105);
}

GroupBox::GroupBox(Component* owner, Control* parent, Args args) : GroupBox(owner, parent, std::move(args.name)) {
  ApplyArgs(args);
}

RECT GroupBox::AlignRect() const {
  RECT r = Control::AlignRect();
  r.top += LineHeight(FontHandle());
  InflateRect(&r, -2, -2);
  return r;
}

LRESULT GroupBox::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == Handle()) {
    switch (message) {
      // The button class leaves the inside of the frame unpainted.
      case WM_ERASEBKGND:
        FillBackground(reinterpret_cast<HDC>(wParam));
        return 1;
      // The button class lets the mouse through to the parent; as a container the box takes it
      // (its hint, its pop-up menu).
      case WM_NCHITTEST:
        return HTCLIENT;
    }
  }
  return Control::WindowProc(hwnd, message, wParam, lParam);
}

}  // namespace ui
