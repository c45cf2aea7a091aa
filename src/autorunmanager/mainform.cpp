/*
 * Builds the autorun manager's main window in code: its actions, main menu, toolbar and tray icon,
 * and the contents of the three tab pages with their lists, popup menus and roll-up info panels.
 * Commands are actions. Menu items, toolbar buttons and popup items are bound to them, so each
 * takes its caption, hint and enabled state from its action and runs it when clicked. The order of
 * building matters: actions exist before anything binds them, the menus before the autorun page
 * hooks their check items, and the tab sheets before their contents are placed. The form registers
 * itself as the program's main form and withdraws on destruction.
 */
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
constexpr const char* kToolbarIcons[] = {"AR_ADD",          "AR_EDIT",           "AR_DELETE",     "AR_TOGGLE",
                                         "AR_FILE",         "AR_PLACE",          "AR_RUN",        "AR_SERVICE_RUN",
                                         "AR_SERVICE_STOP", "AR_SERVICE_DELETE", "AR_SERVICE_KEY"};

// Each item shows its action: caption, hint, enabled and visible come from it, a click executes it.
void BindItems(std::initializer_list<std::pair<ui::Action*, ui::MenuItem*>> items) {
  // Each pointer must already be set, so BindItems is called only after the Add call that fills
  // the item pointers.
  for (auto [action, item] : items) action->Bind(*item);
}

}  // namespace

// The form records itself in program_.mainForm before building anything; the destructor undoes
// this.
TForm1::TForm1(ui::Component* owner) : ui::Form(owner, "Form1"), program_(Program()) {
  program_.mainForm = this;
  SetCaption("Autorun Manager");
  SetBounds(0, 0, 760, 540);
  SetMinSize(560, 360);
  // Key preview gives the form's key handling, FormKeyDown, a look at keys that would otherwise go
  // straight to the focused control.
  SetKeyPreview(true);
  bsSkinData1 = new ui::SkinData(this, "bsSkinData1");
  // Actions come first: BuildMenus and the page builders bind items and buttons to these pointers,
  // which are unset until BuildActions runs.
  BuildActions();
  BuildMenus();
  // The page control and its sheets exist before BuildAutorunPage, which puts its panel and list
  // on TabSheet1. BuildMenus runs before it as well, since the autorun page hooks Showmaininfo1.
  PageControl1 = ui::Make<ui::PageControl>(this, this, {.name = "PageControl1", .align = ui::Align::Client});
  TabSheet1 = ui::Make<ui::TabSheet>(this, PageControl1, {.name = "TabSheet1", .caption = "System AutoRun"});
  // The doubled ampersand shows as a single "&" instead of marking an access key.
  TabSheet5 = ui::Make<ui::TabSheet>(this, PageControl1, {.name = "TabSheet5", .caption = "Devices && Services "});
  TabSheet2 = ui::Make<ui::TabSheet>(this, PageControl1, {.name = "TabSheet2", .caption = "Others places"});
  BuildAutorunPage();
  WirePages();
  PageControl1->OnChange = [this] { PageControl1Change(); };
  OnCreate = [this] { FormCreate(); };
  OnShow = [this] { FormShow(); };
  OnKeyDown = [this](WORD& key, ui::ShiftState) { FormKeyDown(key); };
  OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
  OnClose = [this](ui::CloseAction&) { FormClose(); };
}

TForm1::~TForm1() {
  // Cleared only while it still points at this form, so a form that has registered itself since is
  // not unhooked.
  if (program_.mainForm == this) program_.mainForm = nullptr;
}

