/*
 * Tests the round trip of rows through a report-style list view. FillAutorunList, ShowAutorunRow
 * and FillServiceList write rows, and AutorunRowAt and ServiceRowAt must read back the same
 * caption, sub-items and state image. AddFileIcon must add one picture per call, even for a file
 * that does not exist.
 */
#include "autorunmanager/autorun_list.h"

#include <gtest/gtest.h>

#include "sys/files.h"
#include "ui/form.h"
#include "ui/imagelist.h"
#include "ui/listview.h"

namespace {

using autorun::AutorunRow;

class AutorunListTest : public ::testing::Test {
 protected:
  AutorunListTest()
      : form_(nullptr, "Form1"),
        list_(&form_, "ListView2"),
        icons_(&form_, "IconsList"),
        states_(&form_, "ImageList1") {
    list_.SetViewStyle(ui::ListViewStyle::Report);
    for (const char* caption : {"Name", "Command", "Run", "Type"}) list_.AddColumn(caption, 100);
    // Two blank pictures give the state image indices 0 and 1 that the rows carry.
    states_.AddBlank();
    states_.AddBlank();
    list_.SetSmallImages(&icons_);
    list_.SetStateImages(&states_);
  }
  ui::Form form_;
  ui::ListView list_;
  ui::ImageList icons_, states_;
  autorun::FolderList folders_ = {"c:\\w\\", "c:\\u\\", "", "c:\\s\\", "c:\\w\\system32\\"};
};

TEST_F(AutorunListTest, RowsComeBackWhole) {
  std::vector<AutorunRow> rows = {
      {"tool",
       {"c:\\t.exe", "", "Registry - Current user, Run (Disabled)", "HKEY_CURRENT_USER", autorun::RegistryKeyPath(12),
        "tool", "12"},
       1,
       "c:\\t.exe"},
      {"a.lnk", {"c:\\a.exe", "Running", "StartUp folder - All users", "c:\\s\\a.lnk", "17"}, 0, ""},
      {"Win.ini - b.exe", {"b.exe", "", "win.ini - [Windows],Run", "Run", "20"}, 0, ""},
  };
  // Each row adds its own icon, so three rows make three images, and row i shows image i.
  autorun::FillAutorunList(list_, icons_, rows);
  ASSERT_EQ(list_.Count(), 3);
  EXPECT_EQ(icons_.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    AutorunRow back = autorun::AutorunRowAt(list_, i, folders_);
    EXPECT_EQ(back.caption, rows[i].caption);
    EXPECT_EQ(back.subItems, rows[i].subItems) << i;
    EXPECT_EQ(back.stateImage, rows[i].stateImage);
    EXPECT_EQ(list_.ItemImage(i), i);
  }
  // The first row is moved to place 8: placement text, key path and place sub-item change
  // together, and stateImage 0 marks it enabled.
  AutorunRow changed = rows[0];
  changed.subItems[2] = autorun::PlacementText(8);
  changed.subItems[4] = autorun::RegistryKeyPath(8);
  changed.subItems[6] = std::to_string(8);
  changed.stateImage = 0;
  autorun::ShowAutorunRow(list_, 0, changed);
  EXPECT_EQ(autorun::AutorunRowAt(list_, 0, folders_).subItems, changed.subItems);
  EXPECT_EQ(autorun::AutorunRowAt(list_, 0, folders_).stateImage, 0);
  // Row 5 is past the three rows and comes back with no sub-items instead of failing.
  EXPECT_TRUE(autorun::AutorunRowAt(list_, 5, folders_).subItems.empty());
}

TEST_F(AutorunListTest, ServiceRowsComeBackWhole) {
  std::vector<autorun::ServiceRow> rows = {{"Display", {"3", "Running", "svc"}, 0},
                                           {"other", {"6", "Stopped", "other"}, 1}};
  autorun::FillServiceList(list_, rows);
  ASSERT_EQ(list_.Count(), 2);
  EXPECT_EQ(autorun::ServiceRowAt(list_, 1).subItems, rows[1].subItems);
  EXPECT_EQ(autorun::ServiceRowAt(list_, 1).Name(), "other");
  EXPECT_EQ(autorun::ServiceRowAt(list_, 0).stateImage, 0);
}

TEST(FileIcon, OnePicturePerCallAndBlankForAMissingFile) {
  ui::ImageList images(nullptr, "Icons");
  // The running module gets index 0, and the missing file still gets a picture at index 1.
  EXPECT_EQ(autorun::AddFileIcon(images, sys::ModuleFileName()), 0);
  EXPECT_EQ(autorun::AddFileIcon(images, "c:\\nowhere\\missing.exe"), 1);
  EXPECT_EQ(images.Count(), 2);
}

}  // namespace
