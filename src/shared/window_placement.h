// Where a main window stands: the placement keys of a settings file (Height, Width, ScreenX, ScreenY,
// Windowstate), how a program applies them at start with the rules that differ by program, and what it
// writes back at close: the window's normal-state rectangle and whether it was maximized.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "shared/setting_keys.h"
#include "sys/ini.h"

namespace ui {
class Form;
}

namespace shared {

struct Placement {
  int left = 0, top = 0, width = 0, height = 0;
};

// The default size's share of the screen in each direction.
inline constexpr double kDefaultScreenShare = 0.6;

// The default size (share of the screen in each direction) and the edges that centre a window of the
// given width and height on the screen; halves to even.
Placement DefaultPlacement(int screenWidth, int screenHeight, int width, int height,
                           double share = kDefaultScreenShare);
// The default size, centred.
Placement CentredDefaultPlacement(int screenWidth, int screenHeight, double share = kDefaultScreenShare);

// Whether the rectangle shows at least partly on the desktop.
bool OnScreen(const RECT& r);

// The window's rectangle in the normal state, also while it is minimised or maximised.
RECT NormalRect(const ui::Form& form, bool* maximized = nullptr);

// The placement keys as a settings file holds them; each empty where the file gives no usable value.
struct StoredPlacement {
  std::optional<int> height, width, screenX, screenY, windowState;  // windowState 1: maximized
};

// The placement rules that differ by program.
struct PlacementRules {
  // The default size: this share of the screen in each direction, centred.
  double screenShare = kDefaultScreenShare;
  // What a stored rectangle gives when the desktop does not show it or a side is below minimumSize:
  // kept as it is, the same size centred, or the whole default placement.
  enum class Unusable { kKept, kCentred, kDefault } unusable = Unusable::kKept;
  int minimumSize = 0;
  // A stored height or width below absentBelow, or above absentAboveScreens times the screen's, reads as
  // absent (0: no such bound).
  int absentBelow = 0;
  int absentAboveScreens = 0;
  // A stored key below zero counts as zero (the small tools': the profile read under Wine gives "-4" as -4
  // where their windows want an edge on the screen).
  bool negativeAsZero = false;
};

// The five keys in the order they are written: WindowState, ScreenX, ScreenY, Height, Width.
std::vector<SettingKey> PlacementKeys(const char* section, StoredPlacement& placement);

// Places the window in the normal state: height, then width (each stored and in the rules' bounds, or the
// default), then left and
// top (stored, or centring the size the window took), then maximized when windowState is 1. The window
// keeps the place on its first showing.
void ApplyWindowPlacement(ui::Form& form, const StoredPlacement& placement, const PlacementRules& rules = {});
// The placement keys of the section, read as class-library integers, applied to the window.
void ReadWindowPlacement(const sys::IniSource& file, const char* section, ui::Form& form,
                         const PlacementRules& rules = {});

// What the settings keep of the window: its normal-state rectangle, and windowState 1 when it is
// maximized (a window not shown yet: when it is to show maximized).
StoredPlacement CurrentPlacement(const ui::Form& form);
// Writes "WindowState", "ScreenX", "ScreenY", "Height" and "Width" in one rewrite of the file.
[[nodiscard]] bool WriteWindowPlacement(sys::IniFile& file, const char* section, StoredPlacement placement);

}  // namespace shared
