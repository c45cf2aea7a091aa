// The lists page of the running clean manager, on uninstall entries, keys and folders of a test's own.
#include <gtest/gtest.h>

#include "clean_fixture.h"
#include "cleanmanager/lists_page.h"
#include "support/recording_launcher.h"
#include "cleanmanager/engine/test_history_places.h"

namespace cleantest {
namespace {

using testing_support::TestRegistryKey;

// Fixture that starts the clean manager and points its lists page at a registry key and a folder
// owned by the test, so no test reads or changes the machine's own uninstall or history entries.
class ListsPageTest : public CleanManagerTest {
 protected:
  // Start must come first, because Main().Lists exists only once the program runs. Both place sets
  // are replaced before any list is filled, so every later read goes below key_ under
  // HKEY_CURRENT_USER and into folder_.
  cleanmanager::ListsPage& Open() {
    Start();
    cleanmanager::ListsPage& page = *Main().Lists;
    // Installed programs are read below key_'s Machine subkey, which is where the tests write
    // their Uninstall entries.
    page.programPlaces = cleanmanager::InstalledProgramPlaces::Below(HKEY_CURRENT_USER, key_.Path("Machine"));
    page.historyPlaces = TestHistoryPlaces(key_, folder_);
    return page;
  }
  // Sets the history list's index and then calls the change handler itself, so MainListView
  // already holds that list's entries when the test inspects it.
  void Choose(cleanmanager::ListsPage& page, int list) {
    Main().MRUListView->SetItemIndex(list);
    page.MRUListViewChange();
  }
  // Gathers the first-column text of every row in display order. An empty list gives an empty
  // vector.
  static std::vector<std::string> Captions(const ui::ListView& list) {
    std::vector<std::string> captions;
    for (int i = 0; i < list.Count(); ++i) captions.push_back(list.ItemText(i));
    return captions;
  }
  // Expectations use the program's own numbered texts, so they follow whatever wording the program
  // shows.
  std::string Message(int n) const { return program_->Message(n); }

