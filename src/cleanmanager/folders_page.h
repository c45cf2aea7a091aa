// The temporary folders page: the fixed set of folders with their sizes, and the clearing of the
// checked ones. Measuring and clearing run on a worker thread; the rows and labels follow as each
// folder is done.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cleanmanager/background_task.h"
#include "cleanmanager/page_host.h"
#include "cleanmanager/engine/temp_folders.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/imagelist.h"
#include "ui/label.h"
#include "ui/listview.h"
#include "ui/menu.h"
#include "ui/panel.h"
#include "ui/timer.h"

namespace cleanmanager {

// The icon the shell would show for a folder: its desktop.ini's IconFile or its CLSID's default
// icon; nullptr when it has neither (the caller shows the default folder picture).
HICON GetFolderIcon(const std::string& folder, const shared::SystemFolders& folders);

class TFoldersPage {
 public:
  // timer: the main window's Timer3; the page makes its own without it.
  TFoldersPage(ui::Component* owner, ui::Panel* foldersPanel, PageHost& host, TempFolderPlaces places,
               ProtectedFolders protectedFolders, ui::Timer* timer = nullptr);
  ~TFoldersPage();
  TFoldersPage(const TFoldersPage&) = delete;
  TFoldersPage& operator=(const TFoldersPage&) = delete;

  ui::Panel* FoldersPanel;
  ui::ListView* ListView8;
  ui::ImageList *FolderImageList, *FolderImageListBig;
  ui::Panel* Panel10;
  ui::Label *Label30, *Label31, *Label32;
  ui::Button* Button9;
  ui::PopupMenu* FolderPopupMenu;
  ui::MenuItem *N19, *N20, *N21, *N16, *N17, *N18;
  ui::Timer* Timer3;

  // Rebuilds the rows and measures every folder; done runs when the total stands.
  void BuildTempFolderList(std::function<void()> done = {});
  // Empties the checked folders (never a refused one) and measures every row again.
  void Button9Click();
  // Waits for a running measurement or clearing to end.
  void Wait();
  bool Busy() const { return task_.Running(); }
  // The description of a row as the message table gives it.
  std::string Description(const TempFolderRow& row) const;

 private:
  void ShowTotal();
  void ListView8InfoTip(int row, std::string& tip);
  void FolderPopupMenuPopup();

  PageHost& host_;
  TempFolderPlaces places_;
  ProtectedFolders protected_;
  // The hourglass while the folders are measured or cleared.
  std::optional<ui::HourglassCursor> hourglass_;
  std::atomic<bool> cancelled_{false};
  KeepGoing keepGoing_;
  std::unique_ptr<ui::UiThreadQueue> queue_;
  BackgroundTask task_;  // last: it waits for the worker before the rest goes
};

}  // namespace cleanmanager
