// Icons read from .ico files. The file is checked before the system sees any of it: a broken or
// hostile file gives no icon, never a fault in the system's icon loader.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace ui {

// The picture of the file that fits width x height best, at that size; nullptr when the file is
// missing or not a sound icon file. The caller destroys the icon.
HICON LoadIconFile(const std::string& path, int width, int height);
// The same from the bytes of a file.
HICON IconFromFileBytes(std::string_view bytes, int width, int height);

}  // namespace ui