void TForm1::BuildActions() {
  Exit = new ui::Action(this, "Exit", "Exit");
  Add = new ui::Action(this, "Add", "Add");
  Edit = new ui::Action(this, "Edit", "Edit");
  Delete = new ui::Action(this, "Delete", "Delete");
  Enbl_Dsbl = new ui::Action(this, "Enbl_Dsbl", "Enable/Disable");
  gotolocation = new ui::Action(this, "gotolocation", "Go to location..");
  gotocommand = new ui::Action(this, "gotocommand", "Go to file..");
  Run = new ui::Action(this, "Run", "Run..");
  runsrv = new ui::Action(this, "runsrv", "Run service");
  Stopsrv = new ui::Action(this, "Stopsrv", "Stop service");
  Deletesrv = new ui::Action(this, "Deletesrv", "Delete service");
  Apply = new ui::Action(this, "Apply", "Apply");
  Autoexec = new ui::Action(this, "Autoexec", "Autoexec.bat");
  Autoexecnt = new ui::Action(this, "Autoexecnt", "Autoexec.nt");
  config = new ui::Action(this, "config", "Config.sys");
  confignt = new ui::Action(this, "confignt", "Config.nt");
  system = new ui::Action(this, "system", "System.ini");
  bootini = new ui::Action(this, "bootini", "Boot.ini");
  wininit = new ui::Action(this, "wininit", "Wininit.ini");
  winstart = new ui::Action(this, "winstart", "Winstart.bat");
  About = new ui::Action(this, "About", "About");
  showmainwindow = new ui::Action(this, "showmainwindow", "Show/Hide main window");
  help = new ui::Action(this, "help", "Help");
  gotokey = new ui::Action(this, "gotokey", "Go to service key..");
  Add->SetShortCuts({"F7", "Insert"});
  Edit->SetShortCuts({"F4", "Enter"});
  Delete->SetShortCuts({"F8", "Delete"});
  Enbl_Dsbl->SetShortCuts({"Space"});
  gotolocation->SetShortCuts({"F3"});
  gotocommand->SetShortCuts({"F2"});
  Run->SetShortCuts({"F9"});
  runsrv->SetShortCuts({"F9"});
  Stopsrv->SetShortCuts({"F10"});
  Deletesrv->SetShortCuts({"F8", "Delete"});
  help->SetShortCuts({"F1"});
  gotokey->SetShortCuts({"F3"});
  // The toolbar shows no captions, so for these actions the hint, set to the caption such as "Go
  // to file..", is the only text a button carries.
  for (ui::Action* action :
       {Add, Edit, Delete, Enbl_Dsbl, gotolocation, gotocommand, Run, runsrv, Stopsrv, Deletesrv, gotokey})
    action->SetHint(action->Caption());

  Exit->OnExecute = [this] { Close(); };
  // These lambdas capture nothing, so AddExecute and EditExecute are called without this form and
  // must be static members or free functions.
  Add->OnExecute = [] { AddExecute(); };
  Edit->OnExecute = [] { EditExecute(); };
  Delete->OnExecute = [this] { DeleteExecute(); };
  Enbl_Dsbl->OnExecute = [this] { Enbl_DsblExecute(); };
  gotolocation->OnExecute = [this] { gotolocationExecute(); };
  gotocommand->OnExecute = [this] { gotocommandExecute(); };
  Run->OnExecute = [this] { RunExecute(); };
  // The ANSI string from Utf8ToAnsi is a temporary that lives until the end of this statement, so
  // the pointer from c_str() stays valid for the whole ShowAboutForm call.
  About->OnExecute = [this] { ShowAboutForm(sys::Utf8ToAnsi(program_.ExecutablePath()).c_str()); };
  showmainwindow->OnExecute = [this] { showmainwindowExecute(); };
  help->OnExecute = [this] { helpExecute(); };
}

