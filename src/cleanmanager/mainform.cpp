#include "cleanmanager/mainform.h"

#include "cleanmanager/disk_page.h"
#include "cleanmanager/folders_page.h"
#include "cleanmanager/main_page_host.h"
#include "cleanmanager/program.h"
#include "cleanmanager/registry_page.h"
#include "cleanmanager/settings.h"
#include "cleanmanager/startup.h"
#include "cleanmanager/wizard_page.h"
#include "cleanmanager/wizard_steps.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace cleanmanager {
namespace {

ui::MenuItem* Item(ui::MenuItem* parent, const char* name, const char* caption) {
  return new ui::MenuItem(parent, name, caption);
}

ui::Panel* PagePanel(ui::Form* form, const char* name) {
  auto* panel = new ui::Panel(form, form, name);
  panel->SetBevelOuter(ui::Bevel::None);
  panel->SetAlign(ui::Align::Client);
  panel->SetVisible(false);
  return panel;
}

}  // namespace

TForm1::TForm1(ui::Component* owner) : ui::Form(owner, "Form1") {
  SetCaption(kDesignCaption);
  SetKeyPreview(true);
  SetPosition(ui::FormPosition::ScreenCenter);
  SetBounds(0, 0, 720, 540);
  SetMinSize(560, 400);
  BuildActions();
  BuildToolBar();
  BuildPanels();
  BuildRegistryOptions();
  BuildDiskOptions();
  BuildListsPage();
  BuildMenus();
  BuildTray();
  Timer1 = new ui::Timer(this, "Timer1");
  Timer2 = new ui::Timer(this, "Timer2");
  Timer3 = new ui::Timer(this, "Timer3");
  ForceTimer = new ui::Timer(this, "ForceTimer");
  Timer3->SetInterval(100);
  for (ui::Timer* timer : {Timer1, Timer2, Timer3, ForceTimer}) timer->SetEnabled(false);
  // Pure blue bars.
  for (ui::ProgressBar* bar : {ProgressBar1, ProgressBar2, ProgressBar3}) bar->SetBarColor(0x00FF0000);
  pageHost_ = std::make_unique<MainPageHost>(*this);
  BuildRegistryPage();

  new WizardPage(*this);

  OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
  OnKeyDown = [this](WORD& key, ui::ShiftState) {
    if (key == VK_ESCAPE) Close();
  };
  OnDestroy = [this] { FormDestroy(); };
}

// The pages go before the host they report to.
TForm1::~TForm1() {
  if (pageSteps_ && InstalledWizardSteps() == pageSteps_.get()) SetWizardSteps(nullptr);
  pageSteps_.reset();
  FoldersPage.reset();
  DiskPage.reset();
  RegistryPage.reset();
}

void TForm1::BuildRegistryPage() {
  RegistryOptionControls controls{PageControl2, TabSheet4, TabSheet7, TabSheet6, ListView4, ListView9,
                                  CheckBox1,    CheckBox2, ProgressBar2, Timer2};
  RegistryPage = std::make_unique<TRegistryPage>(this, RegPanel, controls, *pageHost_, EntryDialog{});
}

void TForm1::BuildPages() {
  if (DiskPage) return;
  DiskOptionControls options;
  options.PageControl1 = PageControl1;
  options.TabSheet1 = TabSheet1;
  options.TabSheet2 = TabSheet2;
  options.TabSheet3 = TabSheet3;
  options.TabSheet5 = TabSheet5;
  options.CheckBox8 = CheckBox8;
  options.CheckBox6 = CheckBox6;
  options.CheckBox7 = CheckBox7;
  options.CheckBox9 = CheckBox9;
  options.ListView7 = ListView7;
  options.CheckBox15 = CheckBox15;
  options.ListView5 = ListView5;
  options.ListView6 = ListView6;
  options.RadioButton1 = RadioButton1;
  options.RadioButton2 = RadioButton2;
  options.RadioButton3 = RadioButton3;
  options.Edit5 = Edit5;
  options.CheckBox10 = CheckBox10;
  CleanForms& forms = Forms();
  // The entry dialogs are made when first opened.
  DiskPage = std::make_unique<TDiskPage>(
      this, FilesPanel, options, *pageHost_, EntryDialog([&forms] { return PartsOf(*forms.Form2); }),
      EntryDialog([&forms] { return PartsOf(*forms.EditFold_Form); }),
      EntryDialog([&forms] { return PartsOf(*forms.Edit_file_Form); }));
  const CleanFolders& folders = Program().folders;
  TempFolderPlaces places;
  places.tempFolder = folders.temp;
  places.windowsFolder = folders.system.windows;
  places.internetCacheFolder = folders.internetCache;
  places.historyFolder = folders.history;
  places.fixedDriveRoots = ListFixedDrives();
  FoldersPage = std::make_unique<TFoldersPage>(this, FoldersPanel, *pageHost_, std::move(places),
                                               ProtectedFolders::OfSystem(folders.profilesRoot));
  pageSteps_ = MakePageWizardSteps(*this);
}

