// Where a main window stands: its normal-state rectangle and whether a stored one shows on the desktop.
#pragma once

#include <windows.h>

namespace ui {
class Form;
}

namespace shared {

// Whether the rectangle shows at least partly on the desktop.
bool OnScreen(const RECT& r);

// The window's rectangle in the normal state, also while it is minimised or maximised.
RECT NormalRect(const ui::Form& form, bool* maximized = nullptr);

}  // namespace shared
