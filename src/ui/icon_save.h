// Icons written to files: as an icon file of one 32-bit picture with its mask, or drawn on a bitmap
// of the icon's size over a background colour.
#pragma once

#include <windows.h>

#include <string>

#include "ui/graphics.h"

namespace ui {

bool SaveIconFile(HICON icon, const std::string& path);
bool SaveIconBitmap(HICON icon, const std::string& path, Color background = clWindow);

}  // namespace ui