void TForm1::DiskCleanExecute() {
  ShowPage(DiskClean, FilesPanel);
  if (DiskPage) DiskPage->PrepareDiskPage();
}

void TForm1::FoldersCleanExecute() {
  ShowPage(FoldersClean, FoldersPanel);
  if (!FoldersPage || FoldersPage->Busy()) return;
  // The page's button stays down and disabled until every folder is measured.
  ToolButton3->SetEnabled(false);
  ToolButton3->SetDown(true);
  FoldersPage->BuildTempFolderList([this] { ToolButton3->SetEnabled(FoldersClean->Enabled()); });
}

void TForm1::BuildActions() {
  ActionList1 = new ui::Component(this, "ActionList1");
  auto action = [this](const char* name, const char* caption) {
    auto* a = new ui::Action(ActionList1, name, caption);
    a->SetGroupIndex(1);
    return a;
  };
  fastclean = action("fastclean", "Быстрая чистка");
  RegClean = action("RegClean", "Чистка реестра");
  DiskClean = action("DiskClean", "Чистка дисков");
  FoldersClean = action("FoldersClean", "Чистка папок");
  ListClean = action("ListClean", "Чистка списков");
  fastclean->SetChecked(true);
  fastclean->OnExecute = [this] { fastcleanExecute(); };
  // The other pages are filled in their own parts; until then each shows its empty panel.
  RegClean->OnExecute = [this] { ShowPage(RegClean, RegPanel); };
  DiskClean->OnExecute = [this] { DiskCleanExecute(); };
  FoldersClean->OnExecute = [this] { FoldersCleanExecute(); };
  ListClean->OnExecute = [this] { ShowPage(ListClean, ListPanel); };
}

void TForm1::BuildToolBar() {
  ButtonsImageList = new ui::ImageList(this, "ButtonsImageList", 32, 32);
  for (const char* icon : kButtonIcons) ButtonsImageList->AddIconResource(icon);
  ToolBar1 = new ui::ToolBar(this, this, "ToolBar1");
  ToolBar1->SetAlign(ui::Align::Top);
  ToolBar1->SetFlat(true);
  ToolBar1->SetShowCaptions(true);
  ToolBar1->SetImages(ButtonsImageList);
  ToolBar1->SetButtonSize(112, 56);
  ToolBar1->SetHeight(60);
  auto button = [this](const char* name, int image, ui::Action* action) {
    auto* b = new ui::ToolButton(this, ToolBar1, name, ui::ToolButtonStyle::CheckGroup, image);
    action->Bind(*b);
    return b;
  };
  ToolButton5 = button("ToolButton5", 0, fastclean);
  ToolButton1 = button("ToolButton1", 1, RegClean);
  ToolButton2 = button("ToolButton2", 2, DiskClean);
  ToolButton3 = button("ToolButton3", 3, FoldersClean);
  ToolButton4 = button("ToolButton4", 4, ListClean);
}

void TForm1::BuildPanels() {
  WizardPanel = PagePanel(this, "WizardPanel");
  RegPanel = PagePanel(this, "RegPanel");
  FilesPanel = PagePanel(this, "FilesPanel");
  FoldersPanel = PagePanel(this, "FoldersPanel");
  ListPanel = PagePanel(this, "ListPanel");
  Addremovepanel = PagePanel(this, "Addremovepanel");
  WizardPanel->SetVisible(true);
  auto bar = [this](ui::Panel* page, const char* name) {
    auto* b = new ui::ProgressBar(this, page, name);
    b->SetAlign(ui::Align::Bottom);
    b->SetHeight(16);
    b->SetSmooth(true);
    return b;
  };
  ProgressBar1 = bar(FilesPanel, "ProgressBar1");
  ProgressBar2 = bar(RegPanel, "ProgressBar2");
  ProgressBar3 = bar(WizardPanel, "ProgressBar3");
  ProgressBar3->SetMax(3000);
}

