/*
 * Tests the disk page on a form of its own through PageFixture, which wires the page to a
 * TestHost, the three entry dialogs and a copy of the program's start-up disk options. Searches
 * walk the real drives, so each test writes files with a prefix no other file should share into a
 * temporary folder and narrows the search with OnlyTestMask. SearchDone then pumps messages until
 * the host's driveScanStopped flag is set. Dialogs are answered by ScriptedDialogs and launches
 * are recorded by RecordingLauncher. This lets the tests drive search, pause and stop, removal and
 * move, the option list commands, the checked totals and the result menu without user input.
 */
#include "cleanmanager/disk_page.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <regex>

#include "cleanmanager/option_lists.h"
#include "cleanmanager_test_support.h"
#include "support/pump.h"
#include "support/recording_launcher.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "sys/files.h"
#include "ui/form.h"

namespace cleanmanager {
namespace {

using testing_support::TempFolder;

// An entry dialog as the main window gives it.
class EntryForm : public ui::Form {
 public:
  // Gives the page's mask, folder and file dialogs the two edits and three buttons it drives;
  // tests fill the edits and click the buttons from ExpectModal callbacks.
  explicit EntryForm(ui::Component* owner, const char* name) : ui::Form(owner, name) {
    Edit1 = new ui::Edit(this, this, "Edit1");
    Edit2 = new ui::Edit(this, this, "Edit2");
    Button1 = new ui::Button(this, this, "Button1");
    Button2 = new ui::Button(this, this, "Button2");
    Button3 = new ui::Button(this, this, "Button3");
  }
  ui::Edit *Edit1, *Edit2;
  ui::Button *Button1, *Button2, *Button3;
};

// Members are built in declaration order, so host and settings exist before page, which keeps
// using both. Page commands write into settings, and ShowSettings reads the changes tests make to
// it.
struct PageFixture {
  PageFixture()
      : form(nullptr, "Form1"),
        filesPanel(new ui::Panel(&form, &form, "FilesPanel")),
        maskForm(&form, "Form2"),
        folderForm(&form, "EditFold_Form"),
        fileForm(&form, "Edit_file_Form"),
        page(&form, filesPanel, host, settings, PartsOf(maskForm), PartsOf(folderForm), PartsOf(fileForm)) {
    form.SetClientSize(800, 500);
    filesPanel->SetAlign(ui::Align::Client);
    form.Show();
    // ShowSettings first puts the options into the controls; PrepareDiskPage then fills the drive
    // list.
    page.ShowSettings();
    page.PrepareDiskPage();
  }
  // Only the junk of the test: a mask no other file on the drive has.
  void OnlyTestMask(const std::string& mask) {
    // Every program mask is unchecked and the test's mask appended, the zk_excluded folder is made
    // an exception, and the two other search kinds are turned off, so only the test's files can
    // match.
    for (OptionRow& row : settings.masks) row.checked = false;
    settings.masks.push_back({mask, "test junk"});
    settings.folderExceptions.push_back({"\\zk_excluded", ""});
    settings.deadShortcuts = settings.zeroLength = false;
    page.ShowSettings();
  }
  bool SearchDone() {
    // Pumps for up to 60 seconds; it returns false on timeout, so ASSERT_TRUE stops the test.
    return uitest::PumpUntil([&] { return host.flags.driveScanStopped; }, 60000);
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int i = 0; i < page.ListView2->Count(); ++i) rows.push_back(page.ListView2->ItemText(i));
    return rows;
  }

