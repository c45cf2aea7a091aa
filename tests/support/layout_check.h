// Whether a window's layout holds as the user sees it: every shown control lies inside its parent's client
// area, with a size, apart from its shown siblings, the window on the screen, and every shown text fits its
// control measured with the control's font. Layouts are checked at the prefix's resolution (96 pixels per
// inch) and, in a run of the same test of their own, at 144: the resolution is a process's from its start,
// so that run is a new process of the test executable with the prefix's LogPixels set for it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form.h"

namespace testing_support {

// One line per fault: "Form1.Button1 lies outside Panel2 (10,4 250x25 in 200x40)", a text that overflows, ...
// The form counts as shown, so that a dialog can be checked while it is closed.
std::vector<std::string> LayoutFaults(const ui::Form& form);
// A test failure for each fault; context names the language, resolution and size checked.
void ExpectLayoutHolds(const ui::Form& form, std::string_view context);
// The form at its smallest size (SetMinSize), laid out, checked and put back to the size it had.
void ExpectLayoutHoldsAtMinimumSize(ui::Form& form, std::string_view context);

// With ZARNIK_SHOTS set to a folder, the form's picture as it is on the screen goes there as <name>.bmp.
void SaveWindowPicture(const ui::Form& form, std::string_view name);

// The resolution the screen is checked at: 96, or what the run of its own was started for.
int CheckedPixelsPerInch();
// Runs check at 96 pixels per inch and, in a run of the current test of its own, at 144 (there check alone
// runs, as the whole test does). The run's failures are this test's.
void AtBothResolutions(const std::function<void()>& check);

}  // namespace testing_support