void TForm1::BuildMenus() {
  ToolbarImageList = new ui::ImageList(this, "ToolbarImageList", 16, 16);
  ToolbarImageList->AddIconResources(kToolbarIcons);

  bsSkinMainMenu1 = new ui::MainMenu(this, "bsSkinMainMenu1");
  // Items given no caption take it from the action they are bound to below. Each ".item" field
  // receives the created item, and BindItems and the check-mark handlers then use it; separators
  // such as N3 are not kept.
  bsSkinMainMenu1->Items().Add({
      {.name = "File1", .caption = "File", .item = &File1, .items = {{.name = "Exit2", .item = &Exit2}}},
      {.name = "View1",
       .caption = "View",
       .item = &View1,
       .items = {{.name = "Showbuttonspanel1",
                  .caption = "Show buttons panel",
                  .autoCheck = true,
                  .item = &Showbuttonspanel1},
                 {.name = "Showmaininfo1", .caption = "Show info panel", .autoCheck = true, .item = &Showmaininfo1},
                 {.name = "Showserviceinfopanel1",
                  .caption = "Show service info panel",
                  .autoCheck = true,
                  .item = &Showserviceinfopanel1}}},
      {.name = "Action1",
       .caption = "Action",
       .item = &Action1,
       .items = {{.name = "Add1", .item = &Add1},
                 {.name = "Edit1", .item = &Edit1},
                 {.name = "Delete1", .item = &Delete1},
                 {.name = "EnableDisable1", .item = &EnableDisable1},
                 {.name = "N4", .caption = "-", .item = &N4},
                 {.name = "Gotofile1", .item = &Gotofile1},
                 {.name = "Gotolocation1", .item = &Gotolocation1},
                 {.name = "Run1", .item = &Run1},
                 {.name = "Runservice1", .item = &Runservice1},
                 {.name = "Stopservice1", .item = &Stopservice1},
                 {.name = "Deleteservice1", .item = &Deleteservice1},
                 {.name = "Gotoservicekey1", .item = &Gotoservicekey1}}},
      {.name = "N2",
       .caption = "?",
       .item = &N2,
       .items = {{.name = "Help1", .item = &Help1},
                 {.name = "N3", .caption = "-"},
                 {.name = "About2", .item = &About2}}},
  });
  BindItems({{Exit, Exit2},
             {Add, Add1},
             {Edit, Edit1},
             {Delete, Delete1},
             {Enbl_Dsbl, EnableDisable1},
             {gotocommand, Gotofile1},
             {gotolocation, Gotolocation1},
             {Run, Run1},
             {runsrv, Runservice1},
             {Stopsrv, Stopservice1},
             {Deletesrv, Deleteservice1},
             {gotokey, Gotoservicekey1},
             {help, Help1},
             {About, About2}});
  // The three view marks start checked. The handlers here and on the pages show or hide a panel
  // from its mark.
  for (ui::MenuItem* item : {Showbuttonspanel1, Showmaininfo1, Showserviceinfopanel1}) item->SetChecked(true);
  SetMenu(bsSkinMainMenu1);

  bsSkinToolBar = new ui::ToolBar(this, "bsSkinToolBar");
  bsSkinToolBar->SetAlign(ui::Align::Top);
  bsSkinToolBar->SetImages(ToolbarImageList);
  bsSkinToolBar->SetButtonSize(40, 40);
  bsSkinToolBar->SetShowCaptions(false);
  bsSkinToolBar->SetFlat(true);
  // The button order follows kToolbarIcons: each ToolButton gets its position i as its picture, so
  // Add takes AR_ADD and gotocommand, at 4, takes AR_FILE. Reordering one list means reordering
  // the other.
  ui::Action* buttons[] = {Add, Edit,   Delete,  Enbl_Dsbl, gotocommand, gotolocation,
                           Run, runsrv, Stopsrv, Deletesrv, gotokey};
  for (int i = 0; i < static_cast<int>(std::size(buttons)); ++i) {
    auto* button =
        new ui::ToolButton(this, bsSkinToolBar, "ToolButton" + std::to_string(i + 1), ui::ToolButtonStyle::Button, i);
    buttons[i]->Bind(*button);
  }

  bsTrayIcon1 = new ui::TrayIcon(this, "bsTrayIcon1");
  bsTrayIcon1->SetHint(kTrayHint);
  bsTrayIcon1->SetMinimizeToTray(true);
  bsSkinPopupMenu1 = new ui::PopupMenu(this, "bsSkinPopupMenu1");
  bsSkinPopupMenu1->Items().Add({{.name = "About1", .item = &About1},
                                 {.name = "N5", .caption = "-"},
                                 {.name = "ShowHidemainwindow1", .item = &ShowHidemainwindow1},
                                 {.name = "N6", .caption = "-"},
                                 {.name = "Exit1", .item = &Exit1}});
  BindItems({{About, About1}, {showmainwindow, ShowHidemainwindow1}, {Exit, Exit1}});
  bsTrayIcon1->SetPopupMenu(bsSkinPopupMenu1);
  // A click on the tray icon runs the same action as the popup's Show/Hide item.
  bsTrayIcon1->OnClick = [this] { showmainwindow->Execute(); };

  // The handler follows the item's check mark, which autoCheck flips, so the toolbar's visibility
  // matches the menu.
  Showbuttonspanel1->OnClick = [this] { bsSkinToolBar->SetVisible(Showbuttonspanel1->Checked()); };
}

