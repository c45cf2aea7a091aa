/*
 * Computes a main window's default size and position, checks whether a rectangle shows on the
 * desktop, and maps the five placement keys of a settings section onto a StoredPlacement. At
 * start, ReadWindowPlacement fills a StoredPlacement through the pointers PlacementKeys hands out,
 * and ApplyWindowPlacement turns it into bounds under the program's PlacementRules. At close,
 * CurrentPlacement takes the normal-state rectangle and the maximized flag, and
 * WriteWindowPlacement writes them back through the same key list.
 */
#include "shared/window_placement.h"

#include <algorithm>
#include <cstdint>

#include "sys/text.h"
#include "ui/form.h"

namespace shared {
namespace {

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, 211.5 gives 212.
int Round(double value) { return static_cast<int>(sys::RoundHalfEven(value)); }

// The edge that centres a size: screen 1024, size 614 gives 512 - 307 = 205; screen 1023, size 600
// gives 211.5, rounded to 212.
int CentredEdge(int screen, int size) { return Round(screen / 2.0 - size / 2.0); }

std::optional<int> InBounds(const std::optional<int>& size, int screen, const PlacementRules& rules) {
  // The bounds are checked only when set above zero. The product is widened to 64 bits so a large
  // absentAboveScreens cannot overflow: with 2 and a 768 screen, a stored height of 1600 is above
  // 1536 and reads as absent.
  if (!size || (rules.absentBelow > 0 && *size < rules.absentBelow)) return std::nullopt;
  if (rules.absentAboveScreens > 0 && *size > static_cast<int64_t>(rules.absentAboveScreens) * screen)
    return std::nullopt;
  return size;
}

}  // namespace

// The returned size comes from share alone; width and height only place the edges. On 1024x768
// with width 614, height 461 and share 0.6, this gives left 205, top 154 (153.5 halves to even),
// and size 614 x 461.
Placement DefaultPlacement(int screenWidth, int screenHeight, int width, int height, double share) {
  return {CentredEdge(screenWidth, width), CentredEdge(screenHeight, height), Round(share * screenWidth),
          Round(share * screenHeight)};
}

Placement CentredDefaultPlacement(int screenWidth, int screenHeight, double share) {
  // The edges centre the default size itself, so both results use the same rounded width and
  // height.
  int width = Round(share * screenWidth), height = Round(share * screenHeight);
  return DefaultPlacement(screenWidth, screenHeight, width, height, share);
}

bool OnScreen(const RECT& r) {
  // The virtual screen spans all monitors, and its left and top may be negative when a monitor
  // stands left of or above the primary one.
  RECT desktop{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
  desktop.right = desktop.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  desktop.bottom = desktop.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  RECT both{};
  // Any shared area counts. A rectangle with no width or height never intersects, so it counts as
  // off the screen.
  return IntersectRect(&both, &r, &desktop);
}

RECT NormalRect(const ui::Form& form, bool* maximized) {
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  // The normal position is filled in even while the window is minimised or maximised, which is
  // what the settings keep.
  GetWindowPlacement(form.Handle(), &placement);
  // Either the show command or IsZoomed is enough to report the window as maximized.
  if (maximized) *maximized = placement.showCmd == SW_SHOWMAXIMIZED || IsZoomed(form.Handle());
  return placement.rcNormalPosition;
}

std::vector<SettingKey> PlacementKeys(const char* section, StoredPlacement& placement) {
  // Each key points into the caller's placement, so the list is valid only while that placement
  // lives, and reading through it fills that placement.
  return {{section, "WindowState", &placement.windowState},
          {section, "ScreenX", &placement.screenX},
          {section, "ScreenY", &placement.screenY},
          {section, "Height", &placement.height},
          {section, "Width", &placement.width}};
}

void ApplyWindowPlacement(ui::Form& form, const StoredPlacement& stored, const PlacementRules& rules) {
  StoredPlacement placement = stored;
  // The window state is clamped as well, so a stored -1 becomes 0 and leaves the window
  // unmaximized.
  if (rules.negativeAsZero)
    for (std::optional<int>* key :
         {&placement.height, &placement.width, &placement.screenX, &placement.screenY, &placement.windowState})
      if (*key && **key < 0) *key = 0;
  int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  Placement defaults = CentredDefaultPlacement(screenWidth, screenHeight, rules.screenShare);
  if (rules.followResolution) {
    // The default size is scaled from the design resolution to the form's: at 144 against 96, a
    // width of 614 becomes 921, and it is capped at the screen's width.
    defaults.width = std::min(MulDiv(defaults.width, form.PixelsPerInch(), ui::kDesignPixelsPerInch), screenWidth);
    defaults.height = std::min(MulDiv(defaults.height, form.PixelsPerInch(), ui::kDesignPixelsPerInch), screenHeight);
  }
  // The bounds set below must land on the normal rectangle, not on a maximized or minimised
  // window.
  if (form.GetWindowState() != ui::WindowState::Normal) form.SetWindowState(ui::WindowState::Normal);
  // The placement is the settings' now: the first showing must not centre the window over it.
  form.SetPosition(ui::FormPosition::Designed);
  // Height is taken before width; each one falls back to the default on its own, so a stored width
  // can pair with a default height.
  int height = InBounds(placement.height, screenHeight, rules).value_or(defaults.height);
  int width = InBounds(placement.width, screenWidth, rules).value_or(defaults.width);
  // The window may keep a size of its own (its minimum): the edges centre what it took.
  form.SetBounds(form.Left(), form.Top(), width, height);
  // The centring uses the size the form actually took after SetBounds, which its minimum size may
  // have enlarged.
  int left = placement.screenX.value_or(CentredEdge(screenWidth, form.Width()));
  int top = placement.screenY.value_or(CentredEdge(screenHeight, form.Height()));
  RECT placed{left, top, left + form.Width(), top + form.Height()};
  // The minimum-size test uses the stored or default sizes asked for, while the on-screen test
  // uses the size the form took.
  if (rules.unusable != PlacementRules::Unusable::kKept &&
      (width < rules.minimumSize || height < rules.minimumSize || !OnScreen(placed))) {
    // kDefault first resizes to the default size; kCentred keeps the stored size. Both then centre
    // the window.
    if (rules.unusable == PlacementRules::Unusable::kDefault)
      form.SetBounds(form.Left(), form.Top(), defaults.width, defaults.height);
    left = CentredEdge(screenWidth, form.Width());
    top = CentredEdge(screenHeight, form.Height());
  }
  form.SetBounds(left, top, form.Width(), form.Height());
  // Maximizing last keeps the placed rectangle as the normal one the window returns to. Any value
  // other than 1 leaves it normal.
  if (placement.windowState == 1) form.SetWindowState(ui::WindowState::Maximized);
}

void ReadWindowPlacement(const sys::IniSource& file, const char* section, ui::Form& form, const PlacementRules& rules) {
  StoredPlacement placement;
  // The keys write into placement through their pointers, so placement must not be copied in
  // between.
  ReadSettingKeys(file, PlacementKeys(section, placement));
  ApplyWindowPlacement(form, placement, rules);
}

StoredPlacement CurrentPlacement(const ui::Form& form) {
  bool maximized = false;
  RECT normal = NormalRect(form, &maximized);
  // A form not shown yet has no maximized placement, so the state it is set to show in counts as
  // well.
  maximized = maximized || form.GetWindowState() == ui::WindowState::Maximized;
  // The values follow StoredPlacement's field order: height, width, screenX, screenY, windowState.
  return {normal.bottom - normal.top, normal.right - normal.left, normal.left, normal.top, maximized ? 1 : 0};
}

bool WriteWindowPlacement(sys::IniFile& file, const char* section, StoredPlacement placement) {
  // The placement is taken by value because PlacementKeys needs a non-const reference to point
  // into.
  return WriteSettingKeys(file, PlacementKeys(section, placement));
}

}  // namespace shared
