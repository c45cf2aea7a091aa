// brosmick.ini, section "Preference": the page, the window placement, the info panels and the toolbar;
// and the skin named by the suite settings file.
#pragma once

namespace autorun {

// Window placement defaults: 60 % of the screen in each direction, centred (halves to even).
struct Placement {
  int left = 0, top = 0, width = 0, height = 0;
};
Placement DefaultPlacement(int screenWidth, int screenHeight, int width, int height);

// Reads the skin and the settings into the main window (the page change handler does not run).
void ReadSettings();
// Writes the settings at close; the main window is left in the normal state.
void SaveSettings();

}  // namespace autorun
