/*
 * Builds the main window and switches between its pages. The constructor makes the actions, tool
 * bar, wizard panel, menus, tray icon, timers and wizard page, in an order where each piece exists
 * before anything that binds to it. The other four pages are built later by BuildPages, when one
 * of them is first shown or the wizard needs them. Each page action is bound to a tool button and
 * a View menu item, so one action's checked and enabled state shows in both. The pages report
 * through pageHost_, and the destructor drops them before that host is destroyed.
 */
#include "cleanmanager/mainform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "cleanmanager/engine/builtin_rows.h"
#include "cleanmanager/disk_page.h"
#include "cleanmanager/folders_page.h"
#include "cleanmanager/lists_page.h"
#include "cleanmanager/main_page_host.h"
#include "cleanmanager/option_lists.h"
#include "cleanmanager/program.h"
#include "cleanmanager/registry_page.h"
#include "cleanmanager/startup.h"
#include "cleanmanager/wizard_page.h"
#include "cleanmanager/wizard_steps.h"
#include "shared/window_placement.h"
#include "ui/application.h"

namespace cleanmanager {

// The order matters. The host comes before the wizard page, which takes it. BuildActions comes
// before the tool bar and menus that bind the actions. BuildPanels comes before the wizard page,
// which takes WizardPanel and ProgressBar3. The timers are made before the wizard page, which
// takes ForceTimer.
TForm1::TForm1(ui::Component* owner) : ui::Form(owner, "Form1") {
  SetCaption(kDesignCaption);
  SetKeyPreview(true);
  SetPosition(ui::FormPosition::ScreenCenter);
  SetBounds(0, 0, 720, 540);
  SetMinSize(kMinimumWidth, kMinimumHeight);
  pageHost_ = std::make_unique<MainPageHost>(*this);
  BuildActions();
  BuildToolBar();
  BuildPanels();
  BuildMenus();
  BuildTray();
  // All four timers start disabled; whoever uses one enables it when needed.
  for (auto [timer, name] :
       {std::pair{&Timer1, "Timer1"}, {&Timer2, "Timer2"}, {&Timer3, "Timer3"}, {&ForceTimer, "ForceTimer"}}) {
    *timer = new ui::Timer(this, name);
    (*timer)->SetEnabled(false);
  }
  Timer3->SetInterval(100);
  CleanManager& program = Program();
  // The wizard page gets the page actions, not the pages, since the pages may not be built yet.
  Wizard = new WizardPage(*this, *pageHost_,
                          {.panel = WizardPanel,
                           .progress = ProgressBar3,
                           .countdownTimer = ForceTimer,
                           .registryPage = RegClean,
                           .diskPage = DiskClean,
                           .foldersPage = FoldersClean,
                           .scheduler = program.settings.scheduler,
                           .countdown = program.forms.Form3});
  pageSteps_ = MakePageWizardSteps(*this);
  // Steps set on the program object replace the form's own; DropPages checks which of the two is
  // installed before freeing its own.
  Wizard->SetSteps(program.wizardSteps ? program.wizardSteps : pageSteps_.get());

  OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
  // Escape closes the window, using the same Close as the menu's and the tray's exit items.
  OnKeyDown = [this](WORD& key, ui::ShiftState) {
    if (key == VK_ESCAPE) Close();
  };
  OnDestroy = [this] { FormDestroy(); };
}

// Runs before the members are destroyed, so the pages go while pageHost_ and the wizard page still
// exist.
TForm1::~TForm1() { DropPages(); }

// The pages go before the host they report to; their workers are waited for.
void TForm1::DropPages() {
  // The wizard is detached only from the form's own steps, so the pointer does not dangle after
  // the reset; steps from the program object stay installed.
  if (pageSteps_ && Wizard->Steps() == pageSteps_.get()) Wizard->SetSteps(nullptr);
  pageSteps_.reset();
  // The pages are freed in the reverse of their build order.
  FoldersPage.reset();
  DiskPage.reset();
  RegistryPage.reset();
}

void TForm1::BuildPages() {
  // RegistryPage is the marker of a build, so later calls do nothing.
  if (PagesBuilt()) return;
  CleanManager& program = Program();
  CleanForms& forms = program.forms;
  BuildPagePanels();
  // The pages come after the window was scaled: what they add to their panels follows it (a panel that
  // moves into another one is scaled as the panel it is).
  const std::initializer_list<ui::Panel*> pagePanels = {RegPanel, ListPanel, Addremovepanel, FilesPanel, FoldersPanel};
  // The lists page's chooser loads no list while the pages are made and take their texts.
  bool loading = std::exchange(program.formsLoading, true);
  // The entry dialogs are made when first opened.
  RegistryPage = std::make_unique<TRegistryPage>(this, RegPanel, *pageHost_,
                                                 EntryDialog([&forms] { return PartsOf(*forms.RegMaskForm); }),
                                                 RegistryPageParts{ProgressBar2, Timer2});
  BuildListsPage();
  DiskPage = std::make_unique<TDiskPage>(
      this, FilesPanel, *pageHost_, program.settings.disk, EntryDialog([&forms] { return PartsOf(*forms.Form2); }),
      EntryDialog([&forms] { return PartsOf(*forms.EditFold_Form); }),
      EntryDialog([&forms] { return PartsOf(*forms.Edit_file_Form); }), DiskPageParts{ProgressBar1, Timer1});
  const CleanFolders& folders = program.folders;
  TempFolderPlaces places;
  places.tempFolder = folders.temp;
  places.windowsFolder = folders.system.windows;
  places.internetCacheFolder = folders.internetCache;
  places.historyFolder = folders.history;
  // The fixed drives are listed once, at build time; drives added later are not in this page's
  // places.
  places.fixedDriveRoots = ListFixedDrives();
  FoldersPage = std::make_unique<TFoldersPage>(this, FoldersPanel, *pageHost_, std::move(places),
                                               ProtectedFolders::OfSystem(folders.profilesRoot), Timer3);
  // Iterates a copy of each panel's control list. Controls that are themselves page panels are
  // skipped, so each panel is scaled once, as its own panel.
  for (ui::Panel* panel : pagePanels)
    for (ui::Control* control : std::vector<ui::Control*>(panel->Controls()))
      if (std::find(pagePanels.begin(), pagePanels.end(), control) == pagePanels.end()) control->ScaleToForm();
  // The texts are applied while formsLoading is still set, so the lists page's chooser loads no
  // list during this step.
  program.ApplyPageTexts(*this);
  program.formsLoading = loading;
  // The settings are shown last, after the texts and after the loading flag is restored.
  DiskPage->ShowSettings();
  RegistryPage->ShowSettings(program.settings.registry);
}

void TForm1::RegCleanExecute() {
  BuildPages();
  ShowPage(RegClean, RegPanel);
}

void TForm1::DiskCleanExecute() {
  BuildPages();
  ShowPage(DiskClean, FilesPanel);
  DiskPage->PrepareDiskPage();
}

void TForm1::FoldersCleanExecute() {
  BuildPages();
  ShowPage(FoldersClean, FoldersPanel);
  // While a measurement is running, the page is only shown; a second build is not started.
  if (FoldersPage->Busy()) return;
  // The page's button stays down and disabled until every folder is measured.
  ToolButton3->SetEnabled(false);
  ToolButton3->SetDown(true);
  // When measuring ends, the button takes the action's enabled state, so the minimal interface or
  // a page lock still holds.
  FoldersPage->BuildTempFolderList([this] { ToolButton3->SetEnabled(FoldersClean->Enabled()); });
}

void TForm1::ListCleanExecute() {
  BuildPages();
  Lists->ListCleanExecute();
}

void TForm1::BuildActions() {
  ActionList1 = new ui::Component(this, "ActionList1");
  // The five actions share group 1, so checking one action unchecks the other four, on the tool
  // bar and in the View menu alike.
  for (auto [action, name, caption] : {std::tuple{&fastclean, "fastclean", "Быстрая чистка"},
                                       {&RegClean, "RegClean", "Чистка реестра"},
                                       {&DiskClean, "DiskClean", "Чистка дисков"},
                                       {&FoldersClean, "FoldersClean", "Чистка папок"},
                                       {&ListClean, "ListClean", "Чистка списков"}}) {
    *action = new ui::Action(ActionList1, name, caption);
    (*action)->SetGroupIndex(1);
  }
  // The wizard's action starts checked, matching the wizard panel as the only visible page.
  fastclean->SetChecked(true);
  fastclean->OnExecute = [this] { fastcleanExecute(); };
  RegClean->OnExecute = [this] { RegCleanExecute(); };
  DiskClean->OnExecute = [this] { DiskCleanExecute(); };
  FoldersClean->OnExecute = [this] { FoldersCleanExecute(); };
  ListClean->OnExecute = [this] { ListCleanExecute(); };
}

void TForm1::BuildToolBar() {
  ButtonsImageList = new ui::ImageList(this, "ButtonsImageList", 32, 32);
  ButtonsImageList->AddIconResources(kButtonIcons);
  ToolBar1 = new ui::ToolBar(this, this, "ToolBar1");
  ToolBar1->SetAlign(ui::Align::Top);
  ToolBar1->SetFlat(true);
  ToolBar1->SetShowCaptions(true);
  ToolBar1->SetImages(ButtonsImageList);
  ToolBar1->SetButtonSize(112, 56);
  ToolBar1->SetHeight(60);
  int image = 0;
  // The image index rises in list order, matching the order of kButtonIcons: button n shows icon
  // n.
  for (auto [button, name, action] : {std::tuple{&ToolButton5, "ToolButton5", fastclean},
                                      {&ToolButton1, "ToolButton1", RegClean},
                                      {&ToolButton2, "ToolButton2", DiskClean},
                                      {&ToolButton3, "ToolButton3", FoldersClean},
                                      {&ToolButton4, "ToolButton4", ListClean}}) {
    *button = new ui::ToolButton(this, ToolBar1, name, ui::ToolButtonStyle::CheckGroup, image++);
    // After binding, the button follows its action's checked and enabled state and runs its
    // OnExecute.
    action->Bind(**button);
  }
}

void TForm1::BuildPanels() {
  // The tool bar is aligned to the top first, so this client-aligned panel fills the rest of the
  // window.
  WizardPanel = ui::Make<ui::Panel>(this, this,
                                    {.name = "WizardPanel", .align = ui::Align::Client, .bevelOuter = ui::Bevel::None});
  ProgressBar3 = MakeProgressBar(WizardPanel, "ProgressBar3");
  ProgressBar3->SetMax(3000);
}

// Pure blue bars.
ui::ProgressBar* TForm1::MakeProgressBar(ui::Panel* page, const char* name) {
  return ui::Make<ui::ProgressBar>(
      this, page,
      {.name = name, .bounds = {0, 0, 0, 16}, .align = ui::Align::Bottom, .smooth = true, .barColor = 0x00FF0000});
}

void TForm1::BuildPagePanels() {
  // Made hidden, on the place the wizard page takes: what the pages lay out on them has its size.
  ui::Bounds client{WizardPanel->Left(), WizardPanel->Top(), WizardPanel->Width(), WizardPanel->Height()};
  for (auto [panel, name] : {std::pair{&RegPanel, "RegPanel"},
                             {&FilesPanel, "FilesPanel"},
                             {&FoldersPanel, "FoldersPanel"},
                             {&ListPanel, "ListPanel"},
                             {&Addremovepanel, "Addremovepanel"}})
    *panel = ui::Make<ui::Panel>(
        this, this,
        {.name = name, .bounds = client, .align = ui::Align::Client, .bevelOuter = ui::Bevel::None, .visible = false});
  // The bars are made after their panels exist; the other three pages get no bar of their own
  // here.
  ProgressBar1 = MakeProgressBar(FilesPanel, "ProgressBar1");
  ProgressBar2 = MakeProgressBar(RegPanel, "ProgressBar2");
}

void TForm1::BuildMenus() {
  MainMenu1 = new ui::MainMenu(this, "MainMenu1");
  MainMenu1->Items().Add({
      {.name = "N47",
       .caption = "Файл",
       .item = &N47,
       .items =
           {{.name = "settmenu", .caption = "Настройки", .item = &settmenu, .onClick = [] { ShowSettingsDialog(); }},
            {.caption = "-"},
            {.name = "N51", .caption = "Выход", .item = &N51, .onClick = [this] { Close(); }}}},
      {.name = "N48",
       .caption = "Вид",
       .item = &N48,
       .items = {{.name = "Minimalinterface1",
                  .caption = "Minimal interface",
                  .autoCheck = true,
                  .item = &Minimalinterface1,
                  .onClick = [this] { Minimalinterface1Click(); }},
                 {.caption = "-"},
                 {.name = "N53", .item = &N53},
                 {.name = "N54", .item = &N54},
                 {.name = "N55", .item = &N55},
                 {.name = "N56", .item = &N56},
                 {.name = "N57", .item = &N57}}},
      {.name = "N49",
       .caption = "Помощь",
       .item = &N49,
       .items = {{.name = "N50", .caption = "О программе", .item = &N50, .onClick = [] { ShowAbout(); }}}},
  });
  // The View items N53 to N57 pair by index with the actions; both arrays hold five entries,
  // matching the loop.
  ui::Action* actions[] = {fastclean, RegClean, DiskClean, FoldersClean, ListClean};
  ui::MenuItem* items[] = {N53, N54, N55, N56, N57};
  for (int i = 0; i < 5; ++i) {
    items[i]->SetRadioItem(true);
    actions[i]->Bind(*items[i]);
  }
  SetMenu(MainMenu1);
}

void TForm1::BuildTray() {
  IList = new ui::ImageList(this, "IList");
  IList->AddIconResources(kTrayIcons);
  TrayMenu = new ui::PopupMenu(this, "TrayMenu");
  // The tray menu's show item and the icon's own click both go through ToggleMainWindow.
  TrayMenu->Items().Add({{.name = "Showmainform1",
                          .caption = "Show main window",
                          .item = &Showmainform1,
                          .onClick = [this] { ToggleMainWindow(); }},
                         {.caption = "-"},
                         {.name = "Exit1", .caption = "Exit", .item = &Exit1, .onClick = [this] { Close(); }}});
  CoolTrayIcon1 = new ui::TrayIcon(this, "CoolTrayIcon1");
  CoolTrayIcon1->SetHint(kDesignCaption);
  CoolTrayIcon1->SetImages(IList);
  CoolTrayIcon1->SetIconIndex(0);
  CoolTrayIcon1->SetAnimateInterval(100);
  CoolTrayIcon1->SetPopupMenu(TrayMenu);
  // Minimizing sends the window to the tray, and the tray icon or its menu brings it back.
  CoolTrayIcon1->SetMinimizeToTray(true);
  CoolTrayIcon1->OnClick = [this] { ToggleMainWindow(); };
  CoolTrayIcon1->Show();
}

void TForm1::BuildListsPage() {
  // The chooser takes the left 260 units of ListPanel, with one 240-wide column and no header.
  MRUListView = ui::Make<ui::ListView>(this, ListPanel,
                                       {.name = "MRUListView",
                                        .bounds = {0, 0, 260, 0},
                                        .align = ui::Align::Left,
                                        .showColumnHeaders = false,
                                        .columns = {{"", 240}}});
  // The chooser's rows are filled before ListsPage is made, so the page finds them already in
  // place.
  AddBuiltInRows(*MRUListView, HistoryListRows(), false);
  Lists = new ListsPage(*this, *pageHost_,
                        {.panel = ListPanel,
                         .programsPanel = Addremovepanel,
                         .chooser = MRUListView,
                         .showPage = [this] { ShowPage(ListClean, ListPanel); },
                         .details = Forms().uninstform});
}

// Panels that are still null (the pages are not built yet) are skipped. Addremovepanel is hidden
// like the others unless it is the panel being shown.
void TForm1::ShowPage(ui::Action* action, ui::Panel* panel) {
  // Before the pages are built only the wizard page exists.
  for (ui::Panel* page : {WizardPanel, RegPanel, FilesPanel, FoldersPanel, ListPanel, Addremovepanel})
    if (page && page != panel) page->SetVisible(false);
  panel->SetVisible(true);
  action->SetChecked(true);
}

void TForm1::ApplyMinimalInterface(bool minimal) {
  // The wizard's action is left out, so the wizard page stays reachable in the minimal interface.
  for (ui::Action* action : {RegClean, DiskClean, FoldersClean, ListClean}) action->SetEnabled(!minimal);
  for (const char* name : kWizardCountLabels)
    if (auto* label = Find<ui::Control>(name)) label->SetEnabled(!minimal);
  ToolBar1->SetVisible(!minimal);
}

void TForm1::RemoveCountLabelClicks() {
  // The flag is set even when no label is found, so CountLabelClicksRemoved reports the choice,
  // not what was changed.
  countLabelClicksRemoved_ = true;
  for (const char* name : kWizardCountLabels)
    if (auto* label = Find<ui::Control>(name)) label->OnClick = nullptr;
}

void TForm1::Minimalinterface1Click() {
  bool minimal = Minimalinterface1->Checked();
  ApplyMinimalInterface(minimal);
  // Turning the minimal interface on moves to the wizard page, because the other page actions have
  // just been disabled.
  if (minimal) fastclean->Execute();
}

void TForm1::ToggleMainWindow() {
  // A visible window that is not minimized is hidden; a hidden or minimized one is shown.
  if (IsWindowVisible(Handle()) && !IsIconic(Handle()))
    CoolTrayIcon1->HideMainForm();
  else
    CoolTrayIcon1->ShowMainForm();
}

void TForm1::FormCloseQuery(bool& canClose) { CloseCheck(*this, canClose); }

void TForm1::FormDestroy() { SaveAllSettings(*this); }

void TForm1::ShowSettings(const CleanSettings& s) {
  Minimalinterface1->SetChecked(s.scheduler.minInterface);
  // A stored place off the desktop or too small to use gives the default one.
  shared::ApplyWindowPlacement(
      *this, s.placement,
      {.unusable = shared::PlacementRules::Unusable::kDefault, .minimumSize = 100, .followResolution = true});
  // Not shown yet: the window starts in the state set last.
  if (s.scheduler.StartsMinimized()) SetWindowState(ui::WindowState::Minimized);
  // Pages not built yet get their options later, from BuildPages.
  if (DiskPage) DiskPage->ShowSettings();
  if (RegistryPage) RegistryPage->ShowSettings(s.registry);
}

void TForm1::StoreSettings(CleanSettings& s) const {
  s.scheduler.minInterface = Minimalinterface1->Checked();
  // Only the registry page's options are stored here; the disk page stores its own in its
  // handlers.
  s.placement = shared::CurrentPlacement(*this);
  // A page not built yet leaves its options as read.
  if (RegistryPage) RegistryPage->StoreSettings(s.registry);
}

}  // namespace cleanmanager
