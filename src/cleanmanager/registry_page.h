// The registry page: the result list with its menu and tooltip, the bottom panel with the search's
// start/pause/continue, stop and fix buttons, and the pane of categories, exclusions and options.
// The page lives on a panel of the main window, which gives it its flags and texts; the search and the
// fixer run on the window's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cleanmanager/entry_dialogs.h"
#include "cleanmanager/page_host.h"
#include "cleanmanager/engine/registry_fixer.h"
#include "cleanmanager/engine/registry_scan.h"
#include "cleanmanager/engine/scan_flags.h"
#include "cleanmanager/engine/settings.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/edit.h"
#include "ui/imagelist.h"
#include "ui/label.h"
#include "ui/listview.h"
#include "ui/menu.h"
#include "ui/pagecontrol.h"
#include "ui/panel.h"
#include "ui/progressbar.h"
#include "ui/timer.h"

namespace cleanmanager {

// The pane's controls, built by the page.
struct RegistryOptionControls {
  ui::PageControl* PageControl2 = nullptr;
  ui::TabSheet *TabSheet4 = nullptr, *TabSheet7 = nullptr, *TabSheet6 = nullptr;
  ui::Panel* ExclusionButtons = nullptr;  // the exclusion list's buttons, left of it
  ui::ListView* ListView4 = nullptr;      // categories
  ui::Label* Label3 = nullptr;
  ui::ListView* ListView9 = nullptr;                        // exclusions
  ui::CheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr;  // confirm before fixing; back up first (never shown)
};

// What the main window lends the page: the search's bar and its timer; the page makes its own without them.
struct RegistryPageParts {
  ui::ProgressBar* ProgressBar2 = nullptr;
  ui::Timer* Timer2 = nullptr;
};

class TRegistryPage : private RegistryScanHost {
 public:
  TRegistryPage(ui::Component* owner, ui::Panel* regPanel, PageHost& host, EntryDialog regMaskDialog,
                RegistryPageParts parts = {});
  ~TRegistryPage() override;
  TRegistryPage(const TRegistryPage&) = delete;
  TRegistryPage& operator=(const TRegistryPage&) = delete;

  ui::Panel* RegPanel;
  RegistryOptionControls options;
  ui::Panel* Panel7;
  ui::ListView* ListView1;
  ui::ImageList* RegImageList;
  ui::Button *Button8, *Button14, *Button18, *Button28;
  ui::PopupMenu* RegPopupMenu;
  ui::MenuItem *N36, *MenuItem1, *N37, *N38, *MenuItem2, *N39, *MenuItem3, *N41, *N45, *N44, *N43, *N42, *MenuItem6,
      *N58, *MenuItem10;
  ui::PopupMenu* ExclusionsPopupMenu;
  ui::Panel* Panel2;
  ui::Edit* Edit2;
  ui::Label *Label13, *Label21, *Label29, *Label19;
  ui::ProgressBar* ProgressBar2;
  ui::Button *Button1, *Button2, *Button3, *Button10;
  ui::Timer* Timer2;

  void Button1Click();  // start, pause, continue
  void Button2Click();  // stop
  void Button3Click();  // fix the checked rows
  void Button10Click();
  void Timer2Timer();
  void UpdateRegTimeText();
  void RegPopupMenuPopup();
  void MenuItem6Click();
  void ListView1InfoTip(int row, std::string& tip);
  void ListView1DblClick();
  // Removes the rows whose path contains the text, ignoring case.
  void RemoveRowsContaining(const std::string& text);
  void Button28Click();

  // The pane's lists and boxes as the settings hold them.
  void ShowSettings(const RegistryOptions& settings);
  void StoreSettings(RegistryOptions& settings) const;

  // The close check: false while a search or the fixer runs. A search is stopped once the user
  // agrees (message 35); the window is closed when its loop has unwound.
  bool CloseQuery();
  bool ClosePending() const { return closePending_; }
  // Empties the result list and its counts.
  void ClearResults();
  bool Fixing() const { return fixing_; }
  bool Searching() const { return searching_; }

  // The row's path: root + key + "\" + value.
  std::string RowPath(int row) const;

 private:
  void BuildResults(ui::Component* owner);
  void BuildBottomPanel(ui::Component* owner, const RegistryPageParts& parts);
  void BuildOptions(ui::Component* owner);
  void BuildMenus(ui::Component* owner);
  void WireOptions(ui::Component* owner);
  void RunRegistryScan();
  RegistryScanSetup ScanSetup() const;
  void EndSearch();
  void SetCount(int found);
  void SetChecked(int checked);
  void CheckRows(bool checked, bool selectedOnly);
  void InvertRows();
  void RemoveRows(const std::function<bool(int row)>& remove);
  void EditSelectedExclusion();
  void DeleteSelectedExclusion();
  void CheckChanging(int row, bool& allow);
  void CheckChanged(int row);
  int RowOfId(intptr_t id, int hint) const;

  // RegistryScanHost
  void AddFinding(RegistryFinding&& finding) override;
  void ShowProgress(int position) override;
  void ProcessMessages() override;
  bool Stopped() const override;
  bool Paused() const override;
  void CategoryStarted(int category) override;

  PageHost& host_;
  EntryDialog regMaskDialog_;
  std::string Message(int number) const { return host_.Message(number); }
  // Per row (by its id): the finding as the search made it, with the real value name, which the
  // shown text may only label.
  std::vector<RegistryFinding> findings_;
  bool running_ = false;  // Button1's tag: a search runs and is not paused
  bool searching_ = false, fixing_ = false, closePending_ = false;
  bool oldCheckState_ = false;
  int foundCount_ = 0, checkedCount_ = 0, maximum_ = 0;
  std::string regTimeText_;
};

}  // namespace cleanmanager
