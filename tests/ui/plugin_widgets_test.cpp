// The drop-down combo box, the scroll box and the picture control on a real form.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>

#include "sys/text.h"
#include "ui/combobox.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/scrollbox.h"

namespace fs = std::filesystem;

namespace {

class WidgetsTest : public ::testing::Test {
 protected:
  // Each test gets a new 400 x 300 form that is never shown; its controls still get window
  // handles.
  WidgetsTest() : form_(nullptr, "WidgetsForm") { form_.SetBounds(0, 0, 400, 300); }
  ui::Form form_;
};

TEST_F(WidgetsTest, ComboBoxReportsOnlyTheUsersChoice) {
  ui::ComboBox combo(&form_, "combo");
  int changes = 0;
  combo.OnChange = [&] { ++changes; };
  combo.SetItems({"one", "two", "three"});
  combo.SetItemIndex(1);
  EXPECT_EQ(combo.ItemIndex(), 1);
  EXPECT_EQ(combo.Caption(), "two");
  // 7 is past the three items, so the selection becomes -1 instead of being clamped.
  combo.SetItemIndex(7);  // outside the items: none
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_EQ(changes, 0);
  // CB_SETCURSEL sends no notification by itself, so the test then sends the CBN_SELCHANGE that a
  // user's pick would give the form. OnChange answers only that notification.
  SendMessageW(combo.Handle(), CB_SETCURSEL, 2, 0);
  SendMessageW(form_.Handle(), WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.Handle()));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(combo.Caption(), "three");
  EXPECT_GT(combo.WidestItem(), 0);
}

TEST_F(WidgetsTest, ScrollBoxScrollsChildrenBeyondItsArea) {
  ui::ScrollBox box(&form_, "box");
  box.SetBounds(0, 0, 200, 100);
  auto* distant = new ui::Label(&box, &box, "distant");
  distant->SetBounds(10, 400, 50, 20);
  box.UpdateScrollRange();
  SCROLLINFO info = {};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE;
  GetScrollInfo(box.Handle(), SB_VERT, &info);
  // nMax is inclusive, so the label's bottom edge, 400 + 20 - 1 = 419, must fall within the range.
  EXPECT_GE(info.nMax, distant->Top() + distant->Height() - 1);
  SendMessageW(box.Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_GT(box.ScrollPosition().y, 0);
  // Scrolling moves the children up by the scroll position, and ScrollTo(0, 0) puts them back.
  EXPECT_EQ(distant->Top(), 400 - box.ScrollPosition().y);
  box.ScrollTo(0, 0);
  EXPECT_EQ(distant->Top(), 400);
}

TEST_F(WidgetsTest, ImageLoadsABitmapAndRefusesOtherFiles) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  // A folder named per process keeps parallel test runs from sharing files.
  fs::path folder = fs::path(temp) / ("zarnik_image_" + std::to_string(GetCurrentProcessId()));
  fs::create_directories(folder);
  // A 2 x 1 24-bit bitmap.
  const unsigned char bmp[] = {'B', 'M', 62, 0, 0, 0, 0, 0,  0, 0, 54, 0, 0,   0, 40, 0, 0,   0, 2, 0, 0,
                               0,   1,   0,  0, 0, 1, 0, 24, 0, 0, 0,  0, 0,   8, 0,  0, 0,   0, 0, 0, 0,
                               0,   0,   0,  0, 0, 0, 0, 0,  0, 0, 0,  0, 255, 0, 0,  0, 255, 0, 0, 0};
  std::ofstream(folder / "pic.bmp", std::ios::binary).write(reinterpret_cast<const char*>(bmp), sizeof bmp);
  // This file has a .bmp name but text content, so the later failed load shows that loading goes
  // by content.
  std::ofstream(folder / "not.bmp", std::ios::binary) << "no picture";
  ui::Image image(&form_, "image");
  image.SetBounds(0, 0, 100, 50);
  EXPECT_TRUE(image.LoadFromFile(sys::Narrow((folder / "pic.bmp").wstring())));
  EXPECT_EQ(image.PictureSize().cx, 2);
  image.SetProportional(true);
  image.SetStretch(true);
  RECT r = image.PictureRect();
  // A 2 x 1 picture stretched proportionally into 100 x 50 keeps its width at twice its height.
  EXPECT_EQ(r.right - r.left, 2 * (r.bottom - r.top));  // proportions kept
  EXPECT_FALSE(image.LoadFromFile(sys::Narrow((folder / "not.bmp").wstring())));
  // After a failed load the image is empty.
  EXPECT_TRUE(image.Empty());
  std::error_code ignored;
  // The error_code overload keeps a failed cleanup from throwing.
  fs::remove_all(folder, ignored);
}

}  // namespace