void TForm1::BuildAutorunPage() {
  IconsList = new ui::ImageList(this, "IconsList", 16, 16);
  ImageList1 = new ui::ImageList(this, "ImageList1", 16, 16);
  // State image 0 is AR_ENABLED and 1 is AR_DISABLED, matching AutorunRow::stateImage (0 enabled,
  // 1 disabled).
  constexpr const char* kStateIcons[] = {"AR_ENABLED", "AR_DISABLED"};
  ImageList1->AddIconResources(kStateIcons);

  bsSkinExPanel2 = new ui::ExPanel(this, TabSheet1, "bsSkinExPanel2");
  bsSkinExPanel2->SetAlign(ui::Align::Bottom);
  // The full height is the unrolled size; the panel's fields are laid out to end inside it.
  bsSkinExPanel2->SetFullHeight(190);
  // Without key 83 of the language file both info panels read as the services panel's design does.
  bsSkinExPanel2->SetCaption("Information");
  // The fields are not made here. Unrolling runs BuildAutorunInfoFields.
  bsSkinExPanel2->OnUnroll = [this] { BuildAutorunInfoFields(); };
  bsSkinExPanel2->OnDblClick = [this] { bsSkinExPanel2->SetRollState(!bsSkinExPanel2->RollState()); };
  // Closing the panel clears the View menu mark, and a click on the mark shows or hides the panel,
  // so the two stay in step from either side.
  bsSkinExPanel2->OnClose = [this] { Showmaininfo1->SetChecked(false); };
  Showmaininfo1->OnClick = [this] { bsSkinExPanel2->SetVisible(Showmaininfo1->Checked()); };

  // Small icons come from IconsList, which starts empty here. State images from ImageList1 mark
  // enabled and disabled rows.
  ListView2 = ui::Make<ui::ListView>(this, TabSheet1,
                                     {.name = "ListView2",
                                      .align = ui::Align::Client,
                                      .viewStyle = ui::ListViewStyle::Report,
                                      .columns = {{"Name", 150}, {"Command", 250}, {"Run", 70}, {"Type", 200}},
                                      .smallImages = IconsList});
  ListView2->SetStateImages(ImageList1);
  MainPopupMenu = new ui::PopupMenu(this, "MainPopupMenu");
  // Kept as locals: these popup items are needed only for binding, after which their actions drive
  // them.
  ui::MenuItem *add2, *edit2, *delete2, *enableDisable2, *gotofile2, *gotolocation2, *run2;
  MainPopupMenu->Items().Add({{.name = "Add2", .item = &add2},
                              {.name = "Edit2", .item = &edit2},
                              {.name = "Delete2", .item = &delete2},
                              {.name = "EnableDisable2", .item = &enableDisable2},
                              {.name = "N1", .caption = "-"},
                              {.name = "Gotofile2", .item = &gotofile2},
                              {.name = "Gotolocation2", .item = &gotolocation2},
                              {.name = "Run2", .item = &run2}});
  BindItems({{Add, add2},
             {Edit, edit2},
             {Delete, delete2},
             {Enbl_Dsbl, enableDisable2},
             {gotocommand, gotofile2},
             {gotolocation, gotolocation2},
             {Run, run2}});
  ListView2->SetPopupMenu(MainPopupMenu);
  ListView2->OnSelectItem = [this](int, bool) { ListView2Change(); };
  // A double-click toggles the entry between enabled and disabled; it does not open it for
  // editing.
  ListView2->OnDblClick = [this] { Enbl_Dsbl->Execute(); };
  ListView2->OnInfoTip = [this](int row, std::string& tip) { tip = ListView2InfoTip(row); };
}

