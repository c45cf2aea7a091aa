#include "autorunmanager/mainform.h"

#include <windows.h>

#include "autorunmanager/program.h"
#include "autorunmanager/properties_form.h"
#include "autorunmanager/settings.h"
#include "maindll/maindll.h"
#include "shared/suite_help.h"
#include "sys/launcher.h"
#include "sys/text.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace autorun {
namespace {

// Pictures of the toolbar and the menus, in image-index order (names in CMakeLists.txt).
constexpr const char* kToolbarIcons[] = {"AR_ADD",    "AR_EDIT",    "AR_DELETE",     "AR_TOGGLE",
                                         "AR_FILE",   "AR_PLACE",   "AR_RUN",        "AR_SERVICE_RUN",
                                         "AR_SERVICE_STOP", "AR_SERVICE_DELETE", "AR_SERVICE_KEY"};

ui::MenuItem* Item(ui::MenuItem* parent, const char* name, const char* caption = "") {
  return new ui::MenuItem(parent, name, caption);
}

ui::MenuItem* Bound(ui::MenuItem* parent, const char* name, ui::Action* action) {
  auto* item = new ui::MenuItem(parent, name, "");
  action->Bind(*item);
  return item;
}

ui::MenuItem* Bound(ui::Menu& menu, const char* name, ui::Action* action) {
  auto* item = new ui::MenuItem(menu, name, "");
  action->Bind(*item);
  return item;
}

ui::Label* MakeLabel(ui::Control* parent, const char* name, const char* caption, int left, int top) {
  auto* label = new ui::Label(parent, name);
  label->SetCaption(caption);
  label->SetBounds(left, top, 200, 16);
  return label;
}

ui::Edit* MakeEdit(ui::Control* parent, const char* name, int left, int top, int width, bool readOnly) {
  auto* edit = new ui::Edit(parent, name);
  edit->SetBounds(left, top, width, 22);
  edit->SetReadOnly(readOnly);
  return edit;
}

}  // namespace

TForm1::TForm1(ui::Component* owner) : ui::Form(owner, "Form1"), program_(Program()) {
  program_.mainForm = this;
  SetCaption("Autorun Manager");
  SetBounds(0, 0, 760, 540);
  SetMinSize(560, 360);
  SetKeyPreview(true);
  bsSkinData1 = new ui::SkinData(this, "bsSkinData1");
  BuildActions();
  BuildMenus();
  PageControl1 = new ui::PageControl(this, this, "PageControl1");
  PageControl1->SetAlign(ui::Align::Client);
  TabSheet1 = new ui::TabSheet(this, PageControl1, "TabSheet1");
  TabSheet1->SetCaption("System AutoRun");
  TabSheet5 = new ui::TabSheet(this, PageControl1, "TabSheet5");
  TabSheet5->SetCaption("Devices && Services ");
  TabSheet2 = new ui::TabSheet(this, PageControl1, "TabSheet2");
  TabSheet2->SetCaption("Others places");
  BuildAutorunPage();
  BuildServicesPage();
  BuildOtherPlacesPage();
  WirePages();
  PageControl1->OnChange = [this] { PageControl1Change(); };
  OnCreate = [this] { FormCreate(); };
  OnShow = [this] { FormShow(); };
  OnKeyDown = [this](WORD& key, ui::ShiftState) { FormKeyDown(key); };
  OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
  OnClose = [this](ui::CloseAction&) { FormClose(); };
}

TForm1::~TForm1() {
  if (program_.mainForm == this) program_.mainForm = nullptr;
}

