// brosmick.ini, section "Preference": the page, the window placement, the info panels and the toolbar;
// and the skin named by the suite settings file.
#pragma once

#include "shared/window_placement.h"

namespace autorun {

// Window placement defaults: 60 % of the screen in each direction, centred (halves to even).
using shared::DefaultPlacement;
using shared::Placement;

// Reads the skin and the settings into the main window (the page change handler does not run).
void ReadSettings();
// Writes the settings at close; the main window is left in the normal state.
void SaveSettings();

}  // namespace autorun
