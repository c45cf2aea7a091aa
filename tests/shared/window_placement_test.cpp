// The main window's placement: its defaults, the stored keys applied by each program's rules, and what is
// written back at close.
#include "shared/window_placement.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "support/pump.h"
#include "support/temp_folder.h"
#include "sys/ini.h"
#include "ui/form.h"

namespace {

using shared::Placement;
using shared::PlacementRules;
using Unusable = shared::PlacementRules::Unusable;

// DefaultPlacement is checked on fixed screen sizes, so the results do not depend on the test
// machine. In the third case the expected size is the 60 % share of the screen (600.6 to 601,
// 601.8 to 602), not the size passed to the call.
TEST(DefaultPlacementTest, SixtyPercentCentredWithHalvesToEven) {
  struct Case {
    int screenWidth, screenHeight, width, height;
    Placement expected;
  } cases[] = {
      {1280, 1024, 768, 614, {256, 205, 768, 614}},
      // 0.6 x 1005 = 603, 0.6 x 1015 = 609; 502.5 - 301.5 = 201; 507.5 - 304.5 = 203.
      {1005, 1015, 603, 609, {201, 203, 603, 609}},
      // 500.5 - 300 = 200.5 goes to 200, 500.5 - 299 = 201.5 to 202.
      {1001, 1003, 600, 598, {200, 202, 601, 602}},
  };
  // Each edge is compared on its own, tagged with the screen dimension it comes from, so a failure
  // shows which case broke.
  for (const Case& c : cases) {
    Placement p = shared::DefaultPlacement(c.screenWidth, c.screenHeight, c.width, c.height);
    EXPECT_EQ(p.left, c.expected.left) << c.screenWidth;
    EXPECT_EQ(p.top, c.expected.top) << c.screenHeight;
    EXPECT_EQ(p.width, c.expected.width) << c.screenWidth;
    EXPECT_EQ(p.height, c.expected.height) << c.screenHeight;
  }
  // 80 %: 820 by 613.6 -> 614; 512.5 - 410 = 102.5 -> 102; 383.5 - 307 = 76.5 -> 76.
  Placement p = shared::CentredDefaultPlacement(1025, 767, 0.8);
  EXPECT_EQ(p.width, 820);
  EXPECT_EQ(p.height, 614);
  EXPECT_EQ(p.left, 102);
  EXPECT_EQ(p.top, 76);
}

TEST(WindowPlacementTest, StoredKeysAreAppliedByEachProgramsRules) {
  // The form is placed on the real desktop, so the expected defaults are worked out from the
  // actual screen. centred gives the position the rules should choose for a given size.
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  const Placement d60 = shared::CentredDefaultPlacement(sw, sh), d80 = shared::CentredDefaultPlacement(sw, sh, 0.8);
  auto centred = [&](int width, int height) { return shared::DefaultPlacement(sw, sh, width, height); };
  // kept uses the plain defaults and keeps an off-screen position. clean replaces an unusable
  // placement with the whole 60 % default and treats a size below 100 as unusable. tweak uses an
  // 80 % default, centres the stored size when unusable, and reads a size below 100 or above
  // sixteen screens as absent. tool reads negative keys as zero.
  const PlacementRules kept, clean{.unusable = Unusable::kDefault, .minimumSize = 100},
      tweak{.screenShare = 0.8, .unusable = Unusable::kCentred, .absentBelow = 100, .absentAboveScreens = 16},
      tool{.negativeAsZero = true};
  // Each case gives the stored keys, the rules, and the rectangle, state and minimum window size
  // expected.
  struct Case {
    const char* keys;
    PlacementRules rules;
    Placement expected;
    bool maximized;
    SIZE minimum;  // the window's own minimum size
  } cases[] = {
      {"", kept, d60, false, {}},
      {"", tweak, d80, false, {}},
      {"Height=300\r\nWidth=400\r\nScreenX=10\r\nScreenY=20\r\nWindowstate=1\r\n", kept, {10, 20, 400, 300}, true, {}},
      // Only 1 maximizes; names compare without case.
      {"HEIGHT=300\r\nwidth=400\r\nscreenx=10\r\nScreenY=20\r\nWindowState=2\r\n", kept, {10, 20, 400, 300}, false, {}},
      // The missing edges centre the size just applied; numbers read as the class library reads them.
      {"Width=$190\r\nHeight=abc\r\n",
       kept,
       {centred(400, d60.height).left, centred(400, d60.height).top, 400, d60.height},
       false,
       {}},
      {"Width=300\r\nHeight=200\r\n",
       kept,
       {centred(500, 400).left, centred(500, 400).top, 500, 400},
       false,
       {500, 400}},
      // Off the desktop: kept, the same size centred, or the whole default.
      {"Height=300\r\nWidth=400\r\nScreenX=-30000\r\nScreenY=20\r\n", kept, {-30000, 20, 400, 300}, false, {}},
      {"Height=300\r\nWidth=400\r\nScreenX=-30000\r\nScreenY=20\r\n",
       tweak,
       {centred(400, 300).left, centred(400, 300).top, 400, 300},
       false,
       {}},
      {"Height=300\r\nWidth=400\r\nScreenX=-30000\r\nScreenY=20\r\nWindowstate=1\r\n", clean, d60, true, {}},
      // Too small to use.
      {"Height=300\r\nWidth=50\r\nScreenX=10\r\nScreenY=20\r\n", clean, d60, false, {}},
      {"Height=300\r\nWidth=150\r\nScreenX=10\r\nScreenY=20\r\n", clean, {10, 20, 150, 300}, false, {}},
      // A size out of the rules' bounds reads as absent: the default in its direction.
      {"Height=300\r\nWidth=99\r\nScreenX=10\r\nScreenY=20\r\n", tweak, {10, 20, d80.width, 300}, false, {}},
      {"Height=99999999\r\nWidth=400\r\nScreenX=10\r\nScreenY=20\r\n", tweak, {10, 20, 400, d80.height}, false, {}},
      // A negative key counts as zero.
      {"Height=300\r\nWidth=400\r\nScreenX=-4\r\nScreenY=-30000\r\nWindowstate=-1\r\n", tool, {0, 0, 400, 300}, false, {}},
  };
  testing_support::TempFolder folder;
  for (const Case& c : cases) {
    std::string file = folder.Write("placement.ini", std::string("[Preference]\r\n") + c.keys);
    ui::Form form;
    // The window's minimum size is set before reading, so a stored size below it is raised. For
    // example, the stored 300 by 200 becomes 500 by 400, centred.
    form.SetMinSize(c.minimum.cx, c.minimum.cy);
    // Odd starting bounds ensure that an edge left untouched by the read cannot match an expected
    // value by chance.
    form.SetBounds(1, 2, 3, 4);
    shared::ReadWindowPlacement(sys::IniReader(file), "Preference", form, c.rules);
    EXPECT_EQ(form.Left(), c.expected.left) << c.keys;
    EXPECT_EQ(form.Top(), c.expected.top) << c.keys;
    EXPECT_EQ(form.Width(), c.expected.width) << c.keys;
    EXPECT_EQ(form.Height(), c.expected.height) << c.keys;
    // Only WindowState=1 gives a maximized window. Other values and a missing key leave it normal.
    EXPECT_EQ(form.GetWindowState(), c.maximized ? ui::WindowState::Maximized : ui::WindowState::Normal) << c.keys;
  }
}

// A maximized window writes its restored rectangle with the state, in the key order shown. Reading
// that back with the default rules restores 40, 50, 400 by 300, maximized.
TEST(WindowPlacementTest, AMaximizedWindowKeepsItsNormalRectangle) {
  testing_support::TempFolder folder;
  std::string file = folder.Path() + "\\placement.ini";
  {
    ui::Form form;
    form.SetBounds(40, 50, 400, 300);
    form.Show();
    form.SetWindowState(ui::WindowState::Maximized);
    // Pumping messages lets the maximize take effect before the placement is taken.
    uitest::Pump();
    // The file object and the form live only inside this block, so both are gone before the file
    // is read back.
    sys::IniFile ini(file);
    ASSERT_TRUE(shared::WriteWindowPlacement(ini, "Preference", shared::CurrentPlacement(form)));
  }
  sys::IniReader written(file);
  EXPECT_EQ(written.ReadSection("Preference"),
            (std::vector<std::string>{"WindowState", "ScreenX", "ScreenY", "Height", "Width"}));
  ui::Form again;
  shared::ReadWindowPlacement(written, "Preference", again);
  EXPECT_EQ(again.Left(), 40);
  EXPECT_EQ(again.Top(), 50);
  EXPECT_EQ(again.Width(), 400);
  EXPECT_EQ(again.Height(), 300);
  EXPECT_EQ(again.GetWindowState(), ui::WindowState::Maximized);
  // A window not shown yet tells the state it is to show in.
  EXPECT_EQ(shared::CurrentPlacement(again).windowState, 1);
}

}  // namespace
