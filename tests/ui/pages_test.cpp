// Page control, track bar and number edit on real windows.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "ui/form.h"
#include "ui/pagecontrol.h"
#include "ui/spinedit.h"
#include "ui/trackbar.h"
#include "support/pump.h"

namespace {

TEST(PageControl, HiddenPagesHaveNoTabButCodeCanShowThem) {
  ui::Form form(nullptr, "PagesForm");
  form.SetClientSize(300, 200);
  ui::PageControl pages(&form, "Pages");
  pages.SetBounds(0, 0, 300, 200);
  auto* a = new ui::TabSheet(&pages, &pages, "A");
  auto* b = new ui::TabSheet(&pages, &pages, "B");
  auto* c = new ui::TabSheet(&pages, &pages, "C");
  a->SetCaption("First");
  // Hiding B's tab removes it from the tab control but keeps it among the pages. The control
  // therefore shows two tabs, while C's PageIndex stays 2.
  b->SetTabVisible(false);
  form.Show();
  uitest::Pump();
  EXPECT_EQ(pages.ActivePage(), a);
  EXPECT_EQ(SendMessageW(pages.Handle(), TCM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(c->PageIndex(), 2);
  // Index 1 is B in page order, so code can activate a page whose tab is hidden.
  pages.SetActivePageIndex(1);
  EXPECT_EQ(pages.ActivePage(), b);
  EXPECT_TRUE(b->Visible());
  EXPECT_FALSE(a->Visible());
  pages.SetActivePage(c);
  // C is the second visible tab, so the tab control's selection is 1 although C's page index is 2.
  EXPECT_EQ(SendMessageW(pages.Handle(), TCM_GETCURSEL, 0, 0), 1);
  EXPECT_FALSE(b->Visible());
  // The active page fills the display area below the tabs.
  EXPECT_GT(c->Top(), 0);
  EXPECT_GT(c->Width(), 250);
}

TEST(NumberControls, ValuesClampAndCaptionsAreNumbers) {
  ui::Form form(nullptr, "NumbersForm");
  ui::SpinEdit spin(&form, "Spin");
  spin.SetRange(1, 100);
  // 500 is above the range 1..100 and is clamped to 100.
  spin.SetValue(500);
  EXPECT_EQ(spin.Value(), 100);
  EXPECT_EQ(spin.Caption(), "100");
  spin.SetCaption("abc");
  // Text that is not a number yields the minimum, 1.
  EXPECT_EQ(spin.Value(), 1);

  // The arrows step by the increment; a range below 0 lets the user type the minus sign.
  spin.SetValue(10);
  spin.SetIncrement(5);
  spin.SetFocus();
  // The up arrow adds the increment: 10 + 5 = 15.
  SendMessageW(spin.Handle(), WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(spin.Value(), 15);
  spin.SetRange(-50, 50);
  spin.SetCaption("");
  SendMessageW(spin.Handle(), WM_CHAR, L'-', 0);
  SendMessageW(spin.Handle(), WM_CHAR, L'7', 0);
  EXPECT_EQ(spin.Value(), -7);
  ui::TrackBar bar(&form, "Bar");
  bar.SetRange(0, 255);
  bar.SetPosition(300);
  EXPECT_EQ(bar.Position(), 255);
  EXPECT_EQ(bar.Caption(), "255");
  int changes = 0;
  bar.OnChange = [&] { ++changes; };
  bar.SetPosition(10);
  // Setting the position from code does not fire OnChange.
  EXPECT_EQ(changes, 0);
}

}  // namespace