  cleantest::TestHost host;
  ui::Form form;
  ui::Panel* filesPanel;
  EntryForm maskForm, folderForm, fileForm;
  DiskOptions settings = CleanSettings().disk;  // the program's, as read at start
  TDiskPage page;
};

TEST(DiskPage, SearchesTheDrivesRemovesTheCheckedRowsAndLeavesTheRest) {
  TempFolder tree;
  std::string a = tree.Write("zkjunk_a.tmp", "aaaa");
  std::string b = tree.Write("sub\\ZKJUNK_b.tmp", std::string(2048, 'b'));
  std::string kept = tree.Write("zk_excluded\\zkjunk_c.tmp", "excluded folder");
  std::string c = tree.Write("zkjunk_d.tmp", "unchecked");
  PageFixture f;
  // PrepareDiskPage listed the drives; the first row is C, with its type in column 1.
  ASSERT_GT(f.page.ListView3->Count(), 0);
  EXPECT_EQ(f.page.ListView3->ItemText(0), "C");
  EXPECT_EQ(f.page.ListView3->ItemText(0, 1), "Logic drive");
  f.OnlyTestMask("zkjunk*.tmp");

  f.page.Button5->Click();
  // While searching, the start button shows Pause, the stop button is enabled and the host's tray
  // animation is on.
  EXPECT_EQ(f.page.Button5->Caption(), "Pause");
  EXPECT_TRUE(f.page.Button13->Enabled());
  EXPECT_TRUE(f.host.animated);
  ASSERT_TRUE(f.SearchDone());
  std::vector<std::string> rows = f.Rows();
  std::sort(rows.begin(), rows.end());
  // Both lists are sorted because the walk's order is not fixed. The excluded folder's file is
  // absent, and c is found although it is unchecked later.
  std::vector<std::string> expected = {b, a, c};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(rows, expected);
  // Total of the three hits: 4 + 2048 + 9 = 2061 bytes, about 0.002 Mb, shown as 0.00 at two
  // decimals.
  EXPECT_EQ(f.page.Edit6->Text(), "3 (0.00 Mb)");
  EXPECT_EQ(f.page.Button5->Caption(), "Start search");
  // The time the search took: a loaded machine may need a second or more.
  EXPECT_TRUE(std::regex_match(f.page.Label17->Caption(), std::regex(R"(Search completed! Time - \d+ min \d+ sec.*)")))
      << f.page.Label17->Caption();
  EXPECT_TRUE(f.page.Button7->Enabled());
  EXPECT_FALSE(f.page.Button13->Enabled());
  EXPECT_EQ(f.host.completed, 1);
  EXPECT_EQ(f.host.caption, "Zarnik Cleaner");
  EXPECT_FALSE(f.host.animated);
  for (int i = 0; i < f.page.ListView2->Count(); ++i) {
    EXPECT_TRUE(f.page.ListView2->Checked(i));
    EXPECT_EQ(f.page.ListView2->ItemText(i, 1), "zkjunk*.tmp");
    // Unchecking c makes it the one row the removal below leaves.
    if (f.page.ListView2->ItemText(i) == c) f.page.ListView2->SetChecked(i, false);
  }
  // The kind submenu holds one entry per kind found, and every hit came from the one mask.
  ASSERT_EQ(f.page.N3->Items().size(), 1u);
  EXPECT_EQ(f.page.N3->Items()[0]->Caption(), "zkjunk*.tmp");

  // Sorted by size: the 2048-byte file last.
  f.page.ListView2->OnColumnClick(2);
  // The other two files hold 4 and 9 bytes, so ascending order puts b at index 2.
  EXPECT_EQ(f.page.ListView2->ItemText(2), b);
  // The header's arrow: ascending on the clicked column, also at a second click.
  f.page.ListView2->OnColumnClick(2);
  EXPECT_EQ(f.page.ListView2->ItemText(2), b);
  EXPECT_EQ(f.page.ListView2->GetSortOrder(), (ui::SortOrder{2, true}));
  std::string tip;
  f.page.ListView2->OnInfoTip(2, tip);
  EXPECT_EQ(tip, "File: " + b + "\n\r\n\rError type: zkjunk*.tmp\n\r\n\rSize: 2048 bytes");

  ui::ScriptedDialogs dialogs;
  ui::DialogsScope scope(dialogs);
  dialogs.ExpectMessage("remove the chosenned files", IDYES);
  f.page.Button7->Click();
  // The pages stay locked and search stays disabled until the removal ends, so the test pumps
  // until Removing turns false.
  EXPECT_TRUE(f.host.pagesLocked);
  EXPECT_FALSE(f.page.Button5->Enabled());
  ASSERT_TRUE(uitest::PumpUntil([&] { return !f.page.Removing(); }));
  EXPECT_FALSE(f.host.pagesLocked);
  EXPECT_TRUE(f.page.Button5->Enabled());
  EXPECT_TRUE(dialogs.Satisfied());
  EXPECT_EQ(f.Rows(), std::vector<std::string>{c});
  // The two checked files were removed; Label1 shows 2 and Label2 0.
  EXPECT_EQ(f.page.Label1->Caption(), "2");
  EXPECT_EQ(f.page.Label2->Caption(), "0");
  EXPECT_EQ(f.page.Label17->Caption(), "Push button \"Start search\"");
  EXPECT_FALSE(sys::FileExists(a));
  EXPECT_FALSE(sys::FileExists(b));
  EXPECT_TRUE(sys::FileExists(c));
  // The excluded folder's file was never listed, so the removal never reached it.
  EXPECT_TRUE(sys::FileExists(kept));

  // No to the question: nothing is removed.
  f.page.ListView2->SetChecked(0, true);
  dialogs.ExpectMessage("remove the chosenned files", IDNO);
  f.page.Button7->Click();
  uitest::Pump();
  EXPECT_TRUE(sys::FileExists(c));
  // After No, the file and its row both stay.
  EXPECT_EQ(f.page.ListView2->Count(), 1);
}

// A found file that changed before the removal stays, and its tip says why.
TEST(DiskPage, AFileChangedSinceTheSearchStaysAndItsTipSaysWhy) {
  TempFolder tree;
  std::string changed = tree.Write("zkjunk_changed.tmp", "a");
  PageFixture f;
  f.OnlyTestMask("zkjunk*.tmp");
  f.page.Button5->Click();
  ASSERT_TRUE(f.SearchDone());
  ASSERT_EQ(f.Rows(), std::vector<std::string>{changed});
  // The file grows from 1 byte to 14 between the search and the removal, so the removal leaves it.
  tree.Write("zkjunk_changed.tmp", "now holds more");

  ui::ScriptedDialogs dialogs;
  ui::DialogsScope scope(dialogs);
  dialogs.ExpectMessage("remove the chosenned files", IDYES);
  f.page.Button7->Click();
  ASSERT_TRUE(uitest::PumpUntil([&] { return !f.page.Removing(); }));
  EXPECT_TRUE(sys::FileExists(changed));
  ASSERT_EQ(f.Rows(), std::vector<std::string>{changed});
  std::string tip;
  f.page.ListView2->OnInfoTip(0, tip);
  EXPECT_TRUE(tip.ends_with("\n\r\n\rNot removed: its size or date changed since the search")) << tip;
}

TEST(DiskPage, PauseContinueAndStopDriveTheStartButton) {
  PageFixture f;
  f.OnlyTestMask("zk_nothing_matches*.none");
  f.page.Button5->Click();
  // Once a search runs, each click on Button5 alternates between pause and continue.
  f.page.Button5->Click();  // pause
  EXPECT_EQ(f.page.Button5->Caption(), "Continue.....");
  EXPECT_EQ(f.page.Button5->Tag(), 0);
  EXPECT_EQ(f.page.Label17->Caption(), "Pause...");
  EXPECT_TRUE(f.page.Button7->Enabled()) << "files may be removed while paused";
  EXPECT_TRUE(f.host.flags.driveScanPaused);
  EXPECT_TRUE(f.host.caption.ends_with(" Pause...")) << f.host.caption;
  f.page.Button5->Click();  // continue
  EXPECT_EQ(f.page.Button5->Caption(), "Pause");
  EXPECT_FALSE(f.host.flags.driveScanPaused);
  f.page.Button5->Click();  // pause again, then stop
  // Stopping while paused also ends the pause: the caption loses its pause suffix and the paused
  // flag is clear afterwards.
  f.page.Button13->Click();
  EXPECT_EQ(f.host.caption, "Zarnik Cleaner");
  ASSERT_TRUE(f.SearchDone());
  // The test also waits for the stop button to turn disabled before it checks the closing texts.
  ASSERT_TRUE(uitest::PumpUntil([&] { return f.page.Button13->Enabled() == false; }));
  EXPECT_TRUE(f.page.Label17->Caption().starts_with("Search completed!"));
  EXPECT_EQ(f.page.Button5->Caption(), "Start search");
  EXPECT_FALSE(f.host.flags.driveScanPaused);
  EXPECT_EQ(f.host.completed, 0) << "a stopped search shows no notice";

  // The close check's Yes while a search runs: the walk unwinds before the window goes.
  f.page.Button5->Click();
  // Both flags are checked without pumping, so StopForQuit has set them by the time it returns.
  f.page.StopForQuit();
  EXPECT_TRUE(f.host.flags.quitRequested);
  EXPECT_TRUE(f.host.flags.driveScanStopped);
  EXPECT_EQ(f.host.completed, 0);
}

// A fixed time the page reads through driveScanClock.now; only the test moves it.
std::chrono::steady_clock::time_point testNow{};
std::chrono::steady_clock::time_point TestNow() { return testNow; }

TEST(DiskPage, TheTimeShownIsTheTimeTheSearchRan) {
  PageFixture f;
  f.OnlyTestMask("zk_nothing_matches*.none");
  f.host.flags.driveScanClock.now = &TestNow;
  f.page.Button5->Click();
  // The clock moves 63 seconds between the start and the end of the search, which is shown as 1
  // min 3 sec (63 = 60 + 3).
  testNow += std::chrono::seconds(63);
  ASSERT_TRUE(f.SearchDone());
  ASSERT_TRUE(uitest::PumpUntil([&] { return !f.page.Button13->Enabled(); }));
  EXPECT_EQ(f.page.Label17->Caption(), "Search completed! Time - 1 min 3 sec");
  EXPECT_EQ(f.host.flags.driveScanSeconds, 63);
}

TEST(DiskPage, OnlyProfileShortcutsWalkTheProfilesFolderAndAnEmptyOneWalksNothing) {
  TempFolder profiles;
  cleantest::WriteShortcut(profiles.Path() + "\\dead.lnk", "C:\\nowhere\\gone.exe");
  PageFixture f;
  f.host.profilesRoot = profiles.Path();
  // Only dead shortcuts are searched, and only under the host's profiles root.
  f.settings.scanByMask = f.settings.zeroLength = false;
  f.settings.deadShortcuts = f.settings.shortcutsOnlyInProfiles = true;
  f.page.ShowSettings();
  f.page.Button5->Click();
  ASSERT_TRUE(f.SearchDone());
  ASSERT_EQ(f.Rows(), std::vector<std::string>{profiles.Path() + "\\dead.lnk"});
  EXPECT_EQ(f.page.ListView2->ItemText(0, 1), "Link on nonexistent file");
  std::string tip;
  f.page.ListView2->OnInfoTip(0, tip);
  // The tip shows the target in lower case although the shortcut was written with "C:".
  EXPECT_NE(tip.find("Link to: c:\\nowhere\\gone.exe"), std::string::npos) << tip;

  // With an empty profiles root the shortcut search walks nothing, and the totals read zero.
  f.host.profilesRoot.clear();
  f.page.Button5->Click();
  ASSERT_TRUE(f.SearchDone());
  EXPECT_TRUE(f.Rows().empty());
  EXPECT_EQ(f.page.Edit6->Text(), "0 (0.00 Mb)");
}

TEST(DiskPage, MoveModeRefusesAnEmptyFolderAndMovesIntoTheChosenOne) {
  TempFolder tree;
  std::string a = tree.Write("zkmove_a.tmp", "a");
  std::string target = tree.MakeFolder("target");
  PageFixture f;
  f.OnlyTestMask("zkmove_*.tmp");
  f.page.options.RadioButton3->SetChecked(true);
  // OnClick runs the mode's handler after the check is set; that handler enables the folder edit
  // and Button6.
  f.page.options.RadioButton3->OnClick();
  EXPECT_TRUE(f.page.options.Edit5->Enabled());
  EXPECT_TRUE(f.page.Button6->Enabled());
  f.page.options.CheckBox10->SetChecked(false);
  f.page.options.CheckBox10->Click();
  // The third mode is stored as 2, and the cleared box turns the confirmation off.
  EXPECT_EQ(f.settings.deleteType, 2);
  EXPECT_FALSE(f.settings.confirmRemoval);
  f.page.Button5->Click();
  ASSERT_TRUE(f.SearchDone());
  ASSERT_EQ(f.Rows(), std::vector<std::string>{a});

  ui::ScriptedDialogs dialogs;
  ui::DialogsScope scope(dialogs);
  dialogs.ExpectMessage("Choose folder", IDOK);
  // With the folder edit empty, removal only shows the "Choose folder" message, and the file
  // stays.
  f.page.Button7->Click();
  EXPECT_TRUE(sys::FileExists(a));
  dialogs.ExpectFolder("Choose folder", target);
  f.page.Button6->Click();
  EXPECT_EQ(f.page.options.Edit5->Text(), target);
  EXPECT_EQ(f.settings.movePath, target);
  // No confirmation is asked this time, since confirmRemoval was cleared above.
  f.page.Button7->Click();
  ASSERT_TRUE(uitest::PumpUntil([&] { return !f.page.Removing(); }));
  EXPECT_TRUE(dialogs.Satisfied()) << (dialogs.Failures().empty() ? "" : dialogs.Failures()[0]);
  EXPECT_FALSE(sys::FileExists(a));
  EXPECT_TRUE(sys::FileExists(target + "\\zkmove_a.tmp"));
  EXPECT_TRUE(f.Rows().empty());
}

TEST(DiskPage, MaskAndExceptionListCommands) {
  PageFixture f;
  ui::ListView& masks = *f.page.options.ListView7;
  masks.Clear();
  // 66 rows: a log, a log.txt and a 1st pattern at rows 3, 5 and 7, and every other row *.m plus
  // its index.
  for (int i = 0; i < 66; ++i)
    masks.AddItem(i == 3 ? "*.log" : i == 5 ? "*log.txt" : i == 7 ? "*.1st" : "*.m" + std::to_string(i), {""});
  f.page.options.CheckBox7->SetChecked(true);
  f.page.Button25->Click();
  // Button25 checks rows 0 to 63 except rows 3, 5 and 7, and leaves rows 64 and 65 unchecked. For
  // example, *.m10 ends checked while *.m64 and *.log stay unchecked. It also clears CheckBox7 and
  // checks CheckBox6.
  for (int i = 0; i < 66; ++i) EXPECT_EQ(masks.Checked(i), i != 3 && i != 5 && i != 7 && i < 64) << i;
  EXPECT_FALSE(f.page.options.CheckBox7->Checked());
  EXPECT_TRUE(f.page.options.CheckBox6->Checked());
  // Each command stores the list and the boxes it changed into the settings at once.
  EXPECT_EQ(f.settings.masks, OptionRowsOf(masks));
  EXPECT_FALSE(f.settings.zeroLength);

  // Deleting the first row selects nothing; deleting the third selects the second.
  masks.SetItemIndex(0);
  f.page.Button23->Click();
  // Deleting row 0 leaves no selection. Deleting row 2 below selects row 1, the one above it, and
  // the settings shrink with the list to 64 rows.
  EXPECT_EQ(masks.ItemIndex(), -1);
  EXPECT_EQ(masks.Count(), 65);
  masks.SetItemIndex(2);
  f.page.Button23->Click();
  EXPECT_EQ(masks.ItemIndex(), 1);
  EXPECT_EQ(f.settings.masks.size(), 64u);

  ui::ScriptedDialogs dialogs;
  ui::DialogsScope scope(dialogs);
  masks.ClearSelection();
  dialogs.ExpectMessage("Select mask from list!", IDOK);
  // Editing with no selected row only shows the message and opens no dialog.
  f.page.Button24->Click();
  // Add: an empty pattern is accepted, checked and selected.
  dialogs.ExpectModal("Form2", [&](ui::Form&) {
    f.maskForm.Edit1->SetText("*.zk");
    f.maskForm.Edit2->SetText("test masks");
    f.maskForm.Button1->Click();
    return ui::ModalResult::Ok;
  });
  f.page.Button22->Click();
  int last = masks.Count() - 1;
  EXPECT_EQ(masks.ItemText(last), "*.zk");
  EXPECT_EQ(masks.ItemText(last, 1), "test masks");
  EXPECT_TRUE(masks.Checked(last));
  EXPECT_EQ(masks.ItemIndex(), last);
  EXPECT_EQ(f.settings.masks.back(), (OptionRow{"*.zk", "test masks"}));
  // Rewrite keeps the check and the place; cancel changes nothing.
  masks.SetChecked(last, false);
  dialogs.ExpectModal("Form2", [&](ui::Form&) {
    EXPECT_EQ(f.maskForm.Edit1->Text(), "*.zk");
    f.maskForm.Edit1->SetText("*.zk2");
    f.maskForm.Button1->Click();
    return ui::ModalResult::Ok;
  });
  f.page.Button24->Click();
  EXPECT_EQ(masks.ItemText(last), "*.zk2");
  EXPECT_FALSE(masks.Checked(last));
  EXPECT_EQ(f.settings.masks.back().text, "*.zk2");
  dialogs.ExpectModal("Form2", [&](ui::Form&) {
    f.maskForm.Edit1->SetText("changed");
    f.maskForm.Button2->Click();
    return ui::ModalResult::Cancel;
  });
  f.page.Button24->Click();
  // Cancel leaves the row's text as it was.
  EXPECT_EQ(masks.ItemText(last), "*.zk2");

  // Exceptions: the edit without a selection says so; the folder dialog's chooser fills the path.
  f.page.options.ListView5->ClearSelection();
  dialogs.ExpectMessage("Select item from list!", IDOK);
  f.page.Button17->Click();
  dialogs.ExpectModal("EditFold_Form", [&](ui::Form&) {
    // Button3 opens the folder chooser, answered by ExpectFolder below, and Button1 accepts the
    // chosen path.
    f.folderForm.Button3->Click();
    f.folderForm.Button1->Click();
    return ui::ModalResult::Ok;
  });
  dialogs.ExpectFolder("Choose folder", "C:\\chosen");
  f.page.Button15->Click();
  EXPECT_EQ(f.page.options.ListView5->ItemText(f.page.options.ListView5->Count() - 1), "C:\\chosen");
  EXPECT_EQ(f.settings.folderExceptions.back().text, "C:\\chosen");
  EXPECT_TRUE(dialogs.Satisfied()) << (dialogs.Failures().empty() ? "" : dialogs.Failures()[0]);

  // Dependent options.
  f.page.options.CheckBox6->SetChecked(false);
  f.page.options.CheckBox6->OnClick();
  // Turning off dead shortcuts disables the profiles-only box but keeps its check.
  EXPECT_FALSE(f.page.options.CheckBox9->Enabled());
  EXPECT_TRUE(f.page.options.CheckBox9->Checked());
  f.page.options.CheckBox8->SetChecked(false);
  f.page.options.CheckBox8->OnClick();
  // Turning off the mask search clears scanByMask and disables the mask list and its add button.
  EXPECT_FALSE(f.settings.scanByMask);
  EXPECT_FALSE(masks.Enabled());
  EXPECT_FALSE(f.page.Button22->Enabled());
}

// The user's check changes after a search move the checked total; during a search a row stays checked.
TEST(DiskPage, CheckedTotalsFollowTheUsersChecks) {
  TempFolder tree;
  std::string big = tree.Write("zkcheck_big.tmp", std::string(2048, 'x'));
  tree.Write("zkcheck_small.tmp", "x");
  PageFixture f;
  f.OnlyTestMask("zkcheck_*.tmp");
  f.page.Button5->Click();
  ASSERT_TRUE(f.SearchDone());
  ASSERT_EQ(f.page.ListView2->Count(), 2);
  EXPECT_EQ(f.page.Label24->Caption(), "2 (0.00 Mb)");
  // 2048 + 1 = 2049 bytes over the two hits.
  EXPECT_EQ(f.page.FoundBytes(), 2049u);
  // The big file's row is looked up because the hits' order is not fixed.
  int row = f.page.ListView2->ItemText(0) == big ? 0 : 1;
  auto toggle = [&] {
    f.page.ListView2->SetItemIndex(row);
    f.page.ListView2->SetFocus();
    // A real space key goes to the focused list, so the check change arrives as the list's own
    // notification.
    uitest::PostKey(f.page.ListView2->Handle(), VK_SPACE);
    uitest::Pump();
  };
  toggle();
  EXPECT_FALSE(f.page.ListView2->Checked(row));
  EXPECT_EQ(f.page.FoundCount(), 1);
  // With the big file unchecked, the checked total is the 1-byte file alone.
  EXPECT_EQ(f.page.FoundBytes(), 1u);
  EXPECT_EQ(f.page.Label24->Caption(), "1 (0.00 Mb)");
  EXPECT_EQ(f.page.Edit6->Text(), "2 (0.00 Mb)") << "the found text keeps the search's totals";
  toggle();
  EXPECT_TRUE(f.page.ListView2->Checked(row));
  EXPECT_EQ(f.page.FoundBytes(), 2049u);

  // While driveScanStopped is false, the key leaves the row checked and the total unchanged.
  f.host.flags.driveScanStopped = false;  // as while a search runs
  toggle();
  EXPECT_TRUE(f.page.ListView2->Checked(row));
  EXPECT_EQ(f.page.FoundBytes(), 2049u);
  // The flag is restored so the page is left as after a finished search.
  f.host.flags.driveScanStopped = true;
}

TEST(DiskPage, ResultMenuStatesAndFileCommands) {
  TempFolder tree;
  std::string a = tree.Write("with blank\\zkmenu_a.tmp", "a");
  PageFixture f;
  f.OnlyTestMask("zkmenu_*.tmp");
  f.page.FilesPopupMenu->OnPopup();
  // With no results, both items start disabled.
  EXPECT_FALSE(f.page.N30->Enabled());
  EXPECT_FALSE(f.page.N4->Enabled());
  f.page.Button5->Click();
  ASSERT_TRUE(f.SearchDone());
  f.page.ListView2->SetItemIndex(0);
  f.page.FilesPopupMenu->OnPopup();
  EXPECT_TRUE(f.page.N30->Enabled());
  EXPECT_TRUE(f.page.N26->Enabled());
  EXPECT_TRUE(f.page.N4->Enabled());
  f.host.flags.driveScanStopped = false;  // as while a search runs
  f.page.FilesPopupMenu->OnPopup();
  EXPECT_FALSE(f.page.N30->Enabled());
  EXPECT_FALSE(f.page.N5->Enabled());
  EXPECT_TRUE(f.page.N4->Enabled());
  EXPECT_TRUE(f.page.N35->Enabled());
  f.host.flags.driveScanStopped = true;
  // A new popup after the flag is restored brings back the stopped-state items before they are
  // clicked.
  f.page.FilesPopupMenu->OnPopup();

  sys::RecordingLauncher launcher;
  sys::LauncherScope scope(launcher);
  f.page.N11->Click();
  f.page.N12->Click();
  f.page.N9->Click();
  ASSERT_EQ(launcher.calls.size(), 3u);
  EXPECT_EQ(launcher.calls[0].file, "notepad.exe " + a) << "the path goes unquoted";
  // Explorer gets the file's folder after the /n,/e, switches, and properties goes through the
  // verb with the bare path.
  EXPECT_EQ(launcher.calls[1].file, "explorer.exe /n,/e," + sys::ExtractFilePath(a));
  EXPECT_EQ(launcher.calls[2].verb, "properties");
  EXPECT_EQ(launcher.calls[2].file, a);

  // Only one kind, invert, remove the unchecked.
  f.page.N5->Click();
  EXPECT_FALSE(f.page.ListView2->Checked(0));
  f.page.N3->Items()[0]->Click();
  EXPECT_TRUE(f.page.ListView2->Checked(0));
  // The first N5 unchecked the only row and its kind's submenu item rechecked it. A second N5
  // unchecks it again, and N33 then removes the unchecked row, leaving none.
  f.page.N5->Click();
  f.page.N33->Click();
  EXPECT_EQ(f.page.ListView2->Count(), 0);
}

}  // namespace
}  // namespace cleanmanager
