// The list view on a real form: items and their values, the user's checks, selections, header clicks
// and drags, sorting, and the virtual mode for large lists.
#include "ui/listview.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"
#include "sys/files.h"
#include "ui/icon_file.h"
#include "ui/imagelist.h"
#include "support/pump.h"

namespace {

using uitest::Click;
using uitest::PostKey;
using uitest::Pump;

// Every test starts with a shown two-column list whose handlers record events as strings;
// "checking" records the state before the change and "checked" the state after, and allowChecks_
// decides whether a check change may go ahead.
class ListViewTest : public ::testing::Test {
 protected:
  ListViewTest() : form_(nullptr, "ListForm"), list_(&form_, "List") {
    form_.SetClientSize(400, 300);
    list_.SetAlign(ui::Align::Client);
    list_.AddColumn("Name", 150);
    list_.AddColumn("Size", 100);
    list_.OnItemChecking = [this](int row, bool& allow) {
      events_.push_back("checking " + std::to_string(row) + (list_.Checked(row) ? " on" : " off"));
      allow = allowChecks_;
    };
    list_.OnItemChecked = [this](int row) {
      events_.push_back("checked " + std::to_string(row) + (list_.Checked(row) ? " on" : " off"));
    };
    list_.OnSelectItem = [this](int row, bool selected) {
      events_.push_back((selected ? "selected " : "unselected ") + std::to_string(row));
    };
    list_.OnColumnClick = [this](int column) { events_.push_back("column " + std::to_string(column)); };
    form_.Show();
    Pump();
  }

  void Fill(int rows) {
    for (int i = 0; i < rows; ++i) list_.AddItem("item " + std::to_string(i), {std::to_string(i * 10)});
  }
  RECT ItemRect(int row) {
    RECT r{};
    ListView_GetItemRect(list_.Handle(), row, &r, LVIR_BOUNDS);
    return r;
  }
  // The point of an item's check box.
  POINT CheckBoxOf(int row) {
    RECT r = ItemRect(row);
    int y = (r.top + r.bottom) / 2;
    for (int x = r.left; x < r.left + 40; ++x) {
      LVHITTESTINFO hit{};
      hit.pt = {x, y};
      if (ListView_HitTest(list_.Handle(), &hit) == row && (hit.flags & LVHT_ONITEMSTATEICON)) return {x + 2, y};
    }
    ADD_FAILURE() << "no check box on row " << row;
    return {r.left + 8, y};
  }
  // A point 60 px into the row, taken as on the item's text rather than its check box.
  POINT TextOf(int row) {
    RECT r = ItemRect(row);
    return {r.left + 60, (r.top + r.bottom) / 2};
  }

