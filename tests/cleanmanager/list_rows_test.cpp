// The pop-up menus' row routines and the text export of a list.
#include "cleanmanager/list_rows.h"

#include <gtest/gtest.h>

#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "sys/files.h"
#include "ui/form.h"

namespace {

// Fixture: a list with check boxes and multi-select, holding rows row0 to row4, each with its
// index as size and k as kind.
class ListRowsTest : public ::testing::Test {
 protected:
  ListRowsTest() : form_(nullptr, "RowsForm"), list_(&form_, "List") {
    list_.SetCheckBoxes(true);
    list_.SetMultiSelect(true);
    list_.AddColumn("Name", 100);
    list_.AddColumn("Size", 100);
    list_.AddColumn("Kind", 100);
    for (int i = 0; i < 5; ++i) list_.AddItem("row" + std::to_string(i), {std::to_string(i), "k"});
  }
  // "C" for a checked row, "S" for a selected one, "-" for neither, per row.
  std::string States() {
    // A row that is both checked and selected gives "CS", for example.
    std::string s;
    for (int row = 0; row < list_.Count(); ++row)
      s += std::string(list_.Checked(row) ? "C" : "") + (list_.Selected(row) ? "S" : "") +
           (list_.Checked(row) || list_.Selected(row) ? "" : "-") + " ";
    return s;
  }
  std::string Captions() {
    std::string s;
    for (int row = 0; row < list_.Count(); ++row) s += list_.ItemText(row) + " ";
    return s;
  }

  ui::Form form_;
  ui::ListView list_;
};

TEST_F(ListRowsTest, ChecksAndSelectionsChangeAsTheMenusSay) {
  // With true these routines act on check boxes and with false on the selection, as the inversions
  // show: checks become C - C C C, and selections S S - S S become - - S - -.
  cleanmanager::CheckAllRows(list_, true);
  EXPECT_EQ(States(), "C C C C C ");
  cleanmanager::UncheckAllRows(list_, true);
  list_.SetChecked(1, true);
  cleanmanager::InvertRows(list_, true);
  EXPECT_EQ(States(), "C - C C C ");
  cleanmanager::CheckSelectedRows(list_, false);  // nothing selected: nothing changes
  EXPECT_EQ(States(), "C - C C C ");
  cleanmanager::CheckAllRows(list_, false);
  // Once every row is selected, this call clears the checks of all five rows and leaves only the
  // selections.
  cleanmanager::CheckSelectedRows(list_, false);
  EXPECT_EQ(States(), "S S S S S ");
  list_.SetSelected(2, false);
  cleanmanager::InvertRows(list_, false);
  EXPECT_EQ(States(), "- - S - - ");
  cleanmanager::UncheckAllRows(list_, false);
  EXPECT_EQ(States(), "- - - - - ");
}

TEST_F(ListRowsTest, DeletionsTakeNeighbouringRowsToo) {
  for (int row : {1, 2, 4}) list_.SetChecked(row, true);
  cleanmanager::DeleteRowsByChecked(list_, true);
  EXPECT_EQ(Captions(), "row0 row3 ");
  for (int i = 5; i < 8; ++i) list_.AddItem("row" + std::to_string(i));
  for (int row : {0, 2, 3}) list_.SetSelected(row, true);
  std::vector<std::string> told;
  // After the first deletion and three additions, the list is row0 row3 row5 row6 row7, so rows 0,
  // 2 and 3 are row0, row5 and row6. The callback gets each index while its text is still
  // readable.
  cleanmanager::DeleteRowsBySelection(list_, true, [&](int row) { told.push_back(list_.ItemText(row)); });
  EXPECT_EQ(Captions(), "row3 row7 ");
  EXPECT_EQ(told, (std::vector<std::string>{"row0", "row5", "row6"}));
  // With false, the two remaining unselected rows go too, emptying the list.
  cleanmanager::DeleteRowsBySelection(list_, false);
  EXPECT_EQ(list_.Count(), 0);
}

TEST_F(ListRowsTest, SavedTextHasOneLinePerRowAndAnEmptyLineAfterEach) {
  testing_support::TempFolder folder;
  list_.Clear();
  list_.AddItem("HKEY_CURRENT_USER\\Software\\x", {"Key not found", "12"});
  list_.AddItem("caption only");
  std::string file = folder.Path() + "\\list.txt";
  ASSERT_TRUE(cleanmanager::SaveListToText(list_, file, "The list could not be saved to "));
  // Cells are joined with " | " and each row's line is followed by an empty CRLF line. A
  // caption-only row has no separators.
  EXPECT_EQ(sys::ReadFileBytes(file).value(),
            "HKEY_CURRENT_USER\\Software\\x | Key not found | 12\r\n\r\ncaption only\r\n\r\n");
  // A file that cannot be made is reported.
  ui::ScriptedDialogs dialogs;
  ui::DialogsScope scope(dialogs);
  // The failure appears as a message box that the scripted dialogs answer with OK, and Satisfied
  // confirms that it was shown.
  dialogs.ExpectMessage("could not be saved", IDOK);
  EXPECT_FALSE(cleanmanager::SaveListToText(list_, folder.Path() + "\\no such folder\\list.txt",
                                            "The list could not be saved to "));
  EXPECT_TRUE(dialogs.Satisfied());
}

}  // namespace
