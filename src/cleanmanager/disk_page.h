// The disk page: the junk-file search's result list with its commands and bottom panel, and the
// options panel of four tabs (drives, what to search, exceptions, delete mode). The page lives on a
// panel of the main window; the search and the removal run on worker threads (junk_tasks.h) and come
// back to the page through the window queue.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cleanmanager/entry_dialogs.h"
#include "cleanmanager/ext_icon.h"
#include "cleanmanager/junk_tasks.h"
#include "cleanmanager/page_host.h"
#include "cleanmanager/engine/settings.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/imagelist.h"
#include "ui/label.h"
#include "ui/listview.h"
#include "ui/menu.h"
#include "ui/pagecontrol.h"
#include "ui/panel.h"
#include "ui/progressbar.h"
#include "ui/radiobutton.h"
#include "ui/timer.h"

namespace cleanmanager {

// The options panel's controls, built by the page.
struct DiskOptionControls {
  ui::PageControl* PageControl1 = nullptr;
  ui::TabSheet *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr, *TabSheet5 = nullptr;
  ui::Label* Label9 = nullptr;
  ui::CheckBox *CheckBox8 = nullptr, *CheckBox6 = nullptr, *CheckBox7 = nullptr, *CheckBox9 = nullptr;
  ui::ListView* ListView7 = nullptr;  // file masks
  ui::CheckBox* CheckBox15 = nullptr;
  ui::Label *Label14 = nullptr, *Label18 = nullptr;
  ui::ListView* ListView5 = nullptr;  // folder exceptions
  ui::ListView* ListView6 = nullptr;  // file exceptions
  ui::RadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr;
  ui::Edit* Edit5 = nullptr;
  ui::CheckBox* CheckBox10 = nullptr;
};

// What the main window lends the page: the search's bar and its timer; the page makes its own without them.
struct DiskPageParts {
  ui::ProgressBar* ProgressBar1 = nullptr;
  ui::Timer* Timer1 = nullptr;
};

class TDiskPage {
 public:
  // Builds the page's controls on FilesPanel: the result list, the bottom panel and the options panel.
  // settings: what the options panel shows; its handlers store each change there at once, and the search
  // and the removal take their options from it.
  TDiskPage(ui::Component* owner, ui::Panel* filesPanel, PageHost& host, DiskOptions& settings, EntryDialog maskDialog,
            EntryDialog folderDialog, EntryDialog fileDialog, DiskPageParts parts = {});
  ~TDiskPage();
  TDiskPage(const TDiskPage&) = delete;
  TDiskPage& operator=(const TDiskPage&) = delete;

  ui::Panel* FilesPanel;
  DiskOptionControls options;
  // Tab "where to search".
  ui::ListView* ListView3;  // drives
  ui::Button *Button26, *Button12;
  ui::PopupMenu* PopupMenu3;
  ui::MenuItem* N15;
  // Tab "what to search" and the exceptions.
  ui::Button *Button22, *Button23, *Button24, *Button25;
  ui::PopupMenu* PopupMenu2;
  ui::MenuItem *N6, *N7, *N8;
  ui::Button *Button15, *Button16, *Button17, *Button19, *Button20, *Button21;
  ui::Button* Button6;
  // The result list and its menu.
  ui::ListView* ListView2;
  ui::ImageList* FileImageList;
  ui::PopupMenu* FilesPopupMenu;
  ui::MenuItem *N30, *N1, *N29, *N3, *N31, *N2, *N28, *N5, *N26, *N32, *N33, *N46, *N14, *N59, *N4, *N10, *N11, *N12,
      *N9, *N35, *N23, *N27;
  // The bottom panel.
  ui::Panel* Panel9;
  ui::Label *Label24, *Label1, *Label2, *Label17, *Label7;
  ui::Label *Label15, *Label23, *Label25, *Label26;  // "Найдено:", "Отмечено:", "Удалено:", "Ошибок:"
  ui::Edit* Edit6;
  ui::ProgressBar* ProgressBar1;
  ui::Button *Button5, *Button13, *Button7, *Button4;
  ui::Timer* Timer1;