void TForm1::BuildActions() {
  auto make = [this](const char* name, const char* caption, std::initializer_list<std::string_view> keys = {}) {
    auto* action = new ui::Action(this, name, caption);
    action->SetShortCuts(keys);
    return action;
  };
  Exit = make("Exit", "Exit");
  Add = make("Add", "Add", {"F7", "Insert"});
  Edit = make("Edit", "Edit", {"F4", "Enter"});
  Delete = make("Delete", "Delete", {"F8", "Delete"});
  Enbl_Dsbl = make("Enbl_Dsbl", "Enable/Disable", {"Space"});
  gotolocation = make("gotolocation", "Go to location..", {"F3"});
  gotocommand = make("gotocommand", "Go to file..", {"F2"});
  Run = make("Run", "Run..", {"F9"});
  runsrv = make("runsrv", "Run service", {"F9"});
  Stopsrv = make("Stopsrv", "Stop service", {"F10"});
  Deletesrv = make("Deletesrv", "Delete service", {"F8", "Delete"});
  Apply = make("Apply", "Apply");
  Autoexec = make("Autoexec", "Autoexec.bat");
  Autoexecnt = make("Autoexecnt", "Autoexec.nt");
  config = make("config", "Config.sys");
  confignt = make("confignt", "Config.nt");
  system = make("system", "System.ini");
  bootini = make("bootini", "Boot.ini");
  wininit = make("wininit", "Wininit.ini");
  winstart = make("winstart", "Winstart.bat");
  About = make("About", "About");
  showmainwindow = make("showmainwindow", "Show/Hide main window");
  help = make("help", "Help", {"F1"});
  gotokey = make("gotokey", "Go to service key..", {"F3"});
  for (ui::Action* action : {Add, Edit, Delete, Enbl_Dsbl, gotolocation, gotocommand, Run, runsrv, Stopsrv,
                             Deletesrv, gotokey})
    action->SetHint(action->Caption());

  Exit->OnExecute = [this] { Close(); };
  Add->OnExecute = [] { AddExecute(); };
  Edit->OnExecute = [] { EditExecute(); };
  Delete->OnExecute = [this] { DeleteExecute(); };
  Enbl_Dsbl->OnExecute = [this] { Enbl_DsblExecute(); };
  gotolocation->OnExecute = [this] { gotolocationExecute(); };
  gotocommand->OnExecute = [this] { gotocommandExecute(); };
  Run->OnExecute = [this] { RunExecute(); };
  About->OnExecute = [this] { ShowAboutForm(sys::Utf8ToAnsi(program_.ExecutablePath()).c_str()); };
  showmainwindow->OnExecute = [this] { showmainwindowExecute(); };
  help->OnExecute = [this] { helpExecute(); };
}

void TForm1::BuildMenus() {
  ToolbarImageList = new ui::ImageList(this, "ToolbarImageList", 16, 16);
  for (const char* name : kToolbarIcons) ToolbarImageList->AddIconResource(name);

  bsSkinMainMenu1 = new ui::MainMenu(this, "bsSkinMainMenu1");
  ui::Menu& m = *bsSkinMainMenu1;
  File1 = new ui::MenuItem(m, "File1", "File");
  Exit2 = Bound(File1, "Exit2", Exit);
  View1 = new ui::MenuItem(m, "View1", "View");
  Showbuttonspanel1 = Item(View1, "Showbuttonspanel1", "Show buttons panel");
  Showmaininfo1 = Item(View1, "Showmaininfo1", "Show info panel");
  Showserviceinfopanel1 = Item(View1, "Showserviceinfopanel1", "Show service info panel");
  for (ui::MenuItem* item : {Showbuttonspanel1, Showmaininfo1, Showserviceinfopanel1}) {
    item->SetAutoCheck(true);
    item->SetChecked(true);
  }
  Action1 = new ui::MenuItem(m, "Action1", "Action");
  Add1 = Bound(Action1, "Add1", Add);
  Edit1 = Bound(Action1, "Edit1", Edit);
  Delete1 = Bound(Action1, "Delete1", Delete);
  EnableDisable1 = Bound(Action1, "EnableDisable1", Enbl_Dsbl);
  N4 = Item(Action1, "N4", "-");
  Gotofile1 = Bound(Action1, "Gotofile1", gotocommand);
  Gotolocation1 = Bound(Action1, "Gotolocation1", gotolocation);
  Run1 = Bound(Action1, "Run1", Run);
  Runservice1 = Bound(Action1, "Runservice1", runsrv);
  Stopservice1 = Bound(Action1, "Stopservice1", Stopsrv);
  Deleteservice1 = Bound(Action1, "Deleteservice1", Deletesrv);
  Gotoservicekey1 = Bound(Action1, "Gotoservicekey1", gotokey);
  N2 = new ui::MenuItem(m, "N2", "?");
  Help1 = Bound(N2, "Help1", help);
  Item(N2, "N3", "-");
  About2 = Bound(N2, "About2", About);
  SetMenu(bsSkinMainMenu1);

  bsSkinToolBar = new ui::ToolBar(this, "bsSkinToolBar");
  bsSkinToolBar->SetAlign(ui::Align::Top);
  bsSkinToolBar->SetImages(ToolbarImageList);
  bsSkinToolBar->SetButtonSize(40, 40);
  bsSkinToolBar->SetShowCaptions(false);
  bsSkinToolBar->SetFlat(true);
  ui::Action* buttons[] = {Add, Edit, Delete, Enbl_Dsbl, gotocommand, gotolocation, Run, runsrv, Stopsrv, Deletesrv, gotokey};
  for (int i = 0; i < static_cast<int>(std::size(buttons)); ++i) {
    auto* button = new ui::ToolButton(this, bsSkinToolBar, "ToolButton" + std::to_string(i + 1),
                                      ui::ToolButtonStyle::Button, i);
    buttons[i]->Bind(*button);
  }

  bsTrayIcon1 = new ui::TrayIcon(this, "bsTrayIcon1");
  bsTrayIcon1->SetHint(kTrayHint);
  bsTrayIcon1->SetMinimizeToTray(true);
  bsSkinPopupMenu1 = new ui::PopupMenu(this, "bsSkinPopupMenu1");
  ui::Menu& t = *bsSkinPopupMenu1;
  About1 = Bound(t, "About1", About);
  new ui::MenuItem(t, "N5", "-");
  ShowHidemainwindow1 = Bound(t, "ShowHidemainwindow1", showmainwindow);
  new ui::MenuItem(t, "N6", "-");
  Exit1 = Bound(t, "Exit1", Exit);
  bsTrayIcon1->SetPopupMenu(bsSkinPopupMenu1);
  bsTrayIcon1->OnClick = [this] { showmainwindow->Execute(); };

  Showbuttonspanel1->OnClick = [this] { bsSkinToolBar->SetVisible(Showbuttonspanel1->Checked()); };
}

