// The disk and temporary-folder pages in the started program: shown by their buttons, with the
// settings' options, and a search that the close check stops.
#include <gtest/gtest.h>

#include "clean_fixture.h"
#include "cleanmanager/disk_page.h"
#include "cleanmanager/folders_page.h"
#include "support/pump.h"
#include "ui/application.h"

namespace {

using cleantest::CleanManagerTest;

class PagesTest : public CleanManagerTest {};

TEST_F(PagesTest, TheDiskPageShowsTheDrivesAndTheStoredOptions) {
  sys::WriteFileBytes(Ini(), "[main]\r\nScan_zero=1\r\nDeleteType=2\r\ndelete_path=C:\\moved\r\n");
  Start();
  cleanmanager::TForm1& f = Main();
  ASSERT_NE(f.DiskPage, nullptr);
  cleanmanager::TDiskPage& page = *f.DiskPage;
  f.ToolButton2->Click();
  EXPECT_TRUE(f.FilesPanel->Visible());
  ASSERT_GT(page.ListView3->Count(), 0);
  EXPECT_EQ(page.ListView3->ItemText(0), "C");
  EXPECT_TRUE(page.ListView3->Checked(0));
  EXPECT_TRUE(f.CheckBox7->Checked());
  EXPECT_TRUE(f.RadioButton3->Checked());
  EXPECT_TRUE(f.Edit5->Enabled()) << "the move mode's folder is open to edit";
  EXPECT_TRUE(page.Button6->Enabled());
  EXPECT_EQ(f.ListView7->Count(), 64);
  EXPECT_EQ(page.ListView2->ColumnCount(), 3);
  // The options panel takes the page and gives it back.
  page.Button4->Click();
  EXPECT_TRUE(f.PageControl1->Visible());
  EXPECT_FALSE(page.ListView2->Visible());
  page.Button4->Click();
  EXPECT_FALSE(f.PageControl1->Visible());
  EXPECT_TRUE(page.ListView2->Visible());
}

TEST_F(PagesTest, ClosingDuringASearchAsksAndWaitsForTheWalk) {
  Start();
  cleanmanager::TForm1& f = Main();
  cleanmanager::TDiskPage& page = *f.DiskPage;
  f.ToolButton2->Click();
  page.Button5->Click();
  page.Button5->Click();  // paused: the walk waits inside
  EXPECT_FALSE(program_->flags.DriveScanIdle());
  dialogs_.ExpectMessage("The Process of the drives scan not ended!", IDYES);
  f.Close();
  EXPECT_TRUE(program_->flags.driveScanStopped);
  EXPECT_TRUE(program_->flags.quitRequested);
  EXPECT_FALSE(program_->flags.driveScanPaused);
  EXPECT_EQ(page.Button5->Tag(), 0);
  EXPECT_TRUE(CloseEndedTheLoop());
}

TEST_F(PagesTest, TheTemporaryFoldersPageMeasuresTheUsersTempFolder) {
  Start();
  cleanmanager::TForm1& f = Main();
  ASSERT_NE(f.FoldersPage, nullptr);
  cleanmanager::TFoldersPage& page = *f.FoldersPage;
  f.ToolButton3->Click();
  EXPECT_TRUE(f.FoldersPanel->Visible());
  ASSERT_TRUE(uitest::PumpUntil([&] { return !page.Busy(); }));
  ASSERT_GT(page.ListView8->Count(), 0);
  EXPECT_EQ(page.ListView8->ItemText(0, 1), program_->folders.temp);
  EXPECT_FALSE(page.ListView8->ItemText(0, 2).empty());
  EXPECT_TRUE(page.Button9->Enabled());
  EXPECT_FALSE(page.Label32->Caption().empty());
}

}  // namespace
