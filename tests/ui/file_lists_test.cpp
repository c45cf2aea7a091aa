// The chained drive, folder and file lists, the string grid's cell editor and the date picker, on a
// real form as the user works them.
#include "ui/file_lists.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "support/pump.h"
#include "support/temp_folder.h"
#include "ui/datetimepicker.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/stringgrid.h"

namespace {

using uitest::Pump;
using Texts = std::vector<std::string>;

// Each test gets a 500x400 form that is already shown and pumped, so controls created on it come
// up on a live window.
class FileListsTest : public ::testing::Test {
 protected:
  FileListsTest() : form_(nullptr, "FileListsForm") {
    form_.SetClientSize(500, 400);
    form_.Show();
    Pump();
  }
  ui::Form form_;
};

TEST_F(FileListsTest, FoldersOpenIntoTheFileListWithItsMasks) {
  testing_support::TempFolder folder;
  folder.Write("b.ICO", "x");
  folder.Write("a.exe", "x");
  folder.Write("notes.txt", "x");
  folder.Write("Sub\\inner.ico", "x");
  ui::DriveComboBox drives(&form_, "Drives");
  ui::DirectoryListBox folders(&form_, "Folders");
  ui::FileListBox files(&form_, "Files");
  folders.SetBounds(0, 30, 200, 150);
  // Once linked, a directory set on the folder list flows on to the file list, and the drive box
  // follows it.
  ui::LinkFileLists(drives, folders, files);
  // The mask is set before the directory so the first fill already uses it; "b.ICO" matching
  // "*.ico" shows the match ignores case, and notes.txt and the Sub folder stay out of the file
  // list.
  files.SetMask("*.ico;*.exe");
  folders.SetDirectory(folder.Path());
  // Expects the temporary folder on drive C, reported in lower case with its colon.
  EXPECT_EQ(drives.Drive(), "c:");
  EXPECT_EQ(files.Items(), (Texts{"a.exe", "b.ICO"}));
  // The folder list ends with the open folder's subfolders, so its last row is Sub.
  EXPECT_EQ(folders.RowDirectory(folders.Count() - 1), folder.Path() + "\\Sub");
  // The first row is the drive's root; substr(1) skips the drive letter so the check does not
  // depend on which drive it is.
  EXPECT_EQ(folders.RowDirectory(0).substr(1), ":\\");

  // A double click on the subfolder opens it.
  int sub = folders.Count() - 1;
  // LB_GETITEMRECT gives the row's client rectangle; the click goes 5 px in from its left edge at
  // half its height.
  RECT r{};
  SendMessageW(folders.Handle(), LB_GETITEMRECT, sub, reinterpret_cast<LPARAM>(&r));
  LPARAM at = MAKELPARAM(r.left + 5, (r.top + r.bottom) / 2);
  // Down, up, double click, up is the sequence Windows itself sends for a double click; the posted
  // messages run only in the Pump below.
  PostMessageW(folders.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(folders.Handle(), WM_LBUTTONUP, 0, at);
  PostMessageW(folders.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  PostMessageW(folders.Handle(), WM_LBUTTONUP, 0, at);
  Pump();
  // Opening the subfolder also moves the linked file list, which keeps its mask, so only inner.ico
  // shows.
  EXPECT_EQ(files.Directory(), folder.Path() + "\\Sub");
  EXPECT_EQ(files.Items(), Texts{"inner.ico"});

  // A full path is accepted even though the list now shows Sub, and FileName gives it back
  // unchanged.
  EXPECT_TRUE(files.SetFileName(folder.Path() + "\\a.exe"));
  EXPECT_EQ(files.FileName(), folder.Path() + "\\a.exe");
  // A name that cannot be found returns false and leaves FileName empty.
  EXPECT_FALSE(files.SetFileName("missing.exe"));
  EXPECT_EQ(files.FileName(), "");
}

// Grid calls take the column first: EditCell(1, 0) later succeeds, which it could not do on the
// fixed column 0, so it opens column 1 of row 0.
TEST_F(FileListsTest, GridCellsAreEditedInPlaceExceptTheFixedColumns) {
  ui::StringGrid grid(&form_, "Grid");
  grid.SetBounds(0, 0, 300, 120);
  grid.AddColumn("Key", 100);
  grid.AddColumn("Value", 150);
  grid.SetRowCount(2);
  grid.SetCell(0, 0, "explorer");
  grid.SetFixedCols(1);
  // Column 0 is fixed after SetFixedCols(1), so its cell refuses the editor.
  EXPECT_FALSE(grid.EditCell(0, 0));
  // A click on a value cell opens the editor there; typing and Enter keep the text.
  RECT r{};
  // For LVM_GETSUBITEMRECT the rectangle is an input too: top carries the subitem (1, the Value
  // column) and left the LVIR_ flag, while wParam gives the row.
  r.top = 1;
  r.left = LVIR_LABEL;
  SendMessageW(grid.Handle(), LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  uitest::Click(grid.Handle(), {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  // ASSERT rather than EXPECT, because the next lines go through CellEditor().
  ASSERT_TRUE(grid.Editing());
  uitest::PostText(grid.CellEditor()->Handle(), L"1");
  // Enter ends the edit and writes the typed "1" into column 1 of row 1.
  uitest::PostKey(grid.CellEditor()->Handle(), VK_RETURN);
  Pump();
  EXPECT_FALSE(grid.Editing());
  EXPECT_EQ(grid.Cell(1, 1), "1");
  // Escape drops the edit.
  ASSERT_TRUE(grid.EditCell(1, 0));
  uitest::PostText(grid.CellEditor()->Handle(), L"dropped");
  uitest::PostKey(grid.CellEditor()->Handle(), VK_ESCAPE);
  Pump();
  // The cell keeps its earlier empty text and the neighbouring cell is left alone.
  EXPECT_EQ(grid.Cell(1, 0), "");
  EXPECT_EQ(grid.Cell(0, 0), "explorer");
  grid.SetRowCount(1);
  EXPECT_EQ(grid.RowCount(), 1);
}

// A date set by code is stored without firing OnChange, and an impossible date leaves the stored
// one in place.
TEST_F(FileListsTest, DatePickerKeepsTheDateSetWithoutAChangeEvent) {
  ui::DateTimePicker picker(&form_, "Picker");
  picker.SetFormat("dd.MM.yyyy");
  int changes = 0;
  // The handler only counts, so the test can show that SetDate never calls it.
  picker.OnChange = [&] { ++changes; };
  std::chrono::year_month_day date{std::chrono::year(2004), std::chrono::month(3), std::chrono::day(5)};
  picker.SetDate(date);
  Pump();
  EXPECT_EQ(picker.Date(), date);
  EXPECT_EQ(changes, 0);
  // February 2004 has only 29 days, so day 30 does not exist.
  picker.SetDate(std::chrono::year_month_day{std::chrono::year(2004), std::chrono::month(2), std::chrono::day(30)});
  EXPECT_EQ(picker.Date(), date);  // an invalid date is ignored
}

}  // namespace
