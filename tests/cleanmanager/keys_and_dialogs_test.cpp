// The clean manager's lists, dialogs and window as a Windows user handles them: Ctrl+A in a history list,
// a refused entry that keeps its dialog open, the settings dialog's Esc and close button, and the
// smallest window.
#include <gtest/gtest.h>
#include <windows.h>

#include "clean_fixture.h"
#include "cleanmanager/dialogs.h"
#include "cleanmanager/lists_page.h"
#include "cleanmanager/settform.h"
#include "cleanmanager/startup.h"
#include "support/layout_check.h"
#include "sys/files.h"

namespace {

using cleantest::CleanManagerTest;

class KeysAndDialogsTest : public CleanManagerTest {};

TEST_F(KeysAndDialogsTest, CtrlAInAHistoryListSelectsItsRowsAndLeavesTheOtherPagesListsAlone) {
  Start();
  cleanmanager::TForm1& f = Main();
  f.Show();
  // The registry list's menu takes Ctrl+A (check all) where it opens, on its list; not here.
  ui::ListView& results = *f.RegistryPage->ListView1;
  results.AddItem("unchecked", {});
  f.ListClean->Execute();
  cleanmanager::ListsPage& lists = *f.Lists;
  f.MRUListView->SetItemIndex(1);
  lists.MRUListViewChange();
  ui::ListView& history = *lists.MainListView;
  history.Clear();
  for (const char* row : {"one", "two", "three"}) history.AddItem(row, {});
  history.SetItemIndex(0);
  history.SetFocus();
  {
    uitest::HeldKeys ctrl({VK_CONTROL});
    uitest::PostKey(history.Handle(), 'A');
    PostMessageW(history.Handle(), WM_CHAR, 1, 1);
    uitest::Pump();
  }
  EXPECT_EQ(history.SelectedRows(), (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(results.Checked(0));
}

TEST_F(KeysAndDialogsTest, ARefusedEntryKeepsItsDialogOpenWithTheTextAndTheFocusInTheRefusedField) {
  Start();
  cleanmanager::TDiskPage& page = *Main().DiskPage;
  cleanmanager::TForm2& dialog = *program_->forms.Form2;
  int masks = Disk().ListView7->Count();
  // An empty mask, then a description the settings file cannot keep, then a mask the list takes.
  dialogs_.ExpectModal("Form2", [&](ui::Form&) {
    dialog.Edit1->SetText("");
    dialog.Edit2->SetText("kept text");
    dialog.Button1->Click();
    EXPECT_EQ(dialog.GetModalResult(), ui::ModalResult::None);
    EXPECT_EQ(dialog.Edit2->Text(), "kept text");
    EXPECT_TRUE(dialog.Edit1->Focused());
    dialog.Edit1->SetText("*.zk1");
    dialog.Edit2->SetText("\xE6\x97\xA5");  // not in the file's code page
    dialog.Button1->Click();
    EXPECT_EQ(dialog.GetModalResult(), ui::ModalResult::None);
    EXPECT_EQ(dialog.Edit1->Text(), "*.zk1");
    EXPECT_TRUE(dialog.Edit2->Focused());
    dialog.Edit2->SetText("mine");
    dialog.Button1->Click();
    return dialog.GetModalResult();
  });
  dialogs_.ExpectMessage("The text is empty.", IDOK);
  dialogs_.ExpectMessage("The text or its description holds characters that the settings file cannot keep.", IDOK);
  page.Button22->Click();
  ASSERT_EQ(Disk().ListView7->Count(), masks + 1);
  EXPECT_EQ(Disk().ListView7->ItemText(Disk().ListView7->ItemIndex()), "*.zk1");
}

TEST_F(KeysAndDialogsTest, TheSettingsDialogClosesOnEscAndItsCloseButtonKeepingWhatItShows) {
  Start();
  cleanmanager::TSettForm& dialog = Sett();
  EXPECT_TRUE(GetWindowLongW(dialog.Handle(), GWL_STYLE) & WS_SYSMENU);
  bool autosearch = dialog.CheckBox2->Checked();
  dialogs_.ExpectModal("SettForm", [&](ui::Form&) {
    dialog.CheckBox2->SetChecked(!autosearch);
    dialog.CheckBox2->Click();
    uitest::PostKey(dialog.CheckBox2->Handle(), VK_ESCAPE);
    return ui::ModalResult::None;
  });
  cleanmanager::ShowSettingsDialog();
  EXPECT_FALSE(dialog.Visible());
  EXPECT_EQ(program_->settings.scheduler.autosearch, !autosearch);
  std::string written = sys::ReadFileBytes(Ini()).value_or("");
  EXPECT_NE(written.find(autosearch ? "Autosearch=0" : "Autosearch=1"), std::string::npos) << written;
  dialogs_.ExpectModal("SettForm", [&](ui::Form&) {
    dialog.CheckBox2->SetChecked(autosearch);
    dialog.CheckBox2->Click();
    PostMessageW(dialog.Handle(), WM_CLOSE, 0, 0);
    return ui::ModalResult::None;
  });
  cleanmanager::ShowSettingsDialog();
  EXPECT_FALSE(dialog.Visible());
  EXPECT_EQ(program_->settings.scheduler.autosearch, autosearch);
}

TEST_F(KeysAndDialogsTest, TheWindowKeepsItsSmallestUsableSizeAtEveryResolution) {
  // A stored size below it gives the smallest one, scaled like the content.
  ASSERT_TRUE(sys::WriteFileBytes(Ini(), "[Preference]\r\nHeight=200\r\nWidth=300\r\n"));
  testing_support::AtBothResolutions([&] {
    Start();
    cleanmanager::TForm1& f = Main();
    MINMAXINFO limits{};
    SendMessageW(f.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    int scale = ui::ScreenPixelsPerInch();
    EXPECT_EQ(limits.ptMinTrackSize.x, MulDiv(cleanmanager::TForm1::kMinimumWidth, scale, 96));
    EXPECT_EQ(limits.ptMinTrackSize.y, MulDiv(cleanmanager::TForm1::kMinimumHeight, scale, 96));
    f.Show();
    uitest::Pump();
    EXPECT_GE(f.Width(), limits.ptMinTrackSize.x);
    EXPECT_GE(f.Height(), limits.ptMinTrackSize.y);
    Stop();
  });
}

}  // namespace