  TestRegistryKey key_{"Lists"};
};

// Two uninstall entries: B's uninstaller is written to folder_, while A names a file that is never
// created, so A is the broken one.
TEST_F(ListsPageTest, InstalledProgramsListWithJudgementAndDeleteBrokenRemovesOnlyThose) {
  std::string uninstaller = folder_.Write("uninst.exe", "MZ");
  key_.SetString("Machine\\Uninstall\\B", "DisplayName", "Beta");
  key_.SetString("Machine\\Uninstall\\B", "UninstallString", uninstaller);
  key_.SetString("Machine\\Uninstall\\A", "DisplayName", "Alpha");
  key_.SetString("Machine\\Uninstall\\A", "UninstallString", folder_.Path() + "\\missing.exe");
  cleanmanager::ListsPage& page = Open();
  Main().ListClean->Execute();
  EXPECT_TRUE(Main().Addremovepanel->Visible());
  EXPECT_FALSE(page.mrupanel->Visible());
  // The rows are sorted by display name, so Alpha comes first even though B was written first.
  ASSERT_EQ(Captions(*page.AddRemoveListView), (std::vector<std::string>{"Alpha", "Beta"}));  // sorted
  // The state image gives the judgement: 0 for Alpha's missing uninstaller, 1 for Beta's existing
  // one.
  EXPECT_EQ(page.AddRemoveListView->ItemStateImage(0), 0);
  EXPECT_EQ(page.AddRemoveListView->ItemStateImage(1), 1);
  EXPECT_EQ(page.AddRemoveListView->ItemIndex(), 0);
  EXPECT_TRUE(page.BitBtn6->Enabled());

  // BitBtn4 opens uninstform for the selected row (row 0, Alpha). The script checks the name and
  // the full key path shown, then cancels.
  dialogs_.ExpectModal("uninstform", [&](ui::Form&) {
    auto& details = *program_->forms.uninstform;
    EXPECT_EQ(details.Edits[3]->Caption(), "Alpha");
    EXPECT_EQ(details.Edits[2]->Caption(), "HKEY_CURRENT_USER" + key_.Path("Machine\\Uninstall\\A"));
    return ui::ModalResult::Cancel;
  });
  page.BitBtn4Click();

  // While launcherScope lives, launches are recorded instead of run, so pressing Enter on Beta
  // yields one call carrying its uninstall string.
  sys::RecordingLauncher launcher;
  sys::LauncherScope launcherScope(launcher);
  page.AddRemoveListView->SetItemIndex(1);
  WORD enter = VK_RETURN;
  page.AddRemoveListView->OnKeyDown(enter, {});
  ASSERT_EQ(launcher.calls.size(), 1u);
  EXPECT_EQ(launcher.calls[0].file, uninstaller);

  // Yes to Message(96) on BitBtn1 removes only the broken entry A, both its row and its key, and
  // keeps B.
  dialogs_.ExpectMessage(Message(96), IDYES);
  page.BitBtn1->Click();
  EXPECT_EQ(Captions(*page.AddRemoveListView), std::vector<std::string>{"Beta"});
  EXPECT_FALSE(key_.KeyExists("Machine\\Uninstall\\A"));
  EXPECT_TRUE(key_.KeyExists("Machine\\Uninstall\\B"));

  // Delete on the list asks with the row's caption; No keeps the entry, Yes deletes it.
  page.AddRemoveListView->SetItemIndex(0);
  WORD del = VK_DELETE;
  // The Delete key's question is Message(29), then "\n\r", then the row's caption. BitBtn6 asks
  // the same question for the selected row.
  dialogs_.ExpectMessage(Message(29) + "\n\rBeta", IDNO);
  page.AddRemoveListView->OnKeyDown(del, {});
  EXPECT_TRUE(key_.KeyExists("Machine\\Uninstall\\B"));
  dialogs_.ExpectMessage(Message(29) + "\n\rBeta", IDYES);
  page.BitBtn6->Click();
  EXPECT_EQ(page.AddRemoveListView->Count(), 0);
  EXPECT_FALSE(key_.KeyExists("Machine\\Uninstall\\B"));
}

// With no Uninstall entries below key_, the list and three of its buttons are disabled, but
// BitBtn1 stays usable.
TEST_F(ListsPageTest, NoEntriesDisableTheListAndItsButtons) {
  cleanmanager::ListsPage& page = Open();
  Main().ListClean->Execute();
  EXPECT_EQ(page.AddRemoveListView->Count(), 0);
  for (ui::Control* control :
       std::initializer_list<ui::Control*>{page.AddRemoveListView, page.BitBtn4, page.BitBtn5, page.BitBtn6})
    EXPECT_FALSE(control->Enabled()) << control->Name();
  EXPECT_TRUE(page.BitBtn1->Enabled());
}

// RunMRU holds two values plus MRUList, which orders them. The test relies on history list 2
// reading this key from the test's history places.
TEST_F(ListsPageTest, HistoryListShowsDeletesAndClearsItsEntries) {
  const std::string run = "User\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU";
  key_.SetString(run, "a", "first");
  key_.SetString(run, "b", "second");
  key_.SetString(run, "MRUList", "ab");
  cleanmanager::ListsPage& page = Open();
  Choose(page, 2);
  EXPECT_TRUE(page.mrupanel->Visible());
  // BitBtn2 and OpenSaveList are hidden for this list. The Paint and OpenSave tests show them for
  // lists 11 and 5.
  EXPECT_FALSE(page.BitBtn2->Visible());
  EXPECT_FALSE(page.OpenSaveList->Visible());
  ASSERT_EQ(page.MainListView->Count(), 2);
  // Row order is not asserted, so the row reading "first" is found by its caption before it is
  // selected.
  int first = Captions(*page.MainListView)[0] == "first" ? 0 : 1;
  page.MainListView->SetSelected(first, true);
  // Deleting a selected row removes only its value: "a" goes, and MRUList stays in the key.
  dialogs_.ExpectMessage(Message(30), IDYES);
  page.BitBtn8->Click();
  EXPECT_EQ(Captions(*page.MainListView), std::vector<std::string>{"second"});
  EXPECT_FALSE(key_.GetString(run, "a"));
  EXPECT_TRUE(key_.GetString(run, "MRUList"));

  // Clearing the list after Message(31) deletes the whole RunMRU key, not just its values.
  dialogs_.ExpectMessage(Message(31), IDYES);
  page.BitBtn7->Click();
  EXPECT_EQ(page.MainListView->Count(), 0);
  EXPECT_FALSE(key_.KeyExists(run));
}

// File1 names a file that exists and File2 one that does not. Yes to Message(97) keeps only the
// entry whose file exists.
TEST_F(ListsPageTest, RemoveFaultyKeepsEntriesWhoseFileExists) {
  const std::string paint = "User\\Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Paint\\Recent File List";
  std::string present = folder_.Write("picture.bmp", "BM");
  key_.SetString(paint, "File1", present);
  key_.SetString(paint, "File2", folder_.Path() + "\\gone.bmp");
  cleanmanager::ListsPage& page = Open();
  Choose(page, 11);
  EXPECT_TRUE(page.BitBtn2->Visible());
  dialogs_.ExpectMessage(Message(97), IDYES);
  page.BitBtn2->Click();
  EXPECT_EQ(Captions(*page.MainListView), std::vector<std::string>{present});
  EXPECT_TRUE(key_.GetString(paint, "File1"));
  EXPECT_FALSE(key_.GetString(paint, "File2"));
}

TEST_F(ListsPageTest, AFileThatCannotBeDeletedIsReportedAndKeepsItsRow) {
  cleanmanager::ListsPage& page = Open();
  std::string locked = folder_.Write("SendTo\\Locked.txt", "x");
  Choose(page, 9);
  ASSERT_EQ(page.MainListView->Count(), 1);
  // Share mode 0 lets no other open of the file succeed while this handle is open, so the page's
  // deletion fails. The handle is closed only after the click.
  HANDLE handle = CreateFileW(sys::Widen(locked).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  page.MainListView->SetSelected(0, true);
  // The two messages are expected in order: first the confirmation, then the failure report naming
  // the file.
  dialogs_.ExpectMessage(Message(30), IDYES).ExpectMessage("Could NOT delete Locked.txt", IDOK);
  page.BitBtn8->Click();
  CloseHandle(handle);
  EXPECT_EQ(page.MainListView->Count(), 1);
  EXPECT_TRUE(sys::FileExists(locked));
}

// The txt subkey appears as one row. Selecting it and calling MainListViewChange fills
// OpenSaveList, where the missing gone.txt gets state image 0.
TEST_F(ListsPageTest, OpenSaveEntryShowsItsValuesBelow) {
  const std::string openSave = "User\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU";
  key_.SetString(openSave + "\\txt", "a", folder_.Path() + "\\gone.txt");
  cleanmanager::ListsPage& page = Open();
  Choose(page, 5);
  EXPECT_TRUE(page.OpenSaveList->Visible());
  ASSERT_EQ(page.MainListView->Count(), 1);
  page.MainListView->SetItemIndex(0);
  page.MainListViewChange();
  ASSERT_EQ(page.OpenSaveList->Count(), 1);
  EXPECT_EQ(page.OpenSaveList->ItemStateImage(0), 0);
}

}  // namespace
}  // namespace cleantest
