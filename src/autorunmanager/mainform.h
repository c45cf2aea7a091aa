// The autorun manager's main window: the menus, the toolbar and the actions, the three pages (the
// autorun list with its info panel, the services with theirs, the other startup places), the tray icon
// and its menu.
#pragma once

#include <string>

#include "autorunmanager/autorun_places.h"
#include "autorunmanager/other_places.h"
#include "autorunmanager/services.h"
#include "autorunmanager/settings.h"
#include "ui/action.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/edit.h"
#include "ui/expanel.h"
#include "ui/form.h"
#include "ui/imagelist.h"
#include "ui/label.h"
#include "ui/listview.h"
#include "ui/memo.h"
#include "ui/menu.h"
#include "ui/pagecontrol.h"
#include "ui/panel.h"
#include "ui/scrollbox.h"
#include "ui/skin.h"
#include "ui/toolbar.h"
#include "ui/trayicon.h"

namespace autorun {

class AutorunManager;

inline constexpr const char* kTrayHint = "Zarnik Utilities - Autorun manager";
// The message that asks at the close whether the other places page's edits are to be applied.
inline constexpr int kUnappliedChangesMessage = 27;

class TForm1 : public ui::Form {
 public:
  explicit TForm1(ui::Component* owner);
  ~TForm1() override;

  // ActionList1.
  ui::Action *Exit, *Add, *Edit, *Delete, *Enbl_Dsbl, *gotolocation, *gotocommand, *Run;
  ui::Action *runsrv, *Stopsrv, *Deletesrv, *gotokey, *Apply;
  ui::Action *Autoexec, *Autoexecnt, *config, *confignt, *system, *bootini, *wininit, *winstart;
  ui::Action *About, *showmainwindow, *help;
  ui::ImageList* ToolbarImageList;

  ui::MainMenu* bsSkinMainMenu1;
  ui::MenuItem *File1, *Exit2;
  ui::MenuItem *View1, *Showbuttonspanel1, *Showmaininfo1, *Showserviceinfopanel1;
  ui::MenuItem *Action1, *Add1, *Edit1, *Delete1, *EnableDisable1, *N4, *Gotofile1, *Gotolocation1, *Run1;
  ui::MenuItem *Runservice1, *Stopservice1, *Deleteservice1, *Gotoservicekey1;
  ui::MenuItem *N2, *Help1, *About2;

  ui::ToolBar* bsSkinToolBar;

  ui::PageControl* PageControl1;
  ui::TabSheet *TabSheet1, *TabSheet5, *TabSheet2;

  // The autorun page.
  ui::ListView* ListView2;
  ui::ImageList* IconsList;
  ui::ImageList* ImageList1;  // state images: 0 enabled, 1 disabled
  ui::PopupMenu* MainPopupMenu;
  ui::ExPanel* bsSkinExPanel2;
  // The info panel's fields, built when the panel first unrolls (null until then).
  ui::Label *Label18 = nullptr, *Label2 = nullptr, *Label1 = nullptr, *bsSkinStdLabel1 = nullptr;
  ui::Edit *Edit21 = nullptr, *Edit10 = nullptr, *Edit6 = nullptr;
  ui::Memo* bsSkinMemo1 = nullptr;

  // The services page, built when first shown (null until then).
  ui::ListView* ListView1 = nullptr;
  ui::ImageList* ImageList2 = nullptr;
  ui::PopupMenu* SrvPopupMenu = nullptr;
  ui::ExPanel* bsSkinExPanel1 = nullptr;
  ui::Label* Label6 = nullptr;
  ui::ComboBox* ComboBox1 = nullptr;
  ui::Edit *Edit3 = nullptr, *Edit4 = nullptr;
  ui::Memo* Memo1 = nullptr;

