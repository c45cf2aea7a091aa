// The exclusion checks survive a restart by the rows' texts, whatever place the sorted list gives them.
#include "cleanmanager/registry_exclusions.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "ui/form.h"

namespace {

using cleanmanager::kRegistryExclusionChecks;
using cleanmanager::LoadRegistryExclusionChecks;
using cleanmanager::SaveRegistryExclusionChecks;

// Each list is created with form_ as its parent and owner, in report style with checkboxes and
// sorting, so rows land in text order rather than insertion order.
class RegistryExclusionsTest : public ::testing::Test {
 protected:
  ui::ListView* MakeList(const std::vector<std::string>& texts) {
    auto* list = new ui::ListView(&form_, &form_);
    list->SetViewStyle(ui::ListViewStyle::Report);
    list->SetCheckBoxes(true);
    list->SetSorted(true);
    list->AddColumn("Маска");
    for (const std::string& text : texts) list->AddItem(text, {""});
    return list;
  }
  // Finds the row by its text and returns its check. A missing text records a test failure and
  // returns false, so the test goes on.
  static bool CheckedText(const ui::ListView& list, const std::string& text) {
    for (int row = 0; row < list.Count(); ++row)
      if (list.ItemText(row) == text) return list.Checked(row);
    ADD_FAILURE() << text;
    return false;
  }

  ui::Form form_;
  testing_support::TempFolder temp_;
};

TEST_F(RegistryExclusionsTest, ChecksFollowTheirTextsWhenTheSortPutsRowsElsewhere) {
  sys::IniFile ini(temp_.Path() + "\\vistomel.ini");
  ui::ListView* before = MakeList({"\\Software\\Microsoft\\Active Setup", "Shell Folders", "zeta"});
  // Every row but zeta is checked before saving.
  for (int row = 0; row < before->Count(); ++row) before->SetChecked(row, before->ItemText(row) != "zeta");
  SaveRegistryExclusionChecks(ini, *before);

  // After a restart a new row sorts in front of the others.
  ui::ListView* after = MakeList({"\\Software\\Microsoft\\Active Setup", "Shell Folders", "zeta", "\\AAA first"});
  // "\AAA first" sorts in front of the other rows and shifts each of them one place. The loaded
  // checks still follow the texts, and a text the file does not hold comes out checked.
  LoadRegistryExclusionChecks(ini, *after);
  EXPECT_TRUE(CheckedText(*after, "\\Software\\Microsoft\\Active Setup"));
  EXPECT_TRUE(CheckedText(*after, "Shell Folders"));
  EXPECT_FALSE(CheckedText(*after, "zeta"));
  EXPECT_TRUE(CheckedText(*after, "\\AAA first"));  // unknown: checked
}

// Keys "0" and "1" are the older format that keys checks by row number. Row 2 is absent from the
// file and loads as checked.
TEST_F(RegistryExclusionsTest, AFileWrittenByPositionIsStillRead) {
  sys::IniFile ini(temp_.Path() + "\\vistomel.ini");
  ini.WriteBool(kRegistryExclusionChecks, "0", true);
  ini.WriteBool(kRegistryExclusionChecks, "1", false);
  ui::ListView* list = MakeList({"a", "b", "c=d"});
  LoadRegistryExclusionChecks(ini, *list);
  EXPECT_TRUE(list->Checked(0));
  EXPECT_FALSE(list->Checked(1));
  EXPECT_TRUE(list->Checked(2));
  // A text the file cannot keep as a key is kept by its place.
  list->SetChecked(2, false);
  SaveRegistryExclusionChecks(ini, *list);
  EXPECT_EQ(ini.ReadString(kRegistryExclusionChecks, "2", ""), "0");
  EXPECT_EQ(ini.ReadString(kRegistryExclusionChecks, "b", ""), "0");
}

}  // namespace
