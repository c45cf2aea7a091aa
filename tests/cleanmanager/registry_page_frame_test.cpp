// The registry page in the clean manager's window: exclusions added in the dialog and their checks
// survive a restart, and closing during a search waits for it to unwind.
#include <gtest/gtest.h>
#include <windows.h>

#include "clean_fixture.h"
#include "cleanmanager/registry_page.h"

namespace {

class RegistryPageFrameTest : public cleantest::CleanManagerTest {
 protected:
  int RowOf(const ui::ListView& list, const std::string& text) {
    for (int row = 0; row < list.Count(); ++row)
      if (list.ItemText(row) == text) return row;
    return -1;
  }
};

TEST_F(RegistryPageFrameTest, ExclusionsAddedInTheDialogSurviveARestartWithTheirChecks) {
  Start();
  cleanmanager::TRegistryPage& page = *Main().RegistryPage;
  dialogs_.ExpectModal("RegMaskForm", [&](ui::Form&) {
    auto& dialog = *program_->forms.RegMaskForm;
    dialog.Edit1->SetText("\\Software\\Aardvark");
    dialog.Edit2->SetText("mine");
    dialog.Button1->Click();
    return ui::ModalResult::Ok;
  });
  page.Button8->Click();
  ui::ListView& exclusions = *Registry().ListView9;
  ASSERT_GE(RowOf(exclusions, "\\Software\\Aardvark"), 0);
  // Sorted first, in front of the built-in rows; one built-in row is turned off.
  exclusions.SetChecked(RowOf(exclusions, "Shell Folders"), false);

  Restart();
  ui::ListView& again = *Registry().ListView9;
  int mine = RowOf(again, "\\Software\\Aardvark");
  ASSERT_GE(mine, 0);
  EXPECT_TRUE(again.Checked(mine));
  EXPECT_EQ(again.ItemText(mine, 1), "mine");
  EXPECT_FALSE(again.Checked(RowOf(again, "Shell Folders")));
  EXPECT_TRUE(again.Checked(RowOf(again, "\\Software\\Microsoft\\Active Setup")));
}

TEST_F(RegistryPageFrameTest, ClosingDuringASearchAsksAndClosesOnlyAfterTheSearchUnwound) {
  Start();
  cleanmanager::TRegistryPage& page = *Main().RegistryPage;
  for (int k = 1; k < 9; ++k) Registry().ListView4->SetChecked(k, false);
  dialogs_.ExpectMessage("The Process of the registry scan not ended!", IDYES);
  // The close arrives while the search processes messages.
  PostMessageW(Main().Handle(), WM_CLOSE, 0, 0);
  page.Button1->Click();
  EXPECT_FALSE(page.Searching());
  EXPECT_TRUE(program_->flags.quitRequested);
  EXPECT_TRUE(program_->flags.regScanStopped);
  EXPECT_TRUE(IsWindow(Main().Handle()));
  MSG pending;
  EXPECT_TRUE(PeekMessageW(&pending, Main().Handle(), WM_CLOSE, WM_CLOSE, PM_NOREMOVE));
}

// No to message 35 keeps the registry search; message 36 is asked all the same, and its Yes stops the
// drive scan. The close that follows asks 35 anew; kept again, the window stays while the search runs on.
TEST_F(RegistryPageFrameTest, ClosingKeepsASearchTheUserKeptAndStillAsksAboutTheDriveScan) {
  Start();
  cleanmanager::TRegistryPage& page = *Main().RegistryPage;
  for (int k = 1; k < 9; ++k) Registry().ListView4->SetChecked(k, false);
  cleanmanager::ScanFlags& flags = program_->flags;
  flags.driveScanStopped = false;  // a drive scan runs too
  dialogs_.ExpectMessage("The Process of the registry scan not ended!", IDNO);
  dialogs_.ExpectMessage("The Process of the drives scan not ended!", IDYES);
  dialogs_.ExpectMessage("The Process of the registry scan not ended!", IDNO);
  PostMessageW(Main().Handle(), WM_CLOSE, 0, 0);
  page.Button1->Click();
  EXPECT_FALSE(page.Searching());
  EXPECT_TRUE(flags.driveScanStopped);
  EXPECT_TRUE(flags.driveScanAborted);
  EXPECT_FALSE(flags.regScanAborted);  // the search ran to its end
  EXPECT_TRUE(IsWindow(Main().Handle()));
  EXPECT_FALSE(CloseEndedTheLoop());
  MSG pending;
  EXPECT_FALSE(PeekMessageW(&pending, Main().Handle(), WM_CLOSE, WM_CLOSE, PM_NOREMOVE));
}

}  // namespace
