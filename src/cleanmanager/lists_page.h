// The lists page of the main window: the chooser of the eighteen history lists, the entry list with
// its detail list and buttons, and the installed programs' panel with its buttons.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cleanmanager/dialogs.h"
#include "cleanmanager/engine/history_lists.h"
#include "cleanmanager/engine/installed_programs.h"
#include "cleanmanager/page_host.h"
#include "shared/program_base.h"
#include "ui/button.h"
#include "ui/component.h"
#include "ui/imagelist.h"
#include "ui/listview.h"
#include "ui/panel.h"

namespace cleanmanager {

// What the lists page uses of the main window: its panel, the installed programs' panel, the chooser of
// the lists, how the window shows the page, and the details dialog.
struct ListsPageParts {
  ui::Panel* panel;
  ui::Panel* programsPanel;
  ui::ListView* chooser;
  std::function<void()> showPage;
  shared::FormSlot<Tuninstform>& details;
};

// Owned by the main window; its controls are the window's components, named as the design names them.
class ListsPage : public ui::Component {
 public:
  ListsPage(ui::Component& window, PageHost& host, ListsPageParts parts);
  static constexpr const char* kName = "ListsPage";

  ui::Panel* mrupanel;
  ui::ListView *MainListView, *OpenSaveList, *AddRemoveListView;
  ui::ImageList *LnkImageList, *LnkImageList2, *EnableImageList;
  ui::Panel *Panel11, *Panel1;
  ui::Button *BitBtn8, *BitBtn7, *BitBtn2;            // delete, clear, remove faulty
  ui::Button *BitBtn6, *BitBtn5, *BitBtn4, *BitBtn1;  // delete, run, details, delete faulty

  // Where the lists and the installed programs are read; the system's unless a test sets its own.
  std::optional<HistoryPlaces> historyPlaces;
  std::optional<InstalledProgramPlaces> programPlaces;

  void ListCleanExecute();
  void MRUListViewChange();
  void MainListViewChange();
  void FillInstalledPrograms();
  void BitBtn8Click();
  void BitBtn7Click();
  void BitBtn2Click();
  void BitBtn6Click();
  void BitBtn5Click();
  void BitBtn4Click();
  void BitBtn1Click();
  void AddRemoveListViewKeyDown(WORD key);

 private:
  const HistoryPlaces& History();
  const InstalledProgramPlaces& Programs();
  int ChosenList() const;
  // The rows as the list shows them, taken before anything is deleted.
  std::vector<HistoryRow> RowsOf(const std::vector<int>& rows) const;
  void ShowRows(ui::ListView& list, ui::ImageList& images, const std::vector<HistoryRow>& rows);
  // Removes the rows (indexes into taken) of the list, and reports those that stayed.
  void RemoveDeleted(const std::vector<int>& taken, const std::vector<size_t>& deleted);

  // The rows behind the lists: entries_ in MainListView's order, programs_ by AddRemoveListView's item data.
  const InstalledProgram* ProgramAt(int row) const;

  void ReportNotDeleted(const std::vector<std::string>& items) const;

  PageHost& host_;
  ListsPageParts parts_;
  std::vector<HistoryRow> entries_;
  std::vector<InstalledProgram> programs_;
};

}  // namespace cleanmanager