void TForm1::BuildMenus() {
  MainMenu1 = new ui::MainMenu(this, "MainMenu1");
  N47 = new ui::MenuItem(*MainMenu1, "N47", "Файл");
  settmenu = Item(N47, "settmenu", "Настройки");
  Item(N47, "", "-");
  N51 = Item(N47, "N51", "Выход");
  N48 = new ui::MenuItem(*MainMenu1, "N48", "Вид");
  Minimalinterface1 = Item(N48, "Minimalinterface1", "Minimal interface");
  Minimalinterface1->SetAutoCheck(true);
  Item(N48, "", "-");
  N53 = Item(N48, "N53", "");
  N54 = Item(N48, "N54", "");
  N55 = Item(N48, "N55", "");
  N56 = Item(N48, "N56", "");
  N57 = Item(N48, "N57", "");
  ui::Action* actions[] = {fastclean, RegClean, DiskClean, FoldersClean, ListClean};
  ui::MenuItem* items[] = {N53, N54, N55, N56, N57};
  for (int i = 0; i < 5; ++i) {
    items[i]->SetRadioItem(true);
    actions[i]->Bind(*items[i]);
  }
  N49 = new ui::MenuItem(*MainMenu1, "N49", "Помощь");
  N50 = Item(N49, "N50", "О программе");
  SetMenu(MainMenu1);

  settmenu->OnClick = [] { ShowSettingsDialog(); };
  N51->OnClick = [this] { Close(); };
  Minimalinterface1->OnClick = [this] { Minimalinterface1Click(); };
  N50->OnClick = [] { ShowAbout(); };
}

void TForm1::BuildTray() {
  IList = new ui::ImageList(this, "IList");
  for (const char* icon : kTrayIcons) IList->AddIconResource(icon);
  TrayMenu = new ui::PopupMenu(this, "TrayMenu");
  Showmainform1 = new ui::MenuItem(*TrayMenu, "Showmainform1", "Show main window");
  new ui::MenuItem(*TrayMenu, "", "-");
  Exit1 = new ui::MenuItem(*TrayMenu, "Exit1", "Exit");
  CoolTrayIcon1 = new ui::TrayIcon(this, "CoolTrayIcon1");
  CoolTrayIcon1->SetHint(kDesignCaption);
  CoolTrayIcon1->SetImages(IList);
  CoolTrayIcon1->SetIconIndex(0);
  CoolTrayIcon1->SetAnimateInterval(100);
  CoolTrayIcon1->SetPopupMenu(TrayMenu);
  CoolTrayIcon1->SetMinimizeToTray(true);
  CoolTrayIcon1->OnClick = [this] { ToggleMainWindow(); };
  Showmainform1->OnClick = [this] { ToggleMainWindow(); };
  Exit1->OnClick = [this] { Close(); };
  CoolTrayIcon1->Show();
}

void TForm1::ShowPage(ui::Action* action, ui::Panel* panel) {
  for (ui::Panel* page : {WizardPanel, RegPanel, FilesPanel, FoldersPanel, ListPanel, Addremovepanel})
    if (page != panel) page->SetVisible(false);
  panel->SetVisible(true);
  action->SetChecked(true);
}

void TForm1::ApplyMinimalInterface(bool minimal) {
  for (ui::Action* action : {RegClean, DiskClean, FoldersClean, ListClean}) action->SetEnabled(!minimal);
  for (const char* name : kWizardCountLabels)
    if (auto* label = Find<ui::Control>(name)) label->SetEnabled(!minimal);
  ToolBar1->SetVisible(!minimal);
}

void TForm1::RemoveCountLabelClicks() {
  countLabelClicksRemoved_ = true;
  for (const char* name : kWizardCountLabels)
    if (auto* label = Find<ui::Control>(name)) label->OnClick = nullptr;
}

void TForm1::Minimalinterface1Click() {
  bool minimal = Minimalinterface1->Checked();
  ApplyMinimalInterface(minimal);
  if (minimal) fastclean->Execute();
}

void TForm1::ToggleMainWindow() {
  if (IsWindowVisible(Handle()) && !IsIconic(Handle()))
    CoolTrayIcon1->HideMainForm();
  else
    CoolTrayIcon1->ShowMainForm();
}

void TForm1::FormCloseQuery(bool& canClose) { CloseCheck(*this, canClose); }

void TForm1::FormDestroy() {
  SaveDiskSettings(*this);
  SaveRegistrySettings(*this);
}

}  // namespace cleanmanager
