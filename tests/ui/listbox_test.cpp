// List box and check-list box on a real form, as the user chooses and checks.
#include "ui/listbox.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ui/form.h"
#include "support/pump.h"

namespace {

using uitest::Click;
using uitest::Pump;
using Texts = std::vector<std::string>;

// Each test gets a shown 400x300 form to put its list box on.
class ListBoxTest : public ::testing::Test {
 protected:
  ListBoxTest() : form_(nullptr, "ListBoxForm") {
    form_.SetClientSize(400, 300);
    form_.Show();
    Pump();
  }
  // A point x pixels in from the row's left edge at half its height: a small x lands on a check
  // box, a larger one on the text.
  static POINT ItemPoint(ui::ListBox& box, int index, int x) {
    RECT r{};
    SendMessageW(box.Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    return {r.left + x, (r.top + r.bottom) / 2};
  }
  ui::Form form_;
};

TEST_F(ListBoxTest, TheUsersChoiceFiresClickAndRebuildsKeepTheItems) {
  ui::ListBox box(&form_, "ListBox1");
  box.SetBounds(10, 10, 200, 200);
  int clicks = 0;
  box.OnClick = [&] { ++clicks; };
  box.SetItems({"Regedit.exe", "Notepad.exe", "Far.exe"});
  box.SetItemData(1, 77);
  box.SetItemIndex(1);
  // A choice made by code fires no click.
  EXPECT_EQ(clicks, 0);
  Click(box.Handle(), ItemPoint(box, 2, 10));
  EXPECT_EQ(box.ItemIndex(), 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(box.ItemAt(ItemPoint(box, 0, 10).x, ItemPoint(box, 0, 10).y), 0);
  // Three rows end well above y 190, so a point there hits no item.
  EXPECT_EQ(box.ItemAt(10, 190), -1);

  box.SetSorted(true);
  EXPECT_EQ(box.Items(), (Texts{"Far.exe", "Notepad.exe", "Regedit.exe"}));
  // Sorting rebuilds the order, yet data and the choice stay with their texts.
  EXPECT_EQ(box.ItemData(1), 77);                       // Notepad.exe kept its data
  EXPECT_EQ(box.ItemText(box.ItemIndex()), "Far.exe");  // and the choice stayed on its item
  // In a sorted box AddItem returns the sorted place, and "Excel.exe" comes first.
  EXPECT_EQ(box.AddItem("Excel.exe"), 0);

  box.SetMultiSelect(true);
  box.SetItemIndex(-1);
  box.SetSelected(0, true);
  box.SetSelected(3, true);
  EXPECT_EQ(box.SelectedCount(), 2);
  // Rows 0 (Excel.exe) and 3 (Regedit.exe) are selected; deleting row 0 moves Regedit.exe to row
  // 2, still selected.
  box.DeleteItem(0);
  EXPECT_EQ(box.Count(), 3);
  EXPECT_TRUE(box.Selected(2));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ListBoxTest, CheckListBoxTogglesOnTheBoxAndKeepsChecksWithTheirItems) {
  ui::CheckListBox box(&form_, "CheckListBox2");
  box.SetBounds(10, 10, 300, 120);
  std::vector<int> toggled;
  // Only a toggle made by the user, with the mouse or the space bar, is reported here; SetChecked
  // below fires nothing.
  box.OnClickCheck = [&](int index) { toggled.push_back(index); };
  box.SetItems({"95", "98", "ME", "NT", "2000", "XP", "2003Server", "LH"});
  box.SetChecked(5, true);
  EXPECT_TRUE(toggled.empty());
  // x 6 falls on the check box and x 60 on the text.
  Click(box.Handle(), ItemPoint(box, 1, 6));   // on the box
  Click(box.Handle(), ItemPoint(box, 2, 60));  // on the text: a choice, no toggle
  EXPECT_EQ(toggled, (std::vector<int>{1}));
  EXPECT_TRUE(box.Checked(1));
  EXPECT_FALSE(box.Checked(2));
  EXPECT_EQ(box.ItemIndex(), 2);
  box.SetFocus();
  // The space bar toggles the focused item, row 2, which the click above chose.
  uitest::PostKey(box.Handle(), VK_SPACE);
  Pump();
  EXPECT_TRUE(box.Checked(2));

  box.SetColumns(3);  // rebuilt window: three columns across
  EXPECT_EQ(box.Columns(), 3);
  EXPECT_TRUE(GetWindowLongW(box.Handle(), GWL_STYLE) & LBS_MULTICOLUMN);
  std::vector<bool> checks;
  for (int i = 0; i < box.Count(); ++i) checks.push_back(box.Checked(i));
  // Rows 1, 2 and 5 are checked, the same as before the window was rebuilt.
  EXPECT_EQ(checks, (std::vector<bool>{false, true, true, false, false, true, false, false}));
  RECT column1{}, column2{};
  SendMessageW(box.Handle(), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&column1));
  SendMessageW(box.Handle(), LB_GETITEMRECT, 7, reinterpret_cast<LPARAM>(&column2));
  // Row 7 sits in a column to the right of row 0.
  EXPECT_GT(column2.left, column1.left);
  box.DeleteItem(0);
  box.InsertItem(0, "Vista");
  // The new row 0 comes in unchecked, while the old rows 1 and 5 are back in place with their
  // checks.
  EXPECT_FALSE(box.Checked(0));
  EXPECT_TRUE(box.Checked(1));
  EXPECT_TRUE(box.Checked(5));
}

}  // namespace
