#include "shared/window_placement.h"

#include "sys/text.h"
#include "ui/form.h"

namespace shared {
namespace {

RECT NormalRect(HWND window, bool* maximized) {
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  GetWindowPlacement(window, &placement);
  if (maximized) *maximized = placement.showCmd == SW_SHOWMAXIMIZED || IsZoomed(window);
  return placement.rcNormalPosition;
}

}  // namespace

Placement DefaultPlacement(int screenWidth, int screenHeight, int width, int height) {
  Placement p;
  p.height = static_cast<int>(sys::RoundHalfEven(0.6 * screenHeight));
  p.width = static_cast<int>(sys::RoundHalfEven(0.6 * screenWidth));
  p.left = static_cast<int>(sys::RoundHalfEven(screenWidth / 2.0 - width / 2.0));
  p.top = static_cast<int>(sys::RoundHalfEven(screenHeight / 2.0 - height / 2.0));
  return p;
}

bool OnScreen(const RECT& r) {
  RECT desktop{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
  desktop.right = desktop.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  desktop.bottom = desktop.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  RECT both{};
  return IntersectRect(&both, &r, &desktop);
}

RECT NormalRect(const ui::Form& form, bool* maximized) { return NormalRect(form.Handle(), maximized); }

void WriteWindowPlacement(sys::IniFile& ini, std::string_view section, HWND window, bool maximized) {
  RECT normal = NormalRect(window, nullptr);
  ini.WriteInteger(section, "WindowState", maximized ? 1 : 0);
  ini.WriteInteger(section, "ScreenX", normal.left);
  ini.WriteInteger(section, "ScreenY", normal.top);
  ini.WriteInteger(section, "Height", normal.bottom - normal.top);
  ini.WriteInteger(section, "Width", normal.right - normal.left);
}

}  // namespace shared
