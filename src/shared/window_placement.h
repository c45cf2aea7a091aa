// Where a main window stands: its first placement, its normal-state rectangle, whether a stored one
// shows on the desktop, and the placement keys of the settings files.
#pragma once

#include <windows.h>

#include <string_view>

#include "sys/ini.h"

namespace ui {
class Form;
}

namespace shared {

struct Placement {
  int left = 0, top = 0, width = 0, height = 0;
};

// 60 % of the screen in each direction (halves to even); left and top centre a window of the given
// width and height.
Placement DefaultPlacement(int screenWidth, int screenHeight, int width, int height);

// Whether the rectangle shows at least partly on the desktop.
bool OnScreen(const RECT& r);

// The window's rectangle in the normal state, also while it is minimised or maximised.
RECT NormalRect(const ui::Form& form, bool* maximized = nullptr);

// Writes "WindowState" (1 when maximized, else 0), then "ScreenX", "ScreenY", "Height" and "Width" of
// the window's normal placement.
void WriteWindowPlacement(sys::IniFile& ini, std::string_view section, HWND window, bool maximized);

}  // namespace shared
