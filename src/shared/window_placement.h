// The first placement of a main window without saved settings.
#pragma once

#include <windows.h>

#include <string_view>

#include "sys/ini.h"

namespace shared {

struct Placement {
  int left = 0, top = 0, width = 0, height = 0;
};

// 60 % of the screen in each direction (halves to even); left and top centre a window of the given
// width and height.
Placement DefaultPlacement(int screenWidth, int screenHeight, int width, int height);

// Writes "WindowState" (1 when maximized, else 0), then "ScreenX", "ScreenY", "Height" and "Width" of
// the window's normal placement.
void WriteWindowPlacement(sys::IniFile& ini, std::string_view section, HWND window, bool maximized);

}  // namespace shared
