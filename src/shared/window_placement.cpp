#include "shared/window_placement.h"

#include "ui/form.h"

namespace shared {

bool OnScreen(const RECT& r) {
  RECT desktop{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
  desktop.right = desktop.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  desktop.bottom = desktop.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  RECT both{};
  return IntersectRect(&both, &r, &desktop);
}

RECT NormalRect(const ui::Form& form, bool* maximized) {
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  GetWindowPlacement(form.Handle(), &placement);
  if (maximized) *maximized = placement.showCmd == SW_SHOWMAXIMIZED || IsZoomed(form.Handle());
  return placement.rcNormalPosition;
}

}  // namespace shared