void TForm1::BuildAutorunPage() {
  IconsList = new ui::ImageList(this, "IconsList", 16, 16);
  ImageList1 = new ui::ImageList(this, "ImageList1", 16, 16);
  ImageList1->AddIconResource("AR_ENABLED");
  ImageList1->AddIconResource("AR_DISABLED");

  bsSkinExPanel2 = new ui::ExPanel(this, TabSheet1, "bsSkinExPanel2");
  bsSkinExPanel2->SetAlign(ui::Align::Bottom);
  bsSkinExPanel2->SetFullHeight(190);
  // Without key 83 of the language file both info panels read as the services panel's design does.
  bsSkinExPanel2->SetCaption("Information");
  Label18 = MakeLabel(bsSkinExPanel2, "Label18", "Name", 8, 26);
  Edit21 = MakeEdit(bsSkinExPanel2, "Edit21", 8, 44, 300, true);
  Label2 = MakeLabel(bsSkinExPanel2, "Label2", "Command", 320, 26);
  Edit10 = MakeEdit(bsSkinExPanel2, "Edit10", 320, 44, 400, true);
  Label1 = MakeLabel(bsSkinExPanel2, "Label1", "Location", 8, 72);
  Edit6 = MakeEdit(bsSkinExPanel2, "Edit6", 8, 90, 712, true);
  bsSkinStdLabel1 = MakeLabel(bsSkinExPanel2, "bsSkinStdLabel1", "Description", 8, 118);
  bsSkinMemo1 = new ui::Memo(bsSkinExPanel2, "bsSkinMemo1");
  bsSkinMemo1->SetBounds(8, 136, 712, 46);
  bsSkinMemo1->SetReadOnly(true);
  bsSkinExPanel2->OnDblClick = [this] { bsSkinExPanel2->SetRollState(!bsSkinExPanel2->RollState()); };
  bsSkinExPanel2->OnClose = [this] { Showmaininfo1->SetChecked(false); };
  Showmaininfo1->OnClick = [this] { bsSkinExPanel2->SetVisible(Showmaininfo1->Checked()); };

  ListView2 = new ui::ListView(this, TabSheet1, "ListView2");
  ListView2->SetAlign(ui::Align::Client);
  ListView2->SetViewStyle(ui::ListViewStyle::Report);
  ListView2->AddColumn("Name", 150);
  ListView2->AddColumn("Command", 250);
  ListView2->AddColumn("Run", 70);
  ListView2->AddColumn("Type", 200);
  ListView2->SetSmallImages(IconsList);
  ListView2->SetStateImages(ImageList1);
  MainPopupMenu = new ui::PopupMenu(this, "MainPopupMenu");
  ui::Menu& p = *MainPopupMenu;
  Bound(p, "Add2", Add);
  Bound(p, "Edit2", Edit);
  Bound(p, "Delete2", Delete);
  Bound(p, "EnableDisable2", Enbl_Dsbl);
  new ui::MenuItem(p, "N1", "-");
  Bound(p, "Gotofile2", gotocommand);
  Bound(p, "Gotolocation2", gotolocation);
  Bound(p, "Run2", Run);
  ListView2->SetPopupMenu(MainPopupMenu);
  ListView2->OnSelectItem = [this](int, bool) { ListView2Change(); };
  ListView2->OnDblClick = [this] { Enbl_Dsbl->Execute(); };
  ListView2->OnInfoTip = [this](int row, std::string& tip) { tip = ListView2InfoTip(row); };
}

