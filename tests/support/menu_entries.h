// The texts of a menu's entries as the system holds them (a separator's is empty).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "sys/text.h"

namespace uitest {

inline std::vector<std::string> MenuEntries(HMENU menu) {
  std::vector<std::string> entries;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, i, text, 128, MF_BYPOSITION);
    entries.push_back(sys::Narrow(text));
  }
  return entries;
}

}  // namespace uitest
