// The wizard page and the start-up countdown of the running clean manager, with steps that stand
// for the other pages' searches and cleanups.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "clean_fixture.h"
#include "cleanmanager/wizard_page.h"
#include "sys/ini.h"

namespace cleantest {
namespace {

// Records the steps in order; a step may act as the user or the page would while it runs.
class RecordedSteps : public cleanmanager::WizardSteps {
 public:
  // The clear steps only record their names; they take no hook.
  void ClearRegistryResults() override { calls.push_back("clear registry results"); }
  void ClearJunkResults() override { calls.push_back("clear junk results"); }
  // Searches run the test's hook, so a test can act as the user while the search is under way.
  void SearchRegistry() override { Run("search registry", onRegistrySearch); }
  void SearchDrives() override { Run("search drives", onDriveSearch); }
  // Returns tempTotal as a byte count for the page to show.
  int64_t MeasureTempFolders() override {
    calls.push_back("measure folders");
    return tempTotal;
  }
  void FixRegistry() override { Run("fix registry", {}); }
  void RemoveJunkFiles() override { Run("remove junk", {}); }
  void ClearTempFolders() override { Run("clear folders", {}); }

  std::vector<std::string> Searches() const { return Only("search", "measure"); }
  // Prefix matching keeps "clear registry results" and "clear junk results" out, since neither
  // starts with "clear folders".
  std::vector<std::string> Cleanups() const { return Only("fix", "remove", "clear folders"); }

  std::vector<std::string> calls;
  // Filled only for non-search steps, in call order; the measure step adds nothing.
  std::vector<bool> silent;  // the silent-clean flag during each cleanup
  std::function<void()> onRegistrySearch, onDriveSearch;
  // 1572864 bytes is 1.5 × 1048576, which the page shows as "1.50" plus message 33.
  int64_t tempTotal = 1572864;  // 1.50 MB

 private:
  void Run(const std::string& name, const std::function<void()>& act) {
    calls.push_back(name);
    // rfind with position 0 is a prefix test: a name not starting with "search" is a cleanup, so
    // the flag is read for it.
    if (name.rfind("search", 0) != 0) silent.push_back(cleanmanager::Flags().silentClean);
    if (act) act();
  }
  // The default third prefix matches none of the recorded names, so a two-prefix call matches only
  // a and b.
  std::vector<std::string> Only(std::string_view a, std::string_view b, std::string_view c = "\x01") const {
    std::vector<std::string> kept;
    for (const std::string& call : calls)
      if (call.rfind(a, 0) == 0 || call.rfind(b, 0) == 0 || call.rfind(c, 0) == 0) kept.push_back(call);
    return kept;
  }
};

class WizardTest : public CleanManagerTest {
 protected:
  // Set in the constructor so every Start and Restart uses this recorder.
  WizardTest() { wizardSteps_ = &steps_; }

  cleanmanager::WizardPage& Page() { return *Main().Wizard; }
  std::string Message(int n) const { return program_->Message(n); }
  // Autosearch is always set to 1; the three flags choose the countdown window, cleanup after the
  // search and closing after it.
  void Schedule(bool cancelWindow, bool clean, bool close) {
    sys::IniFile ini(Ini());
    EXPECT_TRUE(ini.WriteString("scheduler", "Autosearch", "1"));
    EXPECT_TRUE(ini.WriteString("scheduler", "showcanceldialog", cancelWindow ? "1" : "0"));
    EXPECT_TRUE(ini.WriteString("scheduler", "Autoclean", clean ? "1" : "0"));
    EXPECT_TRUE(ini.WriteString("scheduler", "Autoclose", close ? "1" : "0"));
  }