  ui::Form form_;
  ui::ListView list_;
  std::vector<std::string> events_;
  bool allowChecks_ = true;
};

using Events = std::vector<std::string>;

TEST_F(ListViewTest, ItemsKeepTheirValuesThroughSortAndMove) {
  // Drawing turned back on leaves a hidden list hidden.
  list_.Hide();
  // Update brackets round a hidden list must not show it again.
  list_.BeginUpdate();
  list_.EndUpdate();
  EXPECT_FALSE(IsWindowVisible(list_.Handle()));
  list_.Show();

  list_.BeginUpdate();
  EXPECT_TRUE(list_.Updating());
  list_.SetCheckBoxes(true);
  Fill(5);
  list_.EndUpdate();
  EXPECT_FALSE(list_.Updating());
  EXPECT_TRUE(list_.Showing());
  ASSERT_EQ(list_.Count(), 5);
  // A text 3000 characters long checks that reading it back is not cut.
  std::string longText(3000, 'x');  // longer than any fixed buffer
  list_.SetItemText(4, 1, longText);
  EXPECT_EQ(list_.ItemText(4, 1), longText);
  list_.SetItemText(4, 1, "40");
  for (int i = 0; i < 5; ++i) list_.SetItemData(i, 100 + i);
  list_.SetChecked(3, true);
  list_.SetItemTextColor(3, ui::clRed);
  list_.SetItemIndex(3);
  EXPECT_TRUE(events_.empty());  // values set by code fire nothing

  // Descending by the number in the second column.
  list_.Sort([this](int a, int b) { return std::stoi(list_.ItemText(a, 1)) > std::stoi(list_.ItemText(b, 1)); });
  EXPECT_EQ(list_.ItemText(0), "item 4");
  EXPECT_EQ(list_.ItemText(1), "item 3");
  EXPECT_EQ(list_.ItemData(1), 103);
  EXPECT_TRUE(list_.Checked(1));
  EXPECT_EQ(list_.ItemTextColor(1), ui::clRed);
  EXPECT_EQ(list_.ItemIndex(), 1);
  EXPECT_EQ(list_.ItemText(4), "item 0");

  // After the sort the data reads 104, 103, 102, 101, 100; moving row 4 to the front gives 100,
  // 104, 103, 102, 101, and moving row 1 to the end gives the expected 100, 103, 102, 101, 104.
  list_.MoveItem(4, 0);  // before the first
  list_.MoveItem(1, 5);  // to the end
  std::vector<intptr_t> data;
  for (int i = 0; i < list_.Count(); ++i) data.push_back(list_.ItemData(i));
  EXPECT_EQ(data, (std::vector<intptr_t>{100, 103, 102, 101, 104}));
  list_.DeleteItem(1);
  EXPECT_EQ(list_.ItemData(1), 102);
  EXPECT_TRUE(events_.empty());
}

TEST_F(ListViewTest, TheUsersCheckRunsChangingThenChangedAndCanBeRefused) {
  list_.SetCheckBoxes(true);
  Fill(3);
  list_.SetChecked(2, true);
  Click(list_.Handle(), CheckBoxOf(1));
  EXPECT_EQ(events_, (Events{"checking 1 off", "checked 1 on"}));
  EXPECT_TRUE(list_.Checked(1));

  events_.clear();
  allowChecks_ = false;
  // With the check refused only "checking" is recorded, and row 2 stays checked.
  Click(list_.Handle(), CheckBoxOf(2));
  EXPECT_EQ(events_, (Events{"checking 2 on"}));
  EXPECT_TRUE(list_.Checked(2));

  // The space bar toggles the focused item.
  allowChecks_ = true;
  list_.SetItemIndex(0);
  events_.clear();
  list_.SetFocus();
  uitest::PostKey(list_.Handle(), VK_SPACE);
  Pump();
  EXPECT_EQ(events_, (Events{"checking 0 off", "checked 0 on"}));
}

TEST_F(ListViewTest, TheUsersSelectionAndHeaderClicksFireTheirEvents) {
  list_.SetMultiSelect(true);
  Fill(4);
  list_.SetItemIndex(0);
  EXPECT_TRUE(events_.empty());
  Click(list_.Handle(), TextOf(2));
  // A plain click moves the single choice, which unselects row 0 before row 2 is selected.
  EXPECT_EQ(events_, (Events{"unselected 0", "selected 2"}));
  EXPECT_EQ(list_.ItemIndex(), 2);

  events_.clear();
  {
    uitest::HeldKeys ctrl({VK_CONTROL});
    // Ctrl held while clicking adds row 3 without unselecting row 2.
    PostMessageW(list_.Handle(), WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(TextOf(3).x, TextOf(3).y));
    PostMessageW(list_.Handle(), WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(TextOf(3).x, TextOf(3).y));
    Pump();
  }
  EXPECT_EQ(events_, (Events{"selected 3"}));
  EXPECT_EQ(list_.SelectedRows(), (std::vector<int>{2, 3}));
  EXPECT_EQ(list_.SelectedCount(), 2);
  list_.SelectAll();
  EXPECT_EQ(list_.SelectedCount(), 4);
  list_.ClearSelection();
  EXPECT_EQ(list_.ItemIndex(), -1);

  events_.clear();
  HWND header = ListView_GetHeader(list_.Handle());
  RECT column{};
  Header_GetItemRect(header, 1, &column);
  Click(header, {(column.left + column.right) / 2, (column.top + column.bottom) / 2});
  EXPECT_EQ(events_, (Events{"column 1"}));
  // The sort mark in the clicked column's header.
  ui::ImageList marks(nullptr, "ListViewHeaderImages");
  // A blue swatch makes the header's sort mark visible as a colour on the screen.
  uitest::AddSwatch(marks, ui::clBlue);
  list_.SetSmallImages(&marks);
  list_.SetColumnImage(1, 0);
  HDITEMW item{};
  item.mask = HDI_FORMAT | HDI_IMAGE;
  Header_GetItem(header, 1, &item);
  EXPECT_TRUE(item.fmt & HDF_IMAGE);
  EXPECT_EQ(item.iImage, 0);
  RedrawWindow(header, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  EXPECT_TRUE(uitest::ShowsColor(header, RGB(0, 0, 255), &column));
  // An image index of -1 takes the mark away again.
  list_.SetColumnImage(1, -1);
  Header_GetItem(header, 1, &item);
  EXPECT_FALSE(item.fmt & HDF_IMAGE);
  list_.SetSmallImages(nullptr);
}

TEST_F(ListViewTest, CtrlASelectsEveryRowOfAMultiSelectListAsTheUsersSelection) {
  Fill(3);
  list_.SetItemIndex(0);
  auto ctrlA = [this] {
    uitest::HeldKeys ctrl({VK_CONTROL});
    PostKey(list_.Handle(), 'A');
    // Ctrl+A also arrives as WM_CHAR with character code 1, and both go in as the user's keys
    // would.
    PostMessageW(list_.Handle(), WM_CHAR, 1, 1);
    Pump();
  };
  ctrlA();
  // A list of one selected row does not select more.
  EXPECT_EQ(list_.SelectedRows(), (std::vector<int>{0}));  // a list of one selected row keeps it
  list_.SetMultiSelect(true);
  events_.clear();
  ctrlA();
  EXPECT_EQ(list_.SelectedRows(), (std::vector<int>{0, 1, 2}));
  // Row 0 was already selected, so only rows 1 and 2 fire events.
  EXPECT_EQ(events_, (Events{"selected 1", "selected 2"}));
  // A handler that takes the key keeps it from the list.
  list_.ClearSelection();
  list_.OnKeyDown = [](WORD& key, ui::ShiftState shift) {
    // Zeroing the key in the handler keeps the list from selecting everything.
    if (key == 'A' && shift.ctrl) key = 0;
  };
  ctrlA();
  EXPECT_EQ(list_.SelectedCount(), 0);
}

TEST_F(ListViewTest, AClickedColumnSortsAscendingThenTheOtherWayWithTheHeadersArrow) {
  HWND header = ListView_GetHeader(list_.Handle());
  auto arrows = [header] {
    std::vector<std::string> marks;
    for (int column = 0; column < 2; ++column) {
      HDITEMW item{};
      item.mask = HDI_FORMAT;
      Header_GetItem(header, column, &item);
      marks.push_back(item.fmt & HDF_SORTUP ? "up" : item.fmt & HDF_SORTDOWN ? "down" : "-");
    }
    return marks;
  };
  EXPECT_EQ(list_.GetSortOrder(), ui::SortOrder{});
  // Each click on the same column flips the direction, starting ascending, and only that column's
  // header shows the arrow.
  EXPECT_EQ(list_.ClickSort(1), (ui::SortOrder{1, true}));
  EXPECT_EQ(arrows(), (Events{"-", "up"}));
  EXPECT_EQ(list_.ClickSort(1), (ui::SortOrder{1, false}));
  EXPECT_EQ(arrows(), (Events{"-", "down"}));
  EXPECT_EQ(list_.ClickSort(1), (ui::SortOrder{1, true}));
  EXPECT_EQ(list_.ClickSort(0), (ui::SortOrder{0, true}));  // another column starts ascending
  EXPECT_EQ(arrows(), (Events{"up", "-"}));
  list_.SetSortOrder({});
  EXPECT_EQ(arrows(), (Events{"-", "-"}));
}

TEST_F(ListViewTest, TheUserDragsAnItemToAnotherPlace) {
  Fill(4);
  list_.SetDragMove(true);
  list_.SetItemData(0, 7);
  POINT from = TextOf(0), to = TextOf(2);
  PostMessageW(list_.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
  // The first move goes 20 px aside at the target's height, and the drop lands on row 2.
  PostMessageW(list_.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + 20, to.y));
  PostMessageW(list_.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
  PostMessageW(list_.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  Pump();
  std::vector<std::string> order;
  for (int i = 0; i < list_.Count(); ++i) order.push_back(list_.ItemText(i));
  // Row 0 is lifted and put in front of item 2, which leaves it at row 1 with its data.
  EXPECT_EQ(order, (std::vector<std::string>{"item 1", "item 0", "item 2", "item 3"}));
  EXPECT_EQ(list_.ItemData(1), 7);
}

TEST_F(ListViewTest, VirtualListsAskForTheirRowsAndKeepTheChecks) {
  list_.SetVirtual(true);
  list_.SetCheckBoxes(true);
  ASSERT_TRUE(list_.IsVirtual());
  EXPECT_EQ(list_.ColumnCount(), 2);
  EXPECT_EQ(list_.ColumnCaption(1), "Size");
  int asked = 0;
  // Rows are asked for only when needed: texts for both columns, with odd rows in red.
  list_.OnData = [&](int row, ui::ListRow& data) {
    ++asked;
    data.texts = {"row " + std::to_string(row), std::to_string(row * 2)};
    data.textColor = row % 2 ? ui::clRed : ui::clNone;
  };
  list_.SetItemCount(100000);
  Pump();
  EXPECT_EQ(list_.Count(), 100000);
  // Of 100000 rows only the shown ones are asked for.
  EXPECT_LT(asked, 1000);  // only what is shown
  // Row 99999 reports 99999 * 2 = 199998 in its second column.
  EXPECT_EQ(list_.ItemText(99999, 1), "199998");
  EXPECT_EQ(list_.ItemTextColor(3), ui::clRed);

  list_.SetChecked(5, true);
  EXPECT_TRUE(list_.Checked(5));
  Click(list_.Handle(), CheckBoxOf(1));
  EXPECT_EQ(events_, (Events{"checking 1 off", "checked 1 on"}));
  allowChecks_ = false;
  Click(list_.Handle(), CheckBoxOf(2));
  // A refused check leaves the virtual row unchecked, as with plain rows.
  EXPECT_FALSE(list_.Checked(2));

  // A range the user selects with Shift.
  events_.clear();
  list_.SetMultiSelect(true);
  Click(list_.Handle(), TextOf(6));
  {
    uitest::HeldKeys shift({VK_SHIFT});
    PostMessageW(list_.Handle(), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(TextOf(8).x, TextOf(8).y));
    PostMessageW(list_.Handle(), WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(TextOf(8).x, TextOf(8).y));
    Pump();
  }
  EXPECT_EQ(list_.SelectedRows(), (std::vector<int>{6, 7, 8}));
  for (int row : {6, 7, 8})
    EXPECT_NE(std::find(events_.begin(), events_.end(), "selected " + std::to_string(row)), events_.end()) << row;

  // A scan adding rows one by one: the list has them at once, the window every tenth of a second.
  list_.SetItemCount(0);
  // The count follows every call at once, while the window is told only now and then, and the wait
  // below gives it time to catch up.
  for (int count = 1; count <= 3000; ++count) list_.SetItemCount(count);
  EXPECT_EQ(list_.Count(), 3000);
  EXPECT_LT(ListView_GetItemCount(list_.Handle()), 3000);
  EXPECT_TRUE(uitest::PumpUntil([&] { return ListView_GetItemCount(list_.Handle()) == 3000; }));
  list_.SetItemCount(100000);
  list_.SetChecked(1, true);
  list_.SetChecked(5, true);

  list_.SetItemIndex(4);
  // Deleting row 0 moves the checks on rows 1 and 5 to 0 and 4, and the choice from row 4 to 3.
  list_.DeleteItem(0);
  EXPECT_EQ(list_.Count(), 99999);
  EXPECT_TRUE(list_.Checked(0));  // row 1 moved up
  EXPECT_TRUE(list_.Checked(4));
  EXPECT_EQ(list_.ItemIndex(), 3);
  list_.Clear();
  EXPECT_EQ(list_.Count(), 0);
}

TEST_F(ListViewTest, InfoTipsTakeTheHandlersTextCutToTheBuffer) {
  Fill(2);
  list_.OnInfoTip = [this](int row, std::string& tip) { tip = "File: " + list_.ItemText(row) + "\n\r\n\rSize: 10"; };
  // What the control asks when the mouse rests on row 1.
  wchar_t buffer[12] = L"item 1";
  NMLVGETINFOTIPW ask{};
  ask.hdr = {list_.Handle(), 0, static_cast<UINT>(LVN_GETINFOTIPW)};
  ask.pszText = buffer;
  ask.cchTextMax = 12;
  ask.iItem = 1;
  // Sent to the form, which receives the list's notifications and hands them to the list.
  SendMessageW(form_.Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&ask));
  EXPECT_EQ(std::wstring(buffer), L"File: item ");
}

// The colour of an item's text as the screen shows it.
TEST_F(ListViewTest, ItemsPaintInTheirOwnTextColour) {
  list_.AddItem("plain");
  list_.AddItem("missing file");
  list_.SetItemTextColor(1, RGB(255, 0, 0));
  // The list is repainted now so that its pixels can be read straight away.
  RedrawWindow(list_.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  auto hasRed = [this](int row) {
    RECT r = ItemRect(row);
    return uitest::ShowsColor(list_.Handle(), RGB(255, 0, 0), &r);
  };
  EXPECT_FALSE(hasRed(0));
  EXPECT_TRUE(hasRed(1));
}

// An .ico file of one 16 x 16 picture of 32 bits, all opaque red.
std::string RedIconFile() {
  // Appends value low byte first, in the given number of bytes: put(s, 22, 4) adds 22, 0, 0, 0.
  auto put = [](std::string& to, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) to += static_cast<char>(value >> (8 * i) & 0xFF);
  };
  // The picture comes to 12 + 2 + 2 + 24 + 1024 + 64 = 1128 bytes.
  std::string picture;
  for (uint32_t value : {40u, 16u, 32u}) put(picture, value, 4);
  put(picture, 1, 2);
  put(picture, 32, 2);
  for (int i = 0; i < 6; ++i) put(picture, 0, 4);
  for (int i = 0; i < 16 * 16; ++i) put(picture, 0xFFFF0000, 4);
  picture += std::string(16 * 4, '\0');  // the mask: all shown
  std::string file;
  put(file, 0, 2);
  put(file, 1, 2);
  put(file, 1, 2);
  file += std::string("\x10\x10\0\0", 4);
  put(file, 1, 2);
  put(file, 32, 2);
  put(file, static_cast<uint32_t>(picture.size()), 4);
  // The header before this value is 18 bytes long, so with this value's 4 bytes the picture starts
  // at byte 22.
  put(file, 22, 4);
  return file + picture;
}

TEST(ImageList, IconFilesAndBlanksKeepTheirPlaces) {
  ui::ImageList images(nullptr, "Flags", 16, 16);
  // A file that cannot be read adds nothing and returns -1.
  EXPECT_EQ(images.AddIconFile("C:\\no such folder\\flag.ico"), -1);
  std::string icon = RedIconFile();
  HICON red = ui::IconFromFileBytes(icon, 16, 16);
  ASSERT_NE(red, nullptr);
  DestroyIcon(red);
  // Broken files give no icon and never reach the system's loader: a height beyond the data, a
  // cut file, an offset past the end.
  std::string tall = icon, cut = icon.substr(0, icon.size() - 10), away = icon;
  // Byte 22 + 11 is the top byte of the picture's third value, which becomes far larger than the
  // data can hold.
  tall[22 + 11] = 0x28;
  // Byte 18 is the low byte of the value 22 written last, so the picture is looked for past the
  // end of the file.
  away[18] = 0x7F;
  for (const std::string& broken : {tall, cut, away, std::string("\0\0\1\0", 4)})
    EXPECT_EQ(ui::IconFromFileBytes(broken, 16, 16), nullptr);
  std::string path = sys::TempFolder() + "zarnik_flag_test.ico";
  ASSERT_TRUE(sys::WriteFileBytes(path, icon));
  // The file written from the same bytes becomes the list's first picture.
  EXPECT_EQ(images.AddIconFile(path), 0);
  (void)sys::DeleteFile(path);
  EXPECT_EQ(images.AddBlank(), 1);
  EXPECT_EQ(uitest::AddSwatch(images, ui::clRed), 2);
  // A blank draws nothing; the swatch draws its colour.
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 16);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 32, 16};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ImageList_Draw(images.Handle(), 1, dc, 0, 0, ILD_NORMAL);
  ImageList_Draw(images.Handle(), 0, dc, 16, 0, ILD_NORMAL);
  // The blank at index 1, drawn at x 0, leaves the white showing; the red icon at index 0 is drawn
  // at x 16.
  EXPECT_EQ(GetPixel(dc, 8, 8), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 24, 8), RGB(255, 0, 0));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  HICON copy = images.CreateIcon(2);
  EXPECT_NE(copy, nullptr);
  EXPECT_EQ(images.AddIcon(copy), 3);
  DestroyIcon(copy);
  // Index 5 is past the four pictures, so no icon is made.
  EXPECT_EQ(images.CreateIcon(5), nullptr);
  // Truncating keeps the pictures before the count, in place; a count beyond the list changes nothing.
  images.Truncate(9);
  EXPECT_EQ(images.Count(), 4);
  images.Truncate(2);
  EXPECT_EQ(images.Count(), 2);
  EXPECT_EQ(images.AddIcon(red = images.CreateIcon(0)), 2);
  DestroyIcon(red);
  // A negative count empties the list, and the next picture then goes in at index 0 again.
  images.Truncate(-1);
  EXPECT_EQ(images.Count(), 0);
  EXPECT_EQ(uitest::AddSwatch(images, ui::clRed), 0);
  images.Clear();
  EXPECT_EQ(images.Count(), 0);
}

}  // namespace