void TForm1::MakeAutorunInfoFields() {
  ui::ExPanel* info = bsSkinExPanel2;
  // Every field sits at a fixed position under the panel's caption bar, from y 26 down, and the
  // edits are read-only, so nothing typed here reaches an entry.
  Label18 = ui::Make<ui::Label>(info, {.name = "Label18", .caption = "Name", .bounds = {8, 26, 200, 16}});
  Edit21 = ui::Make<ui::Edit>(info, {.name = "Edit21", .bounds = {8, 44, 300, 22}, .readOnly = true});
  Label2 = ui::Make<ui::Label>(info, {.name = "Label2", .caption = "Command", .bounds = {320, 26, 200, 16}});
  Edit10 = ui::Make<ui::Edit>(info, {.name = "Edit10", .bounds = {320, 44, 400, 22}, .readOnly = true});
  Label1 = ui::Make<ui::Label>(info, {.name = "Label1", .caption = "Location", .bounds = {8, 72, 200, 16}});
  Edit6 = ui::Make<ui::Edit>(info, {.name = "Edit6", .bounds = {8, 90, 712, 22}, .readOnly = true});
  bsSkinStdLabel1 =
      ui::Make<ui::Label>(info, {.name = "bsSkinStdLabel1", .caption = "Description", .bounds = {8, 118, 200, 16}});
  // The memo ends at 136 + 46 = 182, inside the panel's full height of 190.
  bsSkinMemo1 = new ui::Memo(info, "bsSkinMemo1");
  bsSkinMemo1->SetBounds(8, 136, 712, 46);
  bsSkinMemo1->SetReadOnly(true);
}

void TForm1::MakeServicesPage() {
  ImageList2 = new ui::ImageList(this, "ImageList2", 16, 16);
  bsSkinExPanel1 = new ui::ExPanel(this, TabSheet5, "bsSkinExPanel1");
  bsSkinExPanel1->SetAlign(ui::Align::Bottom);
  // A full height of 170 holds the memo, which ends at 112 + 50 = 162.
  bsSkinExPanel1->SetFullHeight(170);
  bsSkinExPanel1->SetCaption("Information");
  ui::ExPanel* info = bsSkinExPanel1;
  Label6 = ui::Make<ui::Label>(info, {.name = "Label6", .caption = "Start state", .bounds = {8, 28, 200, 16}});
  ComboBox1 = ui::Make<ui::ComboBox>(
      info, {.name = "ComboBox1", .bounds = {100, 26, 120, 24}, .items = {"1", "2", "3", "4", "5", "6"}});
  Edit3 = ui::Make<ui::Edit>(info, {.name = "Edit3", .bounds = {8, 56, 712, 22}, .readOnly = true});
  Edit4 = ui::Make<ui::Edit>(info, {.name = "Edit4", .bounds = {8, 84, 712, 22}, .readOnly = true});
  Memo1 = new ui::Memo(info, "Memo1");
  Memo1->SetBounds(8, 112, 712, 50);
  Memo1->SetReadOnly(true);
  // A double-click rolls the panel up or down, and closing it clears the View menu's service-panel
  // mark, as on the autorun page.
  bsSkinExPanel1->OnDblClick = [this] { bsSkinExPanel1->SetRollState(!bsSkinExPanel1->RollState()); };
  bsSkinExPanel1->OnClose = [this] { Showserviceinfopanel1->SetChecked(false); };

  ListView1 = ui::Make<ui::ListView>(
      this, TabSheet5,
      {.name = "ListView1",
       .align = ui::Align::Client,
       .viewStyle = ui::ListViewStyle::Report,
       .columns = {{"Service name", 200}, {"Start state", 100}, {"Running state", 120}, {"SysName", 120}},
       .smallImages = ImageList2});
  // The state images are shared with the autorun list's ImageList1. That list is created in
  // BuildAutorunPage, so that must run before this or the pointer is still unset.
  ListView1->SetStateImages(ImageList1);
  SrvPopupMenu = new ui::PopupMenu(this, "SrvPopupMenu");
  // Locals, as on the autorun page: the actions keep these items in step once bound.
  ui::MenuItem *runservice2, *stopservice2, *deleteservice2, *gotosrvkey;
  SrvPopupMenu->Items().Add({{.name = "Runservice2", .item = &runservice2},
                             {.name = "Stopservice2", .item = &stopservice2},
                             {.name = "Deleteservice2", .item = &deleteservice2},
                             {.name = "N7", .caption = "-"},
                             {.name = "Gotosrvkey", .item = &gotosrvkey}});
  BindItems({{runsrv, runservice2}, {Stopsrv, stopservice2}, {Deletesrv, deleteservice2}, {gotokey, gotosrvkey}});
  ListView1->SetPopupMenu(SrvPopupMenu);
  ListView1->OnSelectItem = [this](int, bool) { ListView1Change(); };
  // A click on a column header goes to ListView1ColumnClick with the column's index.
  ListView1->OnColumnClick = [this](int column) { ListView1ColumnClick(column); };
  ListView1->OnInfoTip = [this](int row, std::string& tip) { tip = ListView1InfoTip(row); };
  // A change of the start-state choice goes to ComboBox1Change.
  ComboBox1->OnChange = [this] { ComboBox1Change(); };
}