  // The other places page, built when first shown (null until then).
  ui::ScrollBox* bsSkinScrollPanel1 = nullptr;
  ui::Label *Label12 = nullptr, *Label19 = nullptr, *Label20 = nullptr, *Label15 = nullptr, *Label17 = nullptr,
            *Label10 = nullptr;
  ui::Edit *Edit12 = nullptr, *Edit13 = nullptr;
  ui::CheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr;
  ui::Button *bsSkinButton1 = nullptr, *bsSkinButton2 = nullptr, *bsSkinButton3 = nullptr, *bsSkinButton4 = nullptr,
             *bsSkinButton5 = nullptr, *bsSkinButton6 = nullptr, *bsSkinButton7 = nullptr, *bsSkinButton8 = nullptr;
  ui::Panel* bsSkinPanel1 = nullptr;
  ui::Button* ApplyButton = nullptr;

  ui::TrayIcon* bsTrayIcon1;
  ui::PopupMenu* bsSkinPopupMenu1;
  ui::MenuItem *About1, *ShowHidemainwindow1, *Exit1;

  ui::SkinData* bsSkinData1;

  // Loads the settings into the window (and what the operating system decides: the services page and
  // the start-up files); stores what the window shows into them, leaving the window in the normal state.
  void ShowSettings(const AutorunSettings& settings);
  void StoreSettings(AutorunSettings& settings);
  // How the window reports a failure of the system to the user: the failure's text in a message box.
  void ShowFailure(const std::string& message);

  // Handlers.
  void FormCreate();
  void FormShow();
  void FormKeyDown(WORD& key);
  void FormClose();
  void PageControl1Change();
  // The services and other places pages are built when first shown: their texts from the languages
  // applied so far, the services info panel as the settings and the View menu have it.
  void BuildAutorunInfoFields();
  void BuildServicesPage();
  void BuildOtherPlacesPage();
  // The rows' pictures (the shell's icons, whose first one costs the shell's set-up) come once the window
  // is idle after it showed the first load; a load before they came leaves them to that moment.
  void LoadAutorunList();
  // Loads the list again after an action that found it stale, with the acted-on row selected again
  // where it still is (else the row at the same index).
  void ReloadAutorunList(AutorunRow acted);
  void ListView2Change();
  std::string ListView2InfoTip(int row) const;
  void DeleteExecute();
  void Enbl_DsblExecute();
  void gotocommandExecute();
  void RunExecute();
  void gotolocationExecute();
  void showmainwindowExecute();
  void helpExecute();

  // The services page.
  void LoadServices();
  void ListView1Change();
  void ComboBox1Change();
  void ListView1ColumnClick(int column);
  std::string ListView1InfoTip(int row) const;
  void runsrvExecute();
  void StopsrvExecute();
  void DeletesrvExecute();
  void gotokeyExecute();
  // The selected row of the services list; -1 when none is or the page is not built.
  int ServiceIndex() const { return ListView1 ? ListView1->ItemIndex() : -1; }

  // The other places page.
  void LoadOtherPlacesPage();
  // Writes what the page shows; false (the failure shown) when the system refused a write.
  [[nodiscard]] bool ApplyExecute();
  // What the page's controls hold.
  OtherPlaces OtherPlacesShown() const;
  // The close asks whether edits of the page that were not applied are to be applied first.
  void FormCloseQuery(bool& canClose);

  // The selected row of the autorun list; nullptr when none is selected.
  AutorunRow* SelectedRow();
  // Shows the selected row in the info panel's fields, when they exist.
  void ShowSelectedRowInfo();
  // The location text of an autorun row (info panel and tool tip).
  std::string LocationText(const AutorunRow& row) const;
  // The context the autorun places are read from and written to.
  AutorunContext Context() const;

  bool ShowingOnScreen() const;
  void MinimizeToTray();
  void RestoreFromTray();

 private:
  void BuildActions();
  void BuildMenus();
  void BuildAutorunPage();
  void MakeAutorunInfoFields();
  void MakeServicesPage();
  void MakeOtherPlacesPage();
  void WirePages();
  void SetRowActions(bool enabled);
  // Gives every row of the autorun list its picture.
  void ShowRowPictures();

  AutorunManager& program_;
  ui::IdleTask rowPictures_{[this] { ShowRowPictures(); }};
  bool rowPicturesShown_ = false;
};

// The caption of every column with the row's text under it, each followed by "\n\r\n\r".
std::string ListItemTipText(const ui::ListView& list, int row);

}  // namespace autorun
