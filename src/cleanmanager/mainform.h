// The clean manager's main window: the tool bar of the five pages, the page panels with their pages, the
// main menu, the tray icon with its menu, the timers and progress bars.
#pragma once

#include <memory>
#include <string>

#include "cleanmanager/engine/settings.h"
#include "ui/action.h"
#include "ui/form.h"
#include "ui/imagelist.h"
#include "ui/listview.h"
#include "ui/menu.h"
#include "ui/panel.h"
#include "ui/progressbar.h"
#include "ui/timer.h"
#include "ui/toolbar.h"
#include "ui/trayicon.h"

namespace cleanmanager {

class ListsPage;
class MainPageHost;
class TRegistryPage;
class WizardPage;
class TDiskPage;
class TFoldersPage;
class WizardSteps;

// The icon resources of the tool buttons and of the tray icon's animation, in the lists' order.
inline constexpr const char* kButtonIcons[] = {"PAGE_WIZARD", "PAGE_REGISTRY", "PAGE_DISKS", "PAGE_FOLDERS",
                                               "PAGE_LISTS"};
inline constexpr const char* kTrayIcons[] = {"TRAY_FULL", "TRAY_EMPTY"};

// What the save dialog of result lists offers.
inline constexpr const char* kSaveListFilter = "*.txt (Text files)|*.txt|*.* (All files)|*.*";
inline constexpr const char* kSaveListExtension = "txt";

class TForm1 : public ui::Form {
 public:
  explicit TForm1(ui::Component* owner);
  ~TForm1() override;
  static constexpr const char* kDesignCaption = "Zarnik Cleaner";
  // The smallest window (designed pixels) at which every page's bars and buttons stay whole.
  static constexpr int kMinimumWidth = 640, kMinimumHeight = 520;

  ui::ImageList* ButtonsImageList;
  ui::ToolBar* ToolBar1;
  ui::ToolButton *ToolButton5, *ToolButton1, *ToolButton2, *ToolButton3, *ToolButton4;
  ui::Component* ActionList1;
  ui::Action *fastclean, *RegClean, *DiskClean, *FoldersClean, *ListClean;

  ui::Panel* WizardPanel;
  // The other pages' panels and their bars, made with the pages (nullptr before).
  ui::Panel *RegPanel = nullptr, *FilesPanel = nullptr, *FoldersPanel = nullptr, *ListPanel = nullptr,
            *Addremovepanel = nullptr;
  ui::ProgressBar *ProgressBar1 = nullptr, *ProgressBar2 = nullptr, *ProgressBar3;

  ui::MainMenu* MainMenu1;
  ui::MenuItem *N47, *settmenu, *N51;
  ui::MenuItem *N48, *Minimalinterface1, *N53, *N54, *N55, *N56, *N57;
  ui::MenuItem *N49, *N50;

  ui::TrayIcon* CoolTrayIcon1;
  ui::ImageList* IList;
  ui::PopupMenu* TrayMenu;
  ui::MenuItem *Showmainform1, *Exit1;

  ui::Timer *Timer1, *Timer2, *Timer3, *ForceTimer;

  // The registry page on RegPanel (built with the other pages).
  std::unique_ptr<TRegistryPage> RegistryPage;

  // The wizard page on WizardPanel, made with the window.
  WizardPage* Wizard = nullptr;
  // Lists page: the history-list chooser and the page (built with the other pages).
  ui::ListView* MRUListView = nullptr;
  ListsPage* Lists = nullptr;

  // Shows one page: the other panels and Addremovepanel hidden, its action checked (button down,
  // View item checked).
  void ShowPage(ui::Action* action, ui::Panel* panel);
  // The registry, disk, temporary-folder and lists pages, built on their panels when one of them is
  // first shown or the wizard runs them (their dialogs are windows of their own): their options from
  // the program's settings, their texts from the languages applied so far.
  void BuildPages();
  bool PagesBuilt() const { return RegistryPage != nullptr; }
  std::unique_ptr<TDiskPage> DiskPage;
  std::unique_ptr<TFoldersPage> FoldersPage;
  // What the wizard runs of these pages (made with them).
  WizardSteps* PageSteps() const { return pageSteps_.get(); }
  void RegCleanExecute();
  void DiskCleanExecute();
  void FoldersCleanExecute();
  void ListCleanExecute();
  void fastcleanExecute() { ShowPage(fastclean, WizardPanel); }

  // The minimal interface on or off: the four page actions, the wizard's count labels and the tool bar.
  void ApplyMinimalInterface(bool minimal);
  void Minimalinterface1Click();
  // The minimal interface chosen at start takes the click away from the wizard's count labels for
  // the rest of the run.
  void RemoveCountLabelClicks();
  bool CountLabelClicksRemoved() const { return countLabelClicksRemoved_; }

  // The close check of every way of closing (messages 35 and 36).
  void FormCloseQuery(bool& canClose);
  // The tray icon's click and the tray menu's first item: shows a hidden window, hides a shown one.
  void ToggleMainWindow();
  void FormDestroy();
  // Takes the pages down (their workers stopped and waited for) and the wizard's steps with them.
  void DropPages();

  // What the settings hold of the window and its pages: the minimal interface, the place and the pages'
  // options (a page shows them once it is built; the disk page's handlers store its own at once).
  void ShowSettings(const CleanSettings& settings);
  void StoreSettings(CleanSettings& settings) const;

 private:
  void BuildActions();
  void BuildToolBar();
  void BuildPanels();
  void BuildPagePanels();
  ui::ProgressBar* MakeProgressBar(ui::Panel* page, const char* name);
  void BuildMenus();
  void BuildTray();
  void BuildListsPage();

  std::unique_ptr<MainPageHost> pageHost_;
  std::unique_ptr<WizardSteps> pageSteps_;
  bool countLabelClicksRemoved_ = false;
};

// The row of the wizard's count labels whose click shows a page: taken away for the rest of the run
// by the minimal interface chosen at start.
inline constexpr const char* kWizardCountLabels[] = {"Label36", "Label34", "Label37"};

}  // namespace cleanmanager
