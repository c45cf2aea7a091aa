// The registry page on a real window, pointed at planted entries: search, pause, continue and
// stop pressed from inside the search's own message processing, the fixer on its snapshot, the
// check bookkeeping, the menu's prefixes and the exclusion dialog.
#include "cleanmanager/registry_page.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "cleanmanager/engine/registry_scan_fixture.h"
#include "support/pump.h"
#include "support/scripted_dialogs.h"
#include "ui/form.h"

namespace {

using cleanmanager::TRegistryPage;

const std::string kUninstall = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// A PageHost that records instead of acting. It counts completion notices, pumps and close
// requests, keeps the caption in a field, and runs onPump on each ProcessMessages call.
class TestHost : public cleanmanager::PageHost {
 public:
  explicit TestHost(const cleanmanager::RegistryPlaces& places) : places_(places) {}
  std::string Message(int number) const override { return registry_test::Message(number); }
  std::string Caption() const override { return caption; }
  void SetCaption(const std::string& text) override { caption = text; }
  void SearchCompleted() override { ++completed; }
  const std::string& ProfilesRoot() const override { return profilesRoot_; }
  const shared::SystemFolders& SystemFolders() const override { return folders_; }
  cleanmanager::ScanFlags& Flags() override { return flags; }
  const cleanmanager::RegistryPlaces& Places() const override { return places_; }
  // onPump runs inside the page's own message processing, so a test can press buttons mid-search
  // or mid-fix, the way a user's click would arrive.
  void ProcessMessages() override {
    ++pumps;
    if (onPump) onPump();
  }
  // Closing only increments a counter, so a test can check that the page asked to close once, and
  // when.
  void CloseWindow() override { ++closed; }

  std::string caption = "Zarnik Cleaner";
  int completed = 0, pumps = 0, closed = 0;
  cleanmanager::ScanFlags flags;
  std::function<void()> onPump;

 private:
  // Kept by reference: the fixture passes its base's places_, which is built before host_ and
  // outlives it.
  const cleanmanager::RegistryPlaces& places_;
  std::string profilesRoot_;
  shared::SystemFolders folders_ = shared::QuerySystemFolders();
};

class RegistryPageTest : public registry_test::RegistryScanTest {
 protected:
  // Builds the window parts by hand: a form, a client-aligned panel for the page, and a parentless
  // dialog form with two edits and two buttons for the exclusion dialog.
  RegistryPageTest() : host_(places_) {
    form_.SetBounds(0, 0, 900, 600);
    regPanel_ = new ui::Panel(&form_, &form_, "RegPanel");
    regPanel_->SetAlign(ui::Align::Client);
    dialog_.form = new ui::Form(nullptr, "RegMaskForm");
    dialog_.Edit1 = new ui::Edit(dialog_.form, dialog_.form, "Edit1");
    dialog_.Edit2 = new ui::Edit(dialog_.form, dialog_.form, "Edit2");
    dialog_.Button1 = new ui::Button(dialog_.form, dialog_.form, "Button1");
    dialog_.Button2 = new ui::Button(dialog_.form, dialog_.form, "Button2");
    // The page is built only after every dialog part exists, so the EntryDialogParts it receives
    // are complete.
    page_ = std::make_unique<TRegistryPage>(&form_, regPanel_, host_, dialog_);
    // As a first run has them: every category but the deep walk; no question before fixing.
    Options().ListView4->SetChecked(cleanmanager::kDeepWalkCategory, false);
    Options().CheckBox1->SetChecked(false);
    form_.Show();
  }
  // The page is destroyed before the dialog form, so it never outlives the dialog controls it was
  // given.
  ~RegistryPageTest() override {
    page_.reset();
    delete dialog_.form;
  }