void TForm1::BuildServicesPage() {
  ImageList2 = new ui::ImageList(this, "ImageList2", 16, 16);
  bsSkinExPanel1 = new ui::ExPanel(this, TabSheet5, "bsSkinExPanel1");
  bsSkinExPanel1->SetAlign(ui::Align::Bottom);
  bsSkinExPanel1->SetFullHeight(170);
  bsSkinExPanel1->SetCaption("Information");
  Label6 = MakeLabel(bsSkinExPanel1, "Label6", "Start state", 8, 28);
  ComboBox1 = new ui::ComboBox(bsSkinExPanel1, "ComboBox1");
  ComboBox1->SetBounds(100, 26, 120, 24);
  ComboBox1->SetItems({"1", "2", "3", "4", "5", "6"});
  Edit3 = MakeEdit(bsSkinExPanel1, "Edit3", 8, 56, 712, true);
  Edit4 = MakeEdit(bsSkinExPanel1, "Edit4", 8, 84, 712, true);
  Memo1 = new ui::Memo(bsSkinExPanel1, "Memo1");
  Memo1->SetBounds(8, 112, 712, 50);
  Memo1->SetReadOnly(true);
  bsSkinExPanel1->OnDblClick = [this] { bsSkinExPanel1->SetRollState(!bsSkinExPanel1->RollState()); };
  bsSkinExPanel1->OnClose = [this] { Showserviceinfopanel1->SetChecked(false); };
  Showserviceinfopanel1->OnClick = [this] { bsSkinExPanel1->SetVisible(Showserviceinfopanel1->Checked()); };

  ListView1 = new ui::ListView(this, TabSheet5, "ListView1");
  ListView1->SetAlign(ui::Align::Client);
  ListView1->SetViewStyle(ui::ListViewStyle::Report);
  ListView1->AddColumn("Service name", 200);
  ListView1->AddColumn("Start state", 100);
  ListView1->AddColumn("Running state", 120);
  ListView1->AddColumn("SysName", 120);
  ListView1->SetSmallImages(ImageList2);
  ListView1->SetStateImages(ImageList1);
  SrvPopupMenu = new ui::PopupMenu(this, "SrvPopupMenu");
  ui::Menu& s = *SrvPopupMenu;
  Bound(s, "Runservice2", runsrv);
  Bound(s, "Stopservice2", Stopsrv);
  Bound(s, "Deleteservice2", Deletesrv);
  new ui::MenuItem(s, "N7", "-");
  Bound(s, "Gotosrvkey", gotokey);
  ListView1->SetPopupMenu(SrvPopupMenu);
}

void TForm1::BuildOtherPlacesPage() {
  bsSkinPanel1 = new ui::Panel(this, TabSheet2, "bsSkinPanel1");
  bsSkinPanel1->SetAlign(ui::Align::Bottom);
  bsSkinPanel1->SetHeight(40);
  bsSkinPanel1->SetCaption("");
  ApplyButton = new ui::Button(this, bsSkinPanel1, "ApplyButton");
  ApplyButton->SetBounds(8, 8, 100, 25);
  Apply->Bind(*ApplyButton);
  bsSkinScrollPanel1 = new ui::ScrollBox(this, TabSheet2, "bsSkinScrollPanel1");
  bsSkinScrollPanel1->SetAlign(ui::Align::Client);
  ui::Control* s = bsSkinScrollPanel1;
  Label12 = MakeLabel(s, "Label12", "Other places", 8, 8);
  Label19 = MakeLabel(s, "Label19", "System", 16, 32);
  Edit12 = MakeEdit(s, "Edit12", 100, 30, 400, false);
  Label20 = MakeLabel(s, "Label20", "Shell", 16, 60);
  Edit13 = MakeEdit(s, "Edit13", 100, 58, 400, false);
  Label15 = MakeLabel(s, "Label15", "MS Messenger", 8, 92);
  CheckBox1 = new ui::CheckBox(s, "CheckBox1");
  CheckBox1->SetCaption("Don't start MS Messenger with Outlook Express");
  CheckBox1->SetBounds(16, 112, 480, 20);
  Label17 = MakeLabel(s, "Label17", "Sound Control", 8, 140);
  CheckBox2 = new ui::CheckBox(s, "CheckBox2");
  CheckBox2->SetCaption("Don't put Sound Control icon in systray at windows startup");
  CheckBox2->SetBounds(16, 160, 480, 20);
  Label10 = MakeLabel(s, "Label10", "Other files  in which can be an elements of the boot", 8, 190);
  Label10->SetWidth(480);
  ui::Button** buttons[] = {&bsSkinButton1, &bsSkinButton2, &bsSkinButton3, &bsSkinButton4,
                            &bsSkinButton5, &bsSkinButton6, &bsSkinButton7, &bsSkinButton8};
  ui::Action* actions[] = {Autoexec, Autoexecnt, config, confignt, system, bootini, wininit, winstart};
  for (int i = 0; i < 8; ++i) {
    *buttons[i] = new ui::Button(this, s, "bsSkinButton" + std::to_string(i + 1));
    (*buttons[i])->SetBounds(16 + (i % 4) * 120, 212 + (i / 4) * 32, 110, 25);
    actions[i]->Bind(**buttons[i]);
  }
}

}  // namespace autorun