void TForm1::MakeOtherPlacesPage() {
  // Aligned to the bottom, the panel keeps its 40-pixel height and takes the sheet's width, and
  // the scroll box fills the rest.
  bsSkinPanel1 = ui::Make<ui::Panel>(this, TabSheet2,
                                     {.name = "bsSkinPanel1", .bounds = {0, 0, 0, 40}, .align = ui::Align::Bottom});
  ApplyButton = ui::Make<ui::Button>(this, bsSkinPanel1, {.name = "ApplyButton", .bounds = {8, 8, 100, 25}});
  // The Apply action is reached through this button alone on the page.
  Apply->Bind(*ApplyButton);
  bsSkinScrollPanel1 = new ui::ScrollBox(this, TabSheet2, "bsSkinScrollPanel1");
  bsSkinScrollPanel1->SetAlign(ui::Align::Client);
  ui::ScrollBox* s = bsSkinScrollPanel1;
  Label12 = ui::Make<ui::Label>(s, {.name = "Label12", .caption = "Other places", .bounds = {8, 8, 200, 16}});
  Label19 = ui::Make<ui::Label>(s, {.name = "Label19", .caption = "System", .bounds = {16, 32, 200, 16}});
  Edit12 = ui::Make<ui::Edit>(s, {.name = "Edit12", .bounds = {100, 30, 400, 22}});
  Label20 = ui::Make<ui::Label>(s, {.name = "Label20", .caption = "Shell", .bounds = {16, 60, 200, 16}});
  Edit13 = ui::Make<ui::Edit>(s, {.name = "Edit13", .bounds = {100, 58, 400, 22}});
  Label15 = ui::Make<ui::Label>(s, {.name = "Label15", .caption = "MS Messenger", .bounds = {8, 92, 200, 16}});
  CheckBox1 = ui::Make<ui::CheckBox>(
      s,
      {.name = "CheckBox1", .caption = "Don't start MS Messenger with Outlook Express", .bounds = {16, 112, 480, 20}});
  Label17 = ui::Make<ui::Label>(s, {.name = "Label17", .caption = "Sound Control", .bounds = {8, 140, 200, 16}});
  CheckBox2 = ui::Make<ui::CheckBox>(s, {.name = "CheckBox2",
                                         .caption = "Don't put Sound Control icon in systray at windows startup",
                                         .bounds = {16, 160, 480, 20}});
  Label10 = ui::Make<ui::Label>(s, {.name = "Label10",
                                    .caption = "Other files  in which can be an elements of the boot",
                                    .bounds = {8, 190, 480, 16}});
  // These are pointers to the member fields, so the loop can store each new button in its own
  // field.
  ui::Button** buttons[] = {&bsSkinButton1, &bsSkinButton2, &bsSkinButton3, &bsSkinButton4,
                            &bsSkinButton5, &bsSkinButton6, &bsSkinButton7, &bsSkinButton8};
  ui::Action* actions[] = {Autoexec, Autoexecnt, config, confignt, system, bootini, wininit, winstart};
  // Two rows of four: button i sits at x 16 + (i % 4) * 120 and y 212 + (i / 4) * 32. So i = 5,
  // the Boot.ini button, lands at 136, 244.
  for (int i = 0; i < 8; ++i) {
    *buttons[i] = ui::Make<ui::Button>(
        this, s,
        {.name = "bsSkinButton" + std::to_string(i + 1), .bounds = {16 + (i % 4) * 120, 212 + (i / 4) * 32, 110, 25}});
    // buttons[i] and actions[i] pair by position, so the two arrays must stay in the same order.
    actions[i]->Bind(**buttons[i]);
  }
}

}  // namespace autorun