  // The page's pane: its designed categories and exclusions.
  cleanmanager::RegistryOptionControls& Options() { return page_->options; }
  // Keys of the rows, in the list's order.
  std::vector<std::string> RowKeys() const {
    // Joins column 1 (the root) and column 2 (the key) of each row, for example
    // "HKEY_CLASSES_ROOT" + "\.orphan".
    std::vector<std::string> keys;
    for (int row = 0; row < page_->ListView1->Count(); ++row)
      keys.push_back(page_->ListView1->ItemText(row, 1) + page_->ListView1->ItemText(row, 2));
    return keys;
  }
  // Writes five broken entries and one sound uninstall entry, Sound, whose uninstaller file
  // exists.
  void PlantBrokenEntries() {
    program_ = File("program.exe");
    SetString(kUninstall + "\\Broken", "UninstallString", Missing("unins.exe"));
    SetString(kUninstall + "\\Sound", "UninstallString", program_);
    SetString("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\gone.exe", "",
              Missing("gone.exe"));
    SetString("HKEY_CLASSES_ROOT\\.orphan", "", "Missing.Class");
    SetString("HKEY_CLASSES_ROOT\\CLSID\\{0000000a-0000-0000-0000-000000000000}\\InprocServer32", "",
              Missing("gone.dll"));
    SetString("HKEY_CLASSES_ROOT\\Interface\\{0000000b-0000-0000-0000-000000000000}\\TypeLib", "",
              "{0000000c-0000-0000-0000-000000000000}");
  }

