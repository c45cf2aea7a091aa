// The disk and temporary-folder pages in the started program: shown by their buttons, with the
// settings' options, and a search that the close check stops.
#include <gtest/gtest.h>

#include <functional>

#include "clean_fixture.h"
#include "cleanmanager/dialogs.h"
#include "cleanmanager/disk_page.h"
#include "cleanmanager/folders_page.h"
#include "support/pump.h"
#include "ui/application.h"

namespace {

using cleantest::CleanManagerTest;

class PagesTest : public CleanManagerTest {};

TEST_F(PagesTest, TheDiskPageShowsTheDrivesAndTheStoredOptions) {
  EXPECT_TRUE(sys::WriteFileBytes(Ini(), "[main]\r\nScan_zero=1\r\nDeleteType=2\r\ndelete_path=C:\\moved\r\n"));
  Start();
  cleanmanager::TForm1& f = Main();
  ASSERT_NE(f.DiskPage, nullptr);
  cleanmanager::TDiskPage& page = *f.DiskPage;
  f.ToolButton2->Click();
  EXPECT_TRUE(f.FilesPanel->Visible());
  ASSERT_GT(page.ListView3->Count(), 0);
  EXPECT_EQ(page.ListView3->ItemText(0), "C");
  EXPECT_TRUE(page.ListView3->Checked(0));
  EXPECT_TRUE(Disk().CheckBox7->Checked());
  EXPECT_TRUE(Disk().RadioButton3->Checked());
  EXPECT_TRUE(Disk().Edit5->Enabled()) << "the move mode's folder is open to edit";
  EXPECT_TRUE(page.Button6->Enabled());
  EXPECT_EQ(Disk().ListView7->Count(), 64);
  EXPECT_EQ(page.ListView2->ColumnCount(), 3);
  // The options panel takes the page and gives it back.
  page.Button4->Click();
  EXPECT_TRUE(Disk().PageControl1->Visible());
  EXPECT_FALSE(page.ListView2->Visible());
  page.Button4->Click();
  EXPECT_FALSE(Disk().PageControl1->Visible());
  EXPECT_TRUE(page.ListView2->Visible());
}

// The hidden pages are built when one is first shown, with the stored options; a run that never shows
// them writes the same file as one that built them.
TEST_F(PagesTest, HiddenPagesAreBuiltWhenFirstShownAndKeepTheStoredOptionsUntilThen) {
  const std::string stored = "[main]\r\nScan_zero=1\r\nDeleteType=2\r\ndelete_path=C:\\moved\r\n[regmasks]\r\n8=1\r\n";
  ASSERT_TRUE(sys::WriteFileBytes(Ini(), stored));
  Start();
  Stop();
  std::optional<std::string> written = sys::ReadFileBytes(Ini());

  ASSERT_TRUE(sys::WriteFileBytes(Ini(), stored));
  buildPages_ = false;
  Start();
  cleanmanager::TForm1& f = Main();
  EXPECT_EQ(f.RegistryPage, nullptr);
  EXPECT_EQ(f.DiskPage, nullptr);
  EXPECT_EQ(f.FoldersPage, nullptr);
  EXPECT_EQ(f.Lists, nullptr);
  Stop();
  EXPECT_EQ(sys::ReadFileBytes(Ini()), written);

  Start();
  Main().ToolButton2->Click();
  ASSERT_NE(Main().DiskPage, nullptr);
  EXPECT_NE(Main().RegistryPage, nullptr);
  EXPECT_TRUE(Main().FilesPanel->Visible());
  EXPECT_TRUE(Disk().CheckBox7->Checked());
  EXPECT_TRUE(Disk().RadioButton3->Checked());
  EXPECT_EQ(Disk().Edit5->Text(), "C:\\moved");
  EXPECT_EQ(Main().DiskPage->ListView3->ItemText(0), "C");
}

TEST_F(PagesTest, OptionsThatFollowABoxStartAsTheStoredBoxAndFollowDefault) {
  EXPECT_TRUE(sys::WriteFileBytes(Ini(), "[main]\r\nScan_lnk=0\r\nScanDisk_mask=0\r\n"));
  Start();
  cleanmanager::TForm1& f = Main();
  cleanmanager::TDiskPage& page = *f.DiskPage;
  auto maskControls = [&] {
    std::vector<bool> enabled{Disk().ListView7->Enabled()};
    for (ui::Button* button : {page.Button22, page.Button23, page.Button24, page.Button25})
      enabled.push_back(button->Enabled());
    return enabled;
  };
  EXPECT_FALSE(Disk().CheckBox9->Enabled());
  EXPECT_TRUE(Disk().CheckBox9->Checked());  // disabled, it keeps its check
  EXPECT_EQ(maskControls(), std::vector<bool>(5, false));
  // The user turns the masks on; "Default" then turns the shortcuts on, and their option with them.
  Disk().CheckBox8->SetChecked(true);
  Disk().CheckBox8->Click();
  EXPECT_EQ(maskControls(), std::vector<bool>(5, true));
  page.Button25->Click();
  EXPECT_TRUE(Disk().CheckBox6->Checked());
  EXPECT_TRUE(Disk().CheckBox9->Enabled());
}

TEST_F(PagesTest, EntryDialogsStartInTheirPatternAndTheFileChooserListsHiddenFiles) {
  Start();
  cleanmanager::TDiskPage& page = *Main().DiskPage;
  cleanmanager::CleanForms& w = program_->forms;
  // The mask and folder-exception dialogs: every showing starts in the pattern field, wherever the
  // focus was left the time before.
  const struct {
    const char* name;
    ui::Button* opener;
    std::function<cleanmanager::TEntryForm&()> dialog;
  } entries[] = {{"Form2", page.Button22, [&]() -> cleanmanager::TEntryForm& { return *w.Form2; }},
                 {"EditFold_Form", page.Button15, [&]() -> cleanmanager::TEntryForm& { return *w.EditFold_Form; }}};
  for (const auto& d : entries) {
    for (int showing = 0; showing < 2; ++showing) {
      dialogs_.ExpectModal(d.name, [&](ui::Form&) {
        cleanmanager::TEntryForm& form = d.dialog();
        EXPECT_TRUE(uitest::PumpUntil([&] { return form.Edit1->Focused(); })) << d.name << " " << showing;
        form.Edit2->SetFocus();
        return ui::ModalResult::Cancel;
      });
      d.opener->Click();
    }
  }
  // The file-exception dialog's chooser lists hidden files too.
  dialogs_.ExpectModal("Edit_file_Form", [&](ui::Form&) {
    w.Edit_file_Form->Button3->Click();
    EXPECT_EQ(w.Edit_file_Form->Edit1->Text(), "C:\\windows\\hidden.sys");
    return ui::ModalResult::Cancel;
  });
  dialogs_.ExpectOpenFile("", "C:\\windows\\hidden.sys");
  page.Button19->Click();
  EXPECT_TRUE(dialogs_.LastFileOptions().showHidden);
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
  // While the folders are measured, and again while they are cleared: the hourglass, and the page's
  // button down and disabled.
  auto busy = [&] {
    EXPECT_TRUE(page.Busy());
    EXPECT_TRUE(ui::App().BusyCursor());
    EXPECT_FALSE(f.ToolButton3->Enabled());
    EXPECT_TRUE(f.ToolButton3->Down());
    EXPECT_FALSE(page.Button9->Enabled());
  };
  auto idle = [&] {
    ASSERT_TRUE(uitest::PumpUntil([&] { return !page.Busy(); }));
    EXPECT_FALSE(ui::App().BusyCursor());
    EXPECT_TRUE(f.ToolButton3->Enabled());
    EXPECT_TRUE(page.Button9->Enabled());
  };
  f.ToolButton3->Click();
  EXPECT_TRUE(f.FoldersPanel->Visible());
  busy();
  idle();
  ASSERT_GT(page.ListView8->Count(), 0);
  EXPECT_EQ(page.ListView8->ItemText(0, 1), program_->folders.temp);
  EXPECT_FALSE(page.ListView8->ItemText(0, 2).empty());
  EXPECT_FALSE(page.Label32->Caption().empty());
  // Nothing checked: the clearing only measures again.
  for (int row = 0; row < page.ListView8->Count(); ++row) page.ListView8->SetChecked(row, false);
  page.Button9->Click();
  busy();
  idle();
}

}  // namespace