  // Showing the page: the drive list, the columns, the delete mode.
  void PrepareDiskPage();
  void FillDriveList();
  void Button4Click();   // options panel
  void Button5Click();   // start, pause, continue
  void Button13Click();  // stop
  void Button7Click();   // remove the checked rows' files
  void Timer1Timer();
  void N14Click();  // fits the result columns
  // The options that follow a box: CheckBox9 follows CheckBox6; the mask list and its buttons CheckBox8.
  void CheckBox6Click();
  void CheckBox8Click();

  // The options panel as the settings hold them; showing also fills the drive list.
  void ShowSettings();

  // The close check's Yes while a search runs: stops it and waits for the walk to unwind.
  void StopForQuit();
  // Empties the result list and its counts.
  void ClearResults();
  bool Searching() const { return search_->Running(); }
  // Tells a running walk to end at its next item.
  void StopSearch() { search_->Stop(); }
  // Waits for a running removal to end.
  void WaitForRemoval();
  bool Removing() const { return removal_.Running(); }
  // The found text of the counted rows: "12 (3.45 Mb)".
  std::string FoundText() const;
  int64_t FoundCount() const { return foundCount_; }
  uint64_t FoundBytes() const { return foundBytes_; }

 private:
  void BuildOptions(ui::Component* owner);
  void BuildOptionCommands(ui::Component* owner);
  void BuildResults(ui::Component* owner);
  void BuildBottomPanel(ui::Component* owner, const DiskPageParts& parts);
  void BuildMenus(ui::Component* owner);
  void WireOptions();
  // The settings' rows of an option list, stored from the list after a change.
  void StoreRows(const ui::ListView& list);

  void AddFindings(std::vector<JunkFinding>& found);
  void FinishSearch();
  void UpdateDriveTimeText();
  void ShowProgress();
  void ApplyRemovalResults(const std::vector<RemovalResult>& results);
  // What the search listed for a row (its item data is the index in records_ plus 1).
  sys::FileRecord RecordOf(int row) const;
  void FinishRemoval();
  void SetBusy(bool busy);
  std::string KindText(const JunkFinding& finding) const;

  // Handlers of the lists and menus.
  void EditSelected(ui::ListView& list, EntryDialog& dialog, int message);
  void DeleteSelected(ui::ListView& list);
  void Button25Click();
  void N3ItemClick(const std::string& kind);
  void N23Click();
  void N27Click();
  void N59Click();
  void FilesPopupMenuPopup();
  void ListView2ColumnClick(int column);
  void ListView2InfoTip(int row, std::string& tip);
  std::string SelectedPath() const;
  void ShowSelectedFileProperties();
  void CheckTrackingChecking(int row, bool& allow);
  void CheckTrackingChanged(int row);

  PageHost& host_;
  DiskOptions& settings_;
  EntryDialog maskDialog_, folderDialog_, fileDialog_;
  TExtIconList iconCache_;
  std::unique_ptr<ui::UiThreadQueue> queue_;
  std::unique_ptr<JunkSearch> search_;
  JunkRemoval removal_;
  int64_t foundCount_ = 0;
  uint64_t foundBytes_ = 0;
  std::string driveTimeText_;
  bool oldCheckState_ = false;
  // The removal's counts and how many of its rows are gone from the list so far.
  int removed_ = 0, errors_ = 0, rowsGone_ = 0;
  // What the search listed of each row's file, and why a row was not removed, by item data.
  std::vector<sys::FileRecord> records_;
  std::map<intptr_t, RemovalOutcome> failures_;
};

// Opens the shell's properties sheet of a file, folder or drive root.
void ShowShellProperties(const std::string& path);

}  // namespace cleanmanager