  RecordedSteps steps_;
  const std::vector<std::string> allSearches_ = {"search registry", "search drives", "measure folders"};
  const std::vector<std::string> allCleanups_ = {"fix registry", "remove junk", "clear folders"};
};

// Cleanup stays disabled until a search has finished.
TEST_F(WizardTest, SearchRunsTheThreeSearchesAndShowsTheirCounts) {
  Start();
  cleanmanager::WizardPage& page = Page();
  EXPECT_FALSE(page.Button31->Enabled());
  // While the search runs, the button's Tag is 1 and the box is disabled; counts typed into the
  // page are copied into the wizard's labels.
  steps_.onRegistrySearch = [&] {
    EXPECT_EQ(page.Button11->Tag(), 1);
    EXPECT_FALSE(page.CheckBox3->Enabled());
    page.Edit2Change("7");
    // 60 seconds here plus 5 from the drive search make the shown "1 min 5 sec".
    cleanmanager::Flags().regScanSeconds = 60;
  };
  steps_.onDriveSearch = [&] {
    page.Edit6Change("12");
    cleanmanager::Flags().driveScanSeconds = 5;
  };
  dialogs_.ExpectMessage(Message(25), IDOK);
  page.Button11->Click();
  EXPECT_EQ(steps_.Searches(), allSearches_);
  EXPECT_EQ(page.Label36->Caption(), "7 " + Message(95));
  EXPECT_EQ(page.Label34->Caption(), "12");
  EXPECT_EQ(page.Label37->Caption(), "1.50 " + Message(33));
  EXPECT_EQ(page.Label44->Caption(), "Search completed! Time - 1 min 5 sec");
  EXPECT_EQ(page.Button11->Tag(), 0);
  EXPECT_EQ(page.Button11->Caption(), Message(21));
  EXPECT_TRUE(page.Button31->Enabled());
  EXPECT_TRUE(page.CheckBox3->Enabled());
  // Outside the wizard the pages' counts are not copied.
  page.Edit6Change("99");
  EXPECT_EQ(page.Label34->Caption(), "12");
}

// A second click while Tag is 1 sets the stop flag; the drive search and measuring are skipped,
// and since no message is expected, none is shown.
TEST_F(WizardTest, StoppingDuringTheRegistrySearchSkipsTheRestWithoutNotice) {
  Start();
  cleanmanager::WizardPage& page = Page();
  steps_.onRegistrySearch = [&] {
    cleanmanager::Flags().regScanStopped = false;  // the registry search is under way
    page.Button11->Click();
    EXPECT_TRUE(cleanmanager::Flags().regScanStopped);
    cleanmanager::Flags().regScanSeconds = 3;
  };
  page.Button11->Click();
  EXPECT_EQ(steps_.Searches(), std::vector<std::string>{"search registry"});
  EXPECT_TRUE(cleanmanager::Flags().quitRequested);
  EXPECT_EQ(page.Label44->Caption(), "Search completed! Time - 0 min 3 sec");
  EXPECT_FALSE(cleanmanager::Flags().wizardRunning);
}

// With all three boxes unchecked no step runs, yet the completion message still appears.
TEST_F(WizardTest, WithNoBoxCheckedNothingRunsAndCleanupStaysOff) {
  Start();
  cleanmanager::WizardPage& page = Page();
  for (ui::CheckBox* box : {page.CheckBox3, page.CheckBox4, page.CheckBox5}) box->SetChecked(false);
  dialogs_.ExpectMessage(Message(25), IDOK);
  page.Button11->Click();
  EXPECT_TRUE(steps_.Searches().empty());
  EXPECT_FALSE(page.Button31->Enabled());
}

// A false stop flag means a page's drive search is running; both wizard buttons then show message
// 86 and the files panel.
TEST_F(WizardTest, ARunningPageSearchBlocksTheWizard) {
  Start();
  cleanmanager::WizardPage& page = Page();
  cleanmanager::Flags().driveScanStopped = false;
  dialogs_.ExpectMessage(Message(86), IDOK);
  page.Button11->Click();
  EXPECT_TRUE(steps_.Searches().empty());
  EXPECT_TRUE(Main().FilesPanel->Visible());
  dialogs_.ExpectMessage(Message(86), IDOK);
  page.Button31Click();
  EXPECT_TRUE(steps_.Cleanups().empty());
  // Restored so later steps see no search running.
  cleanmanager::Flags().driveScanStopped = true;
}

// A "no" to message 90 runs nothing; a "yes" runs the three cleaners with the silent flag set,
// clears it afterwards and resets the progress bar.
TEST_F(WizardTest, CleanupAsksThenRunsTheThreeCleanersSilently) {
  Start();
  cleanmanager::WizardPage& page = Page();
  dialogs_.ExpectMessage(Message(90), IDNO);
  page.Button31Click();
  EXPECT_TRUE(steps_.Cleanups().empty());
  dialogs_.ExpectMessage(Message(90), IDYES);
  page.Button31Click();
  EXPECT_EQ(steps_.Cleanups(), allCleanups_);
  EXPECT_EQ(steps_.silent, (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(cleanmanager::Flags().silentClean);
  EXPECT_EQ(page.Label44->Caption(), Message(94));
  EXPECT_EQ(Main().ProgressBar3->Position(), 0);
}

// No countdown window, cleanup and close on: all of it happens during Start.
TEST_F(WizardTest, ScheduledStartSearchesCleansAndClosesBeforeTheLoop) {
  Schedule(false, true, true);
  Start({"-fc"});
  EXPECT_EQ(steps_.Searches(), allSearches_);
  EXPECT_EQ(steps_.Cleanups(), allCleanups_);  // "-fc": no question
  EXPECT_TRUE(CloseEndedTheLoop());
}

// Four ticks bring the label to 1 with nothing run; the fifth hides the window, stops the timer
// and runs searches and cleanups.
TEST_F(WizardTest, CountdownRunsAtItsFifthTickAndItsStopCancelsIt) {
  Schedule(true, true, false);
  Start({"-fc"});
  cleanmanager::TForm3& countdown = *program_->forms.Form3;
  EXPECT_TRUE(countdown.Visible());
  EXPECT_TRUE(Main().ForceTimer->Enabled());
  for (int tick = 0; tick < 4; ++tick) Page().ForceTimerTimer();
  EXPECT_EQ(countdown.Label3->Caption(), "1");
  EXPECT_TRUE(steps_.calls.empty());
  Page().ForceTimerTimer();
  EXPECT_FALSE(countdown.Visible());
  EXPECT_FALSE(Main().ForceTimer->Enabled());
  EXPECT_EQ(steps_.Searches(), allSearches_);
  EXPECT_EQ(steps_.Cleanups(), allCleanups_);
  EXPECT_FALSE(CloseEndedTheLoop());  // no automatic close asked for

  // Calls are not cleared on Restart, so the three cleanups counted below are the first start's.
  Restart({"-fc"});
  cleanmanager::TForm3& again = *program_->forms.Form3;
  again.Button3->Click();
  EXPECT_FALSE(again.Visible());
  EXPECT_FALSE(Main().ForceTimer->Enabled());
  EXPECT_FALSE(CloseEndedTheLoop());
  EXPECT_EQ(steps_.Cleanups().size(), 3u);  // nothing ran after the stop
}

// Autoclean is off, so OK leads to the searches only, at the next tick.
TEST_F(WizardTest, CountdownOkRunsAtTheNextTickAndStopAndCloseEndsTheProgram) {
  Schedule(true, false, false);
  Start({"-fc"});
  cleanmanager::TForm3& countdown = *program_->forms.Form3;
  countdown.Button1->Click();
  EXPECT_FALSE(countdown.Visible());
  EXPECT_TRUE(steps_.calls.empty());
  Page().ForceTimerTimer();
  EXPECT_EQ(steps_.Searches(), allSearches_);
  EXPECT_TRUE(steps_.Cleanups().empty());

  Restart({"-fc"});
  // Button2 ends the program without searching: the three searches counted are the first start's.
  program_->forms.Form3->Button2->Click();
  EXPECT_TRUE(CloseEndedTheLoop());
  EXPECT_EQ(steps_.Searches().size(), 3u);
}

// Setting either flag during the registry search leaves the searches recorded but prevents both
// the cleanup and the close.
TEST_F(WizardTest, NoAutomaticCleanAfterAQuitOrAnAbortedSearch) {
  struct Case {
    const char* name;
    std::function<void()> during;
  };
  for (const Case& c : {Case{"quit", [] { cleanmanager::Flags().quitRequested = true; }},
                        Case{"aborted", [] { cleanmanager::Flags().regScanAborted = true; }}}) {
    SCOPED_TRACE(c.name);
    steps_.calls.clear();
    steps_.onRegistrySearch = c.during;
    Schedule(false, true, true);
    Restart({"-fc"});
    EXPECT_FALSE(steps_.Searches().empty());
    EXPECT_TRUE(steps_.Cleanups().empty());
    EXPECT_FALSE(CloseEndedTheLoop());
  }
}

}  // namespace
}  // namespace cleantest
