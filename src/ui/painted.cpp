#include "ui/painted.h"

namespace ui {

LRESULT PaintedControl::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == Handle()) {
    switch (message) {
      case WM_ERASEBKGND:
        if (FillsBackground()) FillBackground(reinterpret_cast<HDC>(wParam));
        return 1;
      case WM_PAINT: {
        // Ended also when a handler throws, or the window would ask to be painted for ever.
        struct Painting {
          HWND hwnd;
          PAINTSTRUCT ps;
          explicit Painting(HWND h) : hwnd(h) { BeginPaint(hwnd, &ps); }
          ~Painting() { EndPaint(hwnd, &ps); }
        } painting(hwnd);
        Paint(painting.ps.hdc);
        if (OnPaint) OnPaint(painting.ps.hdc);
        return 0;
      }
      case WM_PRINTCLIENT: {
        // The client area drawn into a device context of the caller's (a picture of the window).
        auto dc = reinterpret_cast<HDC>(wParam);
        if ((lParam & PRF_ERASEBKGND) && FillsBackground()) FillBackground(dc);
        Paint(dc);
        if (OnPaint) OnPaint(dc);
        return 0;
      }
      case WM_LBUTTONDOWN:
      case WM_LBUTTONUP:
      case WM_CAPTURECHANGED:
        if (tracksClicks_) TrackClick(message, lParam);
        break;
    }
  }
  return Control::WindowProc(hwnd, message, wParam, lParam);
}

}  // namespace ui