  ui::Form form_;
  ui::Panel* regPanel_;
  cleanmanager::EntryDialogParts dialog_;
  TestHost host_;
  std::unique_ptr<TRegistryPage> page_;
  std::string program_;
};

TEST_F(RegistryPageTest, SearchListsTheBrokenEntriesAndFixingDeletesExactlyTheCheckedOnes) {
  PlantBrokenEntries();
  page_->Button1->Click();
  EXPECT_EQ(
      registry_test::Sorted(RowKeys()),
      registry_test::Sorted({"HKEY_CLASSES_ROOT\\.orphan",
                             "HKEY_CLASSES_ROOT\\CLSID\\{0000000a-0000-0000-0000-000000000000}\\InprocServer32",
                             "HKEY_CLASSES_ROOT\\Interface\\{0000000b-0000-0000-0000-000000000000}\\TypeLib",
                             "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\gone.exe",
                             kUninstall + "\\Broken"}));
  // Edit2 shows all rows and Label13 the checked ones; both are 5 here because every finding
  // arrives checked.
  EXPECT_EQ(page_->Edit2->Text(), "5");
  EXPECT_EQ(page_->Label13->Caption(), "5");
  EXPECT_EQ(host_.completed, 1);
  // A search that runs to its end sends one completion notice and leaves regScanStopped set.
  EXPECT_TRUE(host_.flags.regScanStopped);
  EXPECT_TRUE(page_->Button3->Enabled());
  EXPECT_FALSE(page_->Button2->Enabled());
  EXPECT_EQ(page_->Label19->Caption().rfind("Search completed! Time - ", 0), 0u);

  // One finding is left unchecked: the fixer keeps it and its key.
  int orphan = -1;
  // The row is found by its key column because the list's order is not asserted.
  for (int row = 0; row < page_->ListView1->Count(); ++row)
    if (page_->ListView1->ItemText(row, 2) == "\\.orphan") orphan = row;
  ASSERT_GE(orphan, 0);
  page_->ListView1->SetChecked(orphan, false);
  page_->Button3->Click();
  EXPECT_EQ(RowKeys(), (std::vector<std::string>{"HKEY_CLASSES_ROOT\\.orphan"}));
  // Label21 counts the four deleted keys. Label29 is 0 because no checked row failed, and the
  // unchecked orphan row is left out of both counts.
  EXPECT_EQ(page_->Label21->Caption(), "4");
  EXPECT_EQ(page_->Label29->Caption(), "0");
  EXPECT_TRUE(KeyExists("HKEY_CLASSES_ROOT\\.orphan"));
  EXPECT_FALSE(KeyExists(kUninstall + "\\Broken"));
  EXPECT_TRUE(KeyExists(kUninstall + "\\Sound"));
  EXPECT_EQ(page_->Label19->Caption(), "Push button \"Start search\"");

  // Fixing the last row and searching again must find nothing.
  page_->ListView1->SetChecked(0, true);
  page_->Button3->Click();
  page_->Button1->Click();
  EXPECT_EQ(page_->ListView1->Count(), 0);
}

TEST_F(RegistryPageTest, PauseContinueAndStopArePressedFromInsideTheSearch) {
  // 1500 keys keep the search busy long enough to pump many times.
  for (int i = 0; i < 1500; ++i) MakeKey(kUninstall + "\\E" + std::to_string(i));
  int presses = 0;
  // A small state machine run from inside the search: pause once 5 rows exist, continue on the
  // next pump while paused, and stop once 10 rows exist after continuing.
  host_.onPump = [&] {
    if (host_.flags.regScanPaused) {
      // Paused: the search waits; the next press continues it.
      EXPECT_EQ(page_->Button1->Caption(), "Continue.....");  // message 3 and two more dots
      EXPECT_EQ(page_->Label19->Caption(), "Pause...");
      page_->Button1->Click();
      ++presses;
    } else if (presses == 0 && page_->ListView1->Count() >= 5) {
      page_->Button1->Click();  // pause
      ++presses;
    } else if (presses == 2 && page_->ListView1->Count() >= 10) {
      page_->Button2->Click();  // stop
      ++presses;
    }
  };
  page_->Button1->Click();
  // All three presses happened. A stopped search sets regScanAborted and sends no completion
  // notice.
  EXPECT_EQ(presses, 3);
  EXPECT_LT(page_->ListView1->Count(), 1500);
  EXPECT_TRUE(host_.flags.regScanAborted);
  EXPECT_EQ(host_.completed, 0);  // no notice after a stop
  EXPECT_EQ(page_->Button1->Caption(), "Start search");
  EXPECT_FALSE(page_->Searching());
}

// A fake clock for the search's timer. It advances only when the test moves it, so elapsed times
// are exact.
std::chrono::steady_clock::time_point testNow{};
std::chrono::steady_clock::time_point TestNow() { return testNow; }

TEST_F(RegistryPageTest, TheTimeShownIsTheTimeTheSearchRanWithoutItsPause) {
  // However seldom the window's timer gets to tick: 20 s, a pause of 100 s, 5 s more, then Stop.
  for (int i = 0; i < 300; ++i) MakeKey(kUninstall + "\\E" + std::to_string(i));
  // From here on the search measures time with TestNow instead of the steady clock.
  host_.flags.regScanClock.now = &TestNow;
  int step = 0;
  host_.onPump = [&] {
    using std::chrono::seconds;
    if (step == 0) {
      testNow += seconds(20);
      page_->Button1->Click();  // pause
    } else if (step == 1) {
      testNow += seconds(100);
      page_->Button1->Click();  // continue
    } else if (step == 2) {
      testNow += seconds(5);
      page_->Button2->Click();  // stop
    }
    ++step;
  };
  page_->Button1->Click();
  // At least three pumps must have run for pause, continue and stop to have been pressed. The
  // shown time is 20 + 5 = 25 s, and the 100 s spent paused is not counted.
  ASSERT_GE(step, 3);
  EXPECT_EQ(page_->Label19->Caption(), "Search completed! Time - 0 min 25 sec");
  EXPECT_EQ(host_.flags.regScanSeconds, 25);
}

// The popup handler is replaced to record the popup, run the page's real handler, and post Escape
// so the menu closes and the pump loop returns.
TEST_F(RegistryPageTest, TheResultListOpensItsMenuOnARightClick) {
  PlantBrokenEntries();
  page_->Button1->Click();
  ASSERT_GT(page_->ListView1->Count(), 0);
  bool popped = false;
  page_->RegPopupMenu->OnPopup = [&] {
    popped = true;
    page_->RegPopupMenuPopup();
    uitest::PostKey(page_->ListView1->Handle(), VK_ESCAPE);
  };
  // For LVM_GETITEMRECT, left carries the rectangle kind on input; LVIR_BOUNDS asks for row 0's
  // whole bounds.
  RECT row{LVIR_BOUNDS, 0, 0, 0};
  SendMessageW(page_->ListView1->Handle(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  // The click goes 40 pixels into row 0 at half its height, so it lands on the row rather than on
  // empty space.
  LPARAM at = MAKELPARAM(row.left + 40, (row.top + row.bottom) / 2);
  PostMessageW(page_->ListView1->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, at);
  PostMessageW(page_->ListView1->Handle(), WM_RBUTTONUP, 0, at);
  EXPECT_TRUE(uitest::PumpUntil([&] { return popped; }));
  // MenuItem10 is enabled only because the right click selected the row it landed on.
  EXPECT_TRUE(page_->MenuItem10->Enabled()) << "the clicked row is the selected one";
}

// Asks to close from inside the search. The Yes answer makes CloseQuery return false, and the page
// calls CloseWindow itself once the search has unwound, with no completion notice.
TEST_F(RegistryPageTest, ClosingDuringASearchAsksAndClosesOnceTheSearchHasUnwound) {
  // Enough entries for the search to pump messages while it walks them.
  for (int i = 0; i < 1500; ++i) MakeKey(kUninstall + "\\E" + std::to_string(i));
  ui::ScriptedDialogs dialogs;
  dialogs.ExpectMessage("The Process of the registry scan not ended!", IDYES);
  ui::DialogsScope scope(dialogs);
  bool closeAnswered = false, canClose = true;
  host_.onPump = [&] {
    // Waits for three rows so the search is surely running, and asks only once.
    if (closeAnswered || page_->ListView1->Count() < 3) return;
    closeAnswered = true;
    canClose = page_->CloseQuery();
    EXPECT_EQ(host_.closed, 0);  // not under the loop
  };
  page_->Button1->Click();
  EXPECT_TRUE(closeAnswered);
  EXPECT_FALSE(canClose);
  EXPECT_EQ(host_.closed, 1);
  EXPECT_TRUE(host_.flags.quitRequested);
  EXPECT_EQ(host_.completed, 0);
  EXPECT_TRUE(dialogs.Satisfied());
}

// Searches once for 30 broken keys, then changes the registry behind the list: E3 and E7 are
// deleted and E5 is given an existing uninstaller.
TEST_F(RegistryPageTest, TheFixerWorksOnItsSnapshotAndKeepsWhatItCannotDelete) {
  for (int i = 0; i < 30; ++i) MakeKey(kUninstall + "\\E" + std::to_string(i));
  page_->Button1->Click();
  ASSERT_EQ(page_->ListView1->Count(), 30);
  // Two keys vanish before the fix and one is mended: none of them goes, their rows stay.
  testKey_.DeleteTree(kUninstall + "\\E3");
  testKey_.DeleteTree(kUninstall + "\\E7");
  SetString(kUninstall + "\\E5", "UninstallString", File("unins.exe"));
  bool triedToRemove = false;
  // While fixing, the search button is disabled, and N45 and removing rows containing E2 must
  // leave the list alone.
  host_.onPump = [&] {
    // Commands that would change the list do nothing while the fixer runs.
    EXPECT_TRUE(page_->Fixing());
    EXPECT_FALSE(page_->Button1->Enabled());
    page_->N45->Click();
    page_->RemoveRowsContaining("E2");
    triedToRemove = true;
  };
  page_->Button3->Click();
  host_.onPump = nullptr;
  // Only the rows the fixer could not delete stay: E3 and E7 because they vanished, and E5 because
  // it was mended and kept. Label21 shows 30 − 3 = 27 deleted, and Label29 and Label13 show the
  // three kept rows.
  EXPECT_EQ(RowKeys(), (std::vector<std::string>{kUninstall + "\\E3", kUninstall + "\\E5", kUninstall + "\\E7"}));
  EXPECT_TRUE(KeyExists(kUninstall + "\\E5"));
  EXPECT_EQ(page_->Label21->Caption(), "27");
  EXPECT_EQ(page_->Label29->Caption(), "3");
  EXPECT_EQ(page_->Label13->Caption(), "3");
  (void)triedToRemove;
}

// Category 0 is switched off while the entries are written and back on before the search, which
// then finds an empty uninstall string and a deep-walk value.
TEST_F(RegistryPageTest, DeepWalkRowsArriveUncheckedAndTheCheckCommandsReachEveryRow) {
  Options().ListView4->SetChecked(0, false);
  Options().ListView4->SetChecked(8, true);
  SetString("HKEY_CURRENT_USER\\Software\\Vendor", "", Missing("default.txt"));
  SetString("HKEY_CURRENT_USER\\Software\\Vendor", "(Default)", "kept");
  SetString(kUninstall + "\\Broken", "UninstallString", "");
  Options().ListView4->SetChecked(0, true);
  page_->Button1->Click();
  ASSERT_EQ(page_->ListView1->Count(), 2);
  // The two rows' order is not fixed, so the deep-walk row is told apart by its image.
  int deep = page_->ListView1->ItemImage(0) == 8 ? 0 : 1;
  EXPECT_FALSE(page_->ListView1->Checked(deep));
  EXPECT_EQ(page_->ListView1->ItemText(deep, 3), "(Default)");
  EXPECT_EQ(page_->Edit2->Text(), "2");
  // Edit2 shows both rows, but Label13 shows 1 because the deep-walk row arrives unchecked.
  EXPECT_EQ(page_->Label13->Caption(), "1");
  // Each command in turn, then the checks of the deep-walk row and the other one and the checked count.
  const struct {
    ui::MenuItem* command;
    int selected;  // the row selected first; -1: none
    bool deepChecked, otherChecked;
  } steps[] = {
      {page_->MenuItem1, -1, true, true},    // check all
      {page_->MenuItem2, -1, false, false},  // uncheck all
      {page_->MenuItem3, -1, true, true},    // invert
      {page_->N39, deep, false, true},       // uncheck the selected
      {page_->MenuItem3, -1, true, false},   // invert
      {page_->N37, 1 - deep, true, true},    // check the selected
  };
  // The selection is cleared before each step so only that step's row is selected. SCOPED_TRACE
  // names the command if an expectation fails, and Label13 must equal the number of checked rows.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.command->Name());
    page_->ListView1->ClearSelection();
    if (step.selected >= 0) page_->ListView1->SetSelected(step.selected, true);
    step.command->Click();
    EXPECT_EQ(page_->ListView1->Checked(deep), step.deepChecked);
    EXPECT_EQ(page_->ListView1->Checked(1 - deep), step.otherChecked);
    EXPECT_EQ(page_->Label13->Caption(), std::to_string(step.deepChecked + step.otherChecked));
  }
  // The fixer then deletes the deep-walk row's value by its real, empty name.
  page_->ListView1->SetChecked(1 - deep, false);
  page_->Button3->Click();
  EXPECT_FALSE(ValueExists("HKEY_CURRENT_USER\\Software\\Vendor", ""));
  EXPECT_TRUE(ValueExists("HKEY_CURRENT_USER\\Software\\Vendor", "(Default)"));
}

TEST_F(RegistryPageTest, PrefixMenuTooltipAndAskingBeforeFixing) {
  SetString(kUninstall + "\\A", "UninstallString", "");
  SetString(kUninstall + "\\B", "UninstallString", "");
  page_->Button1->Click();
  ASSERT_EQ(page_->ListView1->Count(), 2);
  page_->ListView1->SetItemIndex(0);
  // Calling the popup handler with row 0 selected builds N42's items from A's key: every ancestor
  // prefix ending in a backslash, longest first, down to the root.
  page_->RegPopupMenuPopup();
  EXPECT_TRUE(page_->N42->Enabled());
  std::vector<std::string> prefixes;
  for (ui::MenuItem* item : page_->N42->Items()) prefixes.push_back(item->Caption());
  EXPECT_EQ(prefixes, (std::vector<std::string>{kUninstall + "\\A\\", kUninstall + "\\",
                                                "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\",
                                                "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\",
                                                "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\",
                                                "HKEY_LOCAL_MACHINE\\SOFTWARE\\", "HKEY_LOCAL_MACHINE\\"}));
  std::string tip;
  // The tip joins path, value, data, error and decision, with "\n\r\n\r" between them; the data
  // here is empty.
  page_->ListView1InfoTip(0, tip);
  EXPECT_EQ(tip, "Path: " + kUninstall + "\\A\n\r\n\rValue: UninstallString\n\r\n\rData: \n\r\n\rError: " +
                     "Command is specified for unistall application not defined\n\r\n\rDecision: Delete key " +
                     kUninstall + "\\A");

  ui::ScriptedDialogs dialogs;
  dialogs.ExpectMessage("Do You really want to fix checked keys?", IDNO);
  ui::DialogsScope scope(dialogs);
  // With CheckBox1 on, fixing asks first. No leaves A's key in place and the label at its removing
  // text.
  Options().CheckBox1->SetChecked(true);
  page_->Button3->Click();
  EXPECT_EQ(page_->Label19->Caption(), "Removing registry keys...");
  EXPECT_TRUE(KeyExists(kUninstall + "\\A"));
  EXPECT_TRUE(dialogs.Satisfied());

  // The longest prefix removes the rows of A.
  page_->N42->Items()[0]->Click();
  EXPECT_EQ(RowKeys(), (std::vector<std::string>{kUninstall + "\\B"}));
}

TEST_F(RegistryPageTest, ExclusionsAddedInTheDialogSuppressTheirFindings) {
  SetString("HKEY_CURRENT_USER\\Software\\Vendor", "Gone", Missing("gone.txt"));
  SetString("HKEY_CURRENT_USER\\Software\\Other", "Gone", Missing("other.txt"));
  // Only category 8 stays checked for this search.
  for (int k = 0; k < 8; ++k) Options().ListView4->SetChecked(k, false);
  Options().ListView4->SetChecked(8, true);
  ui::ScriptedDialogs dialogs;
  // The dialog opens with Tag 0. The key is typed in mixed case, so the later search shows that
  // exclusions match regardless of case.
  dialogs.ExpectModal("RegMaskForm", [&](ui::Form& form) {
    EXPECT_EQ(form.Tag(), 0);
    dialog_.Edit1->SetText("\\software\\VENDOR");
    dialog_.Edit2->SetText("mine");
    dialog_.Button1->Click();
    return ui::ModalResult::Ok;
  });
  dialogs.ExpectMessage("Select mask from list!", IDOK);
  ui::DialogsScope scope(dialogs);
  page_->Button8->Click();
  // The list grows by one row, and the new row is selected and checked wherever the sort placed
  // it.
  ASSERT_EQ(Options().ListView9->Count(), 4);
  int mine = Options().ListView9->ItemIndex();
  ASSERT_GE(mine, 0);
  EXPECT_EQ(Options().ListView9->ItemText(mine), "\\software\\VENDOR");
  EXPECT_TRUE(Options().ListView9->Checked(mine));
  page_->Button1->Click();
  // Vendor's finding is suppressed by the new exclusion, and Other's is still reported.
  EXPECT_EQ(RowKeys(), (std::vector<std::string>{"HKEY_CURRENT_USER\\Software\\Other"}));

  // "Default" knows the built-in rows by their texts in the sorted list.
  page_->Button28->Click();
  for (int row = 0; row < Options().ListView9->Count(); ++row)
    EXPECT_EQ(Options().ListView9->Checked(row), row != mine) << row;
  // With nothing selected, Button18 shows "Select mask from list!", which the script expects.
  // Satisfied confirms that both scripted dialogs were used.
  Options().ListView9->SetItemIndex(-1);
  page_->Button18->Click();
  EXPECT_TRUE(dialogs.Satisfied());
}

}  // namespace
