// The exclusion checks survive a restart by the rows' texts, whatever place the sorted list gives them,
// and the settings hold the rows in the order the sorted list shows them.
#include "cleanmanager/engine/registry_exclusions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/temp_folder.h"
#include "ui/form.h"
#include "ui/listview.h"

namespace {

using cleanmanager::kRegistryExclusionChecks;
using cleanmanager::OptionRows;
using cleanmanager::ReadRegistryExclusionChecks;
using cleanmanager::WriteRegistryExclusionChecks;

OptionRows Rows(const std::vector<std::string>& texts) {
  OptionRows rows;
  for (const std::string& text : texts) rows.push_back({text, ""});
  return rows;
}

bool CheckedText(const OptionRows& rows, const std::string& text) {
  for (const cleanmanager::OptionRow& row : rows)
    if (row.text == text) return row.checked;
  ADD_FAILURE() << text;
  return false;
}

class RegistryExclusionsTest : public ::testing::Test {
 protected:
  testing_support::TempFolder temp_;
  sys::IniFile ini_{temp_.Path() + "\\vistomel.ini"};
};

TEST_F(RegistryExclusionsTest, ChecksFollowTheirTextsWhenTheSortPutsRowsElsewhere) {
  OptionRows before = Rows({"\\Software\\Microsoft\\Active Setup", "Shell Folders", "zeta"});
  for (cleanmanager::OptionRow& row : before) row.checked = row.text != "zeta";
  ASSERT_TRUE(WriteRegistryExclusionChecks(ini_, before));

  // After a restart a new row sorts in front of the others.
  OptionRows after = Rows({"\\AAA first", "\\Software\\Microsoft\\Active Setup", "Shell Folders", "zeta"});
  ReadRegistryExclusionChecks(ini_, after);
  EXPECT_TRUE(CheckedText(after, "\\Software\\Microsoft\\Active Setup"));
  EXPECT_TRUE(CheckedText(after, "Shell Folders"));
  EXPECT_FALSE(CheckedText(after, "zeta"));
  EXPECT_TRUE(CheckedText(after, "\\AAA first"));  // unknown: checked
}

TEST_F(RegistryExclusionsTest, AFileWrittenByPositionIsStillRead) {
  EXPECT_TRUE(ini_.WriteBool(kRegistryExclusionChecks, "0", true));
  EXPECT_TRUE(ini_.WriteBool(kRegistryExclusionChecks, "1", false));
  OptionRows rows = Rows({"a", "b", "c=d"});
  ReadRegistryExclusionChecks(ini_, rows);
  EXPECT_TRUE(rows[0].checked);
  EXPECT_FALSE(rows[1].checked);
  EXPECT_TRUE(rows[2].checked);
  // A text the file cannot keep as a key is kept by its place.
  rows[2].checked = false;
  ASSERT_TRUE(WriteRegistryExclusionChecks(ini_, rows));
  EXPECT_EQ(ini_.ReadString(kRegistryExclusionChecks, "2", ""), "0");
  EXPECT_EQ(ini_.ReadString(kRegistryExclusionChecks, "b", ""), "0");
}

// A file written by position counts the rows as the list shows them: the settings sort the rows as the
// sorted list does, a text before the equal ones that came earlier.
TEST(RegistryExclusionOrder, TheSettingsSortTheRowsAsTheSortedListShowsThem) {
  const std::vector<std::string> texts = {"Shell Folders",
                                          "\\Software\\Microsoft\\Active Setup",
                                          "zeta",
                                          "Zeta",
                                          "\\software\\vendor",
                                          "a-b",
                                          "ab",
                                          "a b",
                                          "_under",
                                          "10",
                                          "9",
                                          "Ärger",
                                          "\\Software\\Microsoft\\Windows\\CurrentVersion",
                                          "",
                                          "zeta"};
  ui::Form form(nullptr, "SortForm");
  ui::ListView list(&form, "Sorted");
  list.SetSorted(true);
  list.AddColumn("Text");
  OptionRows rows;
  for (size_t i = 0; i < texts.size(); ++i) {
    list.SetItemData(list.AddItem(texts[i]), static_cast<intptr_t>(i));
    rows.push_back({texts[i], std::to_string(i)});
  }
  cleanmanager::SortAsListed(rows);
  ASSERT_EQ(list.Count(), static_cast<int>(rows.size()));
  for (int row = 0; row < list.Count(); ++row)
    EXPECT_EQ(std::to_string(list.ItemData(row)), rows[row].description) << row << " " << list.ItemText(row);
}

}  // namespace
