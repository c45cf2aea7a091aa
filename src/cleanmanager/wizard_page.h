// The wizard page: the three searches of the other pages one after the other and then their three
// cleanups, and the start-up countdown that runs them by themselves with the scheduler options.
#pragma once

#include <cstdint>
#include <string>

#include "cleanmanager/dialogs.h"
#include "cleanmanager/engine/settings.h"
#include "cleanmanager/page_host.h"
#include "shared/program_base.h"
#include "ui/action.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/component.h"
#include "ui/form.h"
#include "ui/groupbox.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/progressbar.h"
#include "ui/timer.h"

namespace cleanmanager {

// What the wizard runs of the other pages. Each search returns when it ends (it pumps messages
// meanwhile, so the wizard's stop and the close check run nested in it).
class WizardSteps {
 public:
  virtual ~WizardSteps() = default;
  virtual void ClearRegistryResults() = 0;
  virtual void ClearJunkResults() = 0;
  virtual void SearchRegistry() = 0;
  virtual void SearchDrives() = 0;
  // Builds and measures the temporary-folder list; its byte total.
  virtual int64_t MeasureTempFolders() = 0;
  virtual void FixRegistry() = 0;
  virtual void RemoveJunkFiles() = 0;
  virtual void ClearTempFolders() = 0;
};

// What the wizard page uses of the main window: its panel, progress bar and countdown timer, the
// actions of the pages it sends the user to, the scheduler options and the countdown dialog.
struct WizardPageParts {
  ui::Panel* panel;
  ui::ProgressBar* progress;
  ui::Timer* countdownTimer;
  ui::Action *registryPage, *diskPage, *foldersPage;
  const SchedulerOptions& scheduler;
  shared::FormSlot<TForm3>& countdown;
};

// Owned by the window; its controls are the window's components, named as the design names them.
class WizardPage : public ui::Component {
 public:
  WizardPage(ui::Form& window, PageHost& host, const WizardPageParts& parts);
  static constexpr const char* kName = "WizardPage";

  ui::GroupBox* GroupBox4;
  ui::CheckBox *CheckBox3, *CheckBox4, *CheckBox5;
  ui::Label *Label36, *Label34, *Label37, *Label44;
  ui::Panel* Panel13;
  ui::Button *Button11, *Button31;

  void Button11Click();
  void Button31Click();
  // The registry page's and the disk page's found counts, copied here while the wizard searches.
  void Edit2Change(const std::string& count);
  void Edit6Change(const std::string& count);
  void ForceTimerTimer();
  // At start, after the settings are read: the countdown dialog, or the automatic run at once.
  void StartCountdown();
  // The steps the wizard runs (nullptr: none, every step does nothing).
  void SetSteps(WizardSteps* steps) { steps_ = steps; }
  WizardSteps* Steps() const { return steps_; }

 private:
  // The countdown dialog, made for its showing, with its buttons.
  void ConnectCountdown();
  void Search();
  void StopSearch();
  void SetPageButtonsVisible(bool visible);
  void FinishSearch();

  ui::Form& window_;
  PageHost& host_;
  WizardPageParts parts_;
  WizardSteps* steps_ = nullptr;
};

}  // namespace cleanmanager
