// Whether a window's layout holds as the user sees it: every shown control lies inside its parent's client
// area (a scroll box's, as far as its scroll bars reach), with a size, apart from its shown siblings, the
// window on the screen, a panel draws nothing where its children lie, and every shown text fits its control
// measured with the control's font (a button's caption beside its picture and apart from it). Layouts are
// checked at the prefix's resolution (96 pixels per inch) and, in a run of the same test of their own, at
// 144: the resolution is a process's from its start, so that run is a new process of the test executable
// with the prefix's LogPixels set for it. The test executables show the programs' controls: they carry the
// programs' manifest (common controls 6, the theme).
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
// The form at its smallest size (SetMinSize), laid out, checked (with its picture of that name, when one is
// given) and put back to the size it had.
void ExpectLayoutHoldsAtMinimumSize(ui::Form& form, std::string_view context, std::string_view picture = {});

// The languages a program's layout is checked in: "designed" stands for its built-in texts (no language file
// there), then the shipped languages.
inline constexpr std::string_view kLayoutLanguages[] = {"designed", "english", "german"};

// One thing of a program the user can bring up: a window, a page or tab chosen, a panel unrolled, a dialog.
struct LayoutView {
  std::string name;
  // Brings it up and returns the window that shows it.
  std::function<ui::Form&()> show;
  // Checked also with that window at its smallest size.
  bool atMinimumSize = false;
  // Puts it away after the check (a dialog hidden again); nothing when empty.
  std::function<void(ui::Form&)> hide{};
};

// A program's windows walked as a user walks them: started in each language of kLayoutLanguages at 96 and 144
// pixels per inch, every view checked at its window's first size (where, at 144, a list's columns fit it if
// they did at 96) and, where asked, at the smallest; then
// started again with the window made smallest before those views first come up (a page built when first
// shown is built in that room). With ZARNIK_SHOTS set, each view's picture goes there as
// <program>_<language>_<resolution>_<view> (and _min, _made_small).
struct LayoutTour {
  std::string program;
  // Starts the program in that language with its first view's window shown.
  std::function<void(std::string_view language)> start;
  std::vector<LayoutView> views;
  // After the views of one start; nothing when empty.
  std::function<void()> stop{};
};
void ExpectLayoutHoldsOnTour(const LayoutTour& tour);

// With ZARNIK_SHOTS set to a folder, the form's picture as it is on the screen goes there as <name>.bmp.
void SaveWindowPicture(const ui::Form& form, std::string_view name);

// The resolution the screen is checked at: 96, or what the run of its own was started for.
int CheckedPixelsPerInch();
// Runs check at 96 pixels per inch and, in a run of the current test of its own, at 144 (there check alone
// runs, as the whole test does). The run's failures are this test's.
void AtBothResolutions(const std::function<void()>& check);

}  // namespace testing_support
