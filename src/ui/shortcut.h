// Menu shortcuts written as the menus show them: "Ctrl+Z", "F5", "Shift+Del", "Ctrl+Shift+S".
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace ui {

struct ShortCut {
  WORD key = 0;  // virtual-key code; 0: none
  bool ctrl = false, shift = false, alt = false;

  bool Empty() const { return key == 0; }
  bool operator==(const ShortCut&) const = default;
};

// Names and modifiers ignore case; an unknown text gives no shortcut.
ShortCut TextToShortCut(std::string_view text);
std::string ShortCutToText(const ShortCut& shortCut);
// The shortcut a key-down message stands for (the modifiers held now).
ShortCut ShortCutFromKey(WPARAM key, LPARAM keyData);

}  // namespace ui
