/*
 * Builds the control center's main window: its actions, main and tray menus, the logo panel with
 * the language list, the left column of group buttons and the first launcher group. The other
 * three groups are made only when first asked for. The constructor registers the window as the
 * program's main form, builds the menus and then the parts, and only then wires the commands,
 * because WireCommands reads the members those steps set. Later groups are made hidden at the
 * first group's recorded bounds, then docked to fill the client area and given the current texts
 * and launcher icons. ShowGroup shows only the group asked for, and the tray helpers hide and
 * restore the window.
 */
#include "controlcenter/mainform.h"

#include "controlcenter/commands.h"
#include "controlcenter/program.h"
#include "maindll/maindll.h"
#include "shared/suite_help.h"
#include "sys/files.h"
#include "sys/launcher.h"
#include "sys/text.h"
#include "ui/application.h"

namespace controlcenter {
namespace {

// Each program's picture, button and description, in the first or second row of its group.
// The descriptions take the group's width, wrapped, as the window changes size.
constexpr ui::Bounds kPicture0{14, 24, 32, 32}, kButton0{56, 28, 180, 25}, kDescription0{56, 60, 496, 70};
// The second row sits 110 pixels below the first (24 to 134, 28 to 138, 60 to 170). Row one's
// description, 70 high from 60, therefore ends at 130, just above the second picture.
constexpr ui::Bounds kPicture1{14, 134, 32, 32}, kButton1{56, 138, 180, 25}, kDescription1{56, 170, 496, 70};

}  // namespace

TForm1::TForm1(ui::Component* owner) : ui::Form(owner, "Form1"), program_(Program()) {
  // Registered before any part is built; the destructor clears the pointer again.
  program_.mainForm = this;
  SetCaption(kDesignCaption);
  SetBounds(0, 0, 760, 560);
  // The size at which the launcher buttons and the descriptions, wrapped, still show whole.
  SetMinSize(kMinimumWidth, kMinimumHeight);
  // Actions come first because BuildMenus and BuildParts bind items and buttons to them. The
  // English captions are defaults that ApplyLanguage replaces by keys 1 to 9.
  Action1 = new ui::Action(this, "Action1", "Clean and Repair");
  Action2 = new ui::Action(this, "Action2", "Tweak and Customize");
  Action3 = new ui::Action(this, "Action3", "Protect and Administer");
  Action9 = new ui::Action(this, "Action9", "System tools");
  Action4 = new ui::Action(this, "Action4", "Clean Manager");
  Action5 = new ui::Action(this, "Action5", "Autorun manager");
  Action6 = new ui::Action(this, "Action6", "Tweak Manager");
  Action7 = new ui::Action(this, "Action7", "Paths Manager");
  Action8 = new ui::Action(this, "Action8", "Run Manager");
  bsSkinData1 = new ui::SkinData(this, "bsSkinData1");
  // A template for the skin dialog: Loadskin1Click copies it and fills in the folder and file name
  // each time. ApplyLanguage may replace the title and filter with keys 40 and 41.
  OpenDialog1.title = "Open skin";
  OpenDialog1.filter = "Compressed skin (*.skn)|*.skn|UnCompressed skin (*.ini)|*.ini";
  OpenDialog1.filterIndex = 1;
  OpenDialog1.fileMustExist = true;
  // Menus before parts, and both before WireCommands, which sets handlers on members both of them
  // create.
  BuildMenus();
  BuildParts();
  WireCommands(*this);
  OnCreate = [this] { FormCreate(); };
  OnClose = [this](ui::CloseAction& action) { FormClose(action); };
}

void TForm1::BuildMenus() {
  bsSkinMainMenu1 = new ui::MainMenu(this, "bsSkinMainMenu1");
  // Each entry's item pointer receives its created menu item, so members such as exit1, UseSkins1
  // and Show1 are set once Add returns. Show1 starts hidden, so the logo panel's mark is driven by
  // ShowSettings rather than the menu. The autoCheck items flip their own mark, and their handlers
  // only read Checked().
  bsSkinMainMenu1->Items().Add({
      {.name = "File1",
       .caption = "File",
       .item = &File1,
       .items = {{.name = "exit1", .caption = "Exit", .item = &exit1}}},
      {.name = "View1",
       .caption = "View",
       .item = &View1,
       .items = {{.name = "UseSkins1", .caption = "Use Skins", .autoCheck = true, .item = &UseSkins1},
                 {.name = "Loadskin1", .caption = "Select skin...", .item = &Loadskin1},
                 {.name = "Downloadskins1", .caption = "Download more skins...", .item = &Downloadskins1},
                 {.name = "Show1", .caption = "Show logo panel", .autoCheck = true, .visible = false, .item = &Show1}}},
      {.name = "Utils1",
       .caption = "Utils",
       .item = &Utils1,
       .items = {{.name = "UtilsGroup1", .caption = "Clean and Repair", .item = &UtilsGroup1},
                 {.name = "UtilsGroup2", .caption = "Tweak and Customize", .item = &UtilsGroup2},
                 {.name = "UtilsGroup3", .caption = "Protect and Administer", .item = &UtilsGroup3},
                 {.name = "Systemtools1", .caption = "System tools", .item = &Systemtools1}}},
      {.name = "Options1",
       .caption = "Options",
       .item = &Options1,
       .items = {{.name = "Settins1", .caption = "Settins", .item = &Settins1}}},
      {.name = "N1",
       .caption = "?",
       .item = &N1,
       .items = {{.name = "Help1", .caption = "Help", .shortCut = "F1", .item = &Help1},
                 {.name = "N2", .caption = "-"},
                 {.name = "About1", .caption = "About", .item = &About1}}},
  });
  SetMenu(bsSkinMainMenu1);

  // The tray menu has its own items with the same captions; ApplyLanguage copies their texts from
  // the main menu's items.
  bsSkinPopupMenu1 = new ui::PopupMenu(this, "bsSkinPopupMenu1");
  bsSkinPopupMenu1->Items().Add({{.name = "About2", .caption = "About", .item = &About2},
                                 {.name = "N3", .caption = "-"},
                                 {.name = "TrayGroup1", .caption = "Clean and Repair", .item = &TrayGroup1},
                                 {.name = "TrayGroup2", .caption = "Tweak and Customize", .item = &TrayGroup2},
                                 {.name = "TrayGroup3", .caption = "Protect and Administer", .item = &TrayGroup3},
                                 {.name = "Systemtools2", .caption = "System tools", .item = &Systemtools2},
                                 {.name = "N4", .caption = "-"},
                                 {.name = "Restore1", .caption = "Show main window", .item = &Restore1},
                                 {.name = "N5", .caption = "-"},
                                 {.name = "Exit2", .caption = "Exit", .item = &Exit2}});

  // The programs' items, bound to their actions.
  ui::Action* actions[] = {Action4, Action5, Action6, Action7, Action8};
  // Maps the five programs onto their groups: i 0 and 1 (Action4, Action5) go to group 1, i 2 and
  // 3 to group 2, and i 4 to group 3. The items are named UtilsItem1 to UtilsItem5 and TrayItem1
  // to TrayItem5 from i + 1.
  ui::MenuItem* utilsParents[] = {UtilsGroup1, UtilsGroup1, UtilsGroup2, UtilsGroup2, UtilsGroup3};
  ui::MenuItem* trayParents[] = {TrayGroup1, TrayGroup1, TrayGroup2, TrayGroup2, TrayGroup3};
  for (size_t i = 0; i < std::size(actions); ++i) {
    std::string number = std::to_string(i + 1);
    utilsParents[i]->Add({{.name = "UtilsItem" + number, .item = &utilsItems[i]}});
    trayParents[i]->Add({{.name = "TrayItem" + number, .item = &trayItems[i]}});
    // The items get no caption of their own; binding gives them the action's caption and enabled
    // state, shared with the launcher button.
    actions[i]->Bind(*utilsItems[i]);
    actions[i]->Bind(*trayItems[i]);
  }

  // WireCommands later binds a click on this icon to Restore1Click.
  bsTrayIcon1 = new ui::TrayIcon(this, "bsTrayIcon1");
  bsTrayIcon1->SetHint(kApplicationTitle);
}

void TForm1::BuildParts() {
  // The 56-pixel logo panel aligned to the top, whose visibility Show1Click sets from the Show1
  // mark.
  bsSkinPanel1 = ui::Make<ui::Panel>(this, {.name = "bsSkinPanel1", .bounds = {0, 0, 0, 56}, .align = ui::Align::Top});
  Image1 = ui::Make<ui::Image>(bsSkinPanel1, {.name = "Image1", .bounds = {12, 12, 32, 32}, .cursor = IDC_HAND});
  // Icon resource 1 of the executable at 32 by 32; a click on it opens the suite's home page.
  Image1->SetIcon(
      static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, 0)));
  Image2 = ui::Make<ui::Image>(bsSkinPanel1, {.name = "Image2", .bounds = {52, 12, 32, 32}});
  Image10 = ui::Make<ui::Image>(bsSkinPanel1, {.name = "Image10", .bounds = {92, 12, 32, 32}});
  Image8 = ui::Make<ui::Image>(bsSkinPanel1, {.name = "Image8", .bounds = {132, 12, 32, 32}, .cursor = IDC_HAND});
  bsSkinStdLabel6 = ui::Make<ui::Label>(
      bsSkinPanel1, {.name = "bsSkinStdLabel6", .caption = "Version 1.3 Beta", .bounds = {180, 20, 120, 16}});
  // Rebuilt by BuildLanguageList together with the list, so that entry i shows image i.
  FlagImages = new ui::ImageList(this, "FlagImages", 16, 16);
  bsSkinComboBox1 = ui::Make<ui::ComboBox>(
      bsSkinPanel1, {.name = "bsSkinComboBox1", .bounds = {320, 16, 160, 24}, .images = FlagImages});

  // The left column is 180 wide, with its buttons 32 pixels apart from y 24.
  bsSkinGroupBox2 = ui::Make<ui::GroupBox>(
      this, {.name = "bsSkinGroupBox2", .caption = "Main menu", .bounds = {0, 0, 180, 0}, .align = ui::Align::Left});
  bsSkinButton1 = ui::Make<ui::Button>(bsSkinGroupBox2, {.name = "bsSkinButton1", .bounds = {10, 24, 158, 25}});
  bsSkinButton2 = ui::Make<ui::Button>(bsSkinGroupBox2, {.name = "bsSkinButton2", .bounds = {10, 56, 158, 25}});
  bsSkinButton3 = ui::Make<ui::Button>(bsSkinGroupBox2, {.name = "bsSkinButton3", .bounds = {10, 88, 158, 25}});
  bsSkinButton9 = ui::Make<ui::Button>(bsSkinGroupBox2, {.name = "bsSkinButton9", .bounds = {10, 120, 158, 25}});
  Action1->Bind(*bsSkinButton1);
  Action2->Bind(*bsSkinButton2);
  Action3->Bind(*bsSkinButton3);
  Action9->Bind(*bsSkinButton9);

  bsSkinGroupBox1 = ui::Make<ui::GroupBox>(
      this, {.name = "bsSkinGroupBox1", .caption = "Clean and Repair", .align = ui::Align::Client});
  // Recorded at once, right after the first group is made. Every later group is made at these
  // bounds by MakeLaterGroup.
  groupBounds_ = {bsSkinGroupBox1->Left(), bsSkinGroupBox1->Top(), bsSkinGroupBox1->Width(), bsSkinGroupBox1->Height()};
  Image3 = ui::Make<ui::Image>(bsSkinGroupBox1, {.name = "Image3", .bounds = kPicture0});
  bsSkinButton4 = ui::Make<ui::Button>(bsSkinGroupBox1, {.name = "bsSkinButton4", .bounds = kButton0});
  bsSkinStdLabel1 = ui::Make<ui::Label>(
      bsSkinGroupBox1, {.name = "bsSkinStdLabel1",
                        .caption = "This manager help's you to cleanup your system: clean registry, temp folders and "
                                   "files, clean Add/Remove programms and others MRU lists.",
                        .bounds = kDescription0,
                        .anchors = ui::kAnchorLeftRight,
                        .wordWrap = true});
  Image4 = ui::Make<ui::Image>(bsSkinGroupBox1, {.name = "Image4", .bounds = kPicture1});
  bsSkinButton5 = ui::Make<ui::Button>(bsSkinGroupBox1, {.name = "bsSkinButton5", .bounds = kButton1});
  bsSkinStdLabel2 = ui::Make<ui::Label>(
      bsSkinGroupBox1, {.name = "bsSkinStdLabel2",
                        .caption = "This manager help's you to control autorun programms list. There you are add, "
                                   "remove, dis\xD0\xB0"
                                   "ble any programm or service which is run at Windows startup. ",
                        .bounds = kDescription1,
                        .anchors = ui::kAnchorLeftRight,
                        .wordWrap = true});
  // Binding gives the buttons their programs' captions, and SetupLauncher's enabling through the
  // actions.
  Action4->Bind(*bsSkinButton4);
  Action5->Bind(*bsSkinButton5);
  // The window opens on the first launcher button: the language list would take a first arrow key as a
  // change of the suite's language.
  SetActiveControl(bsSkinButton1);
}

TForm1::~TForm1() {
  // Cleared only while it still points here, so a main form registered since keeps its entry.
  if (program_.mainForm == this) program_.mainForm = nullptr;
}

// Groups not yet made are null and skipped. The group passed must therefore already exist, which
// is why the callers go through the building getters.
void TForm1::ShowGroup(ui::GroupBox* group) {
  for (ui::GroupBox* box : {bsSkinGroupBox1, bsSkinGroupBox3, bsSkinGroupBox4, bsSkinGroupBox5})
    if (box) box->SetVisible(box == group);
}

ui::GroupBox* TForm1::MakeLaterGroup(const char* name, const char* caption) {
  // Made where the groups stood when the window was built, hidden: its parts' anchors measure from there,
  // as for the groups made with the window.
  auto* group = ui::Make<ui::GroupBox>(this, {.name = name, .caption = caption, .bounds = groupBounds_});
  group->SetVisible(false);
  return group;
}

void TForm1::DockLaterGroup(ui::GroupBox& group) {
  // The group is scaled while it still has its fixed bounds, then set to fill the client area. Its
  // texts and launcher icons can only be applied now, once its labels and images exist.
  group.ScaleToForm();
  group.SetAlign(ui::Align::Client);
  ApplyLaterGroupTexts(*this);
  ShowLauncherPictures(*this);
}

// The null check makes this a build-once getter; later calls return the same group.
ui::GroupBox* TForm1::TweakGroup() {
  if (bsSkinGroupBox3) return bsSkinGroupBox3;
  bsSkinGroupBox3 = MakeLaterGroup("bsSkinGroupBox3", "Tweak and Customize");
  Image6 = ui::Make<ui::Image>(bsSkinGroupBox3, {.name = "Image6", .bounds = kPicture0});
  bsSkinButton6 = ui::Make<ui::Button>(bsSkinGroupBox3, {.name = "bsSkinButton6", .bounds = kButton0});
  bsSkinStdLabel3 = ui::Make<ui::Label>(
      bsSkinGroupBox3, {.name = "bsSkinStdLabel3",
                        .caption = "This program will  help you to  speedup  Windows boot and working  the system as "
                                   "a whole, expose different forbid and restrictions, speedup working the file "
                                   "system, speedup internet and LAN connections.",
                        .bounds = kDescription0,
                        .anchors = ui::kAnchorLeftRight,
                        .wordWrap = true});
  Image7 = ui::Make<ui::Image>(bsSkinGroupBox3, {.name = "Image7", .bounds = kPicture1});
  bsSkinButton7 = ui::Make<ui::Button>(bsSkinGroupBox3, {.name = "bsSkinButton7", .bounds = kButton1});
  bsSkinStdLabel4 = ui::Make<ui::Label>(
      bsSkinGroupBox3, {.name = "bsSkinStdLabel4",
                        .caption = "This manager will help you to associate any file with determined by command. "
                                   "Example: For instance to in any program when entering the command w was opened "
                                   "Microsoft Word",
                        .bounds = kDescription1,
                        .anchors = ui::kAnchorLeftRight,
                        .wordWrap = true});
  Action6->Bind(*bsSkinButton6);
  Action7->Bind(*bsSkinButton7);
  // Docked last, after the actions are bound, so ShowLauncherPictures sees the new images and the
  // actions' enabled state.
  DockLaterGroup(*bsSkinGroupBox3);
  return bsSkinGroupBox3;
}

// Same pattern as TweakGroup, with one program row only.
ui::GroupBox* TForm1::ProtectGroup() {
  if (bsSkinGroupBox4) return bsSkinGroupBox4;
  bsSkinGroupBox4 = MakeLaterGroup("bsSkinGroupBox4", "Protect and Administer");
  Image5 = ui::Make<ui::Image>(bsSkinGroupBox4, {.name = "Image5", .bounds = kPicture0});
  bsSkinButton8 = ui::Make<ui::Button>(bsSkinGroupBox4, {.name = "bsSkinButton8", .bounds = kButton0});
  bsSkinStdLabel5 = ui::Make<ui::Label>(
      bsSkinGroupBox4,
      {.name = "bsSkinStdLabel5",
       .caption = "This program will  help you to allow to Disable/Enable the programs on your computer",
       .bounds = kDescription0,
       .anchors = ui::kAnchorLeftRight,
       .wordWrap = true});
  Action8->Bind(*bsSkinButton8);
  DockLaterGroup(*bsSkinGroupBox4);
  return bsSkinGroupBox4;
}

ui::GroupBox* TForm1::ToolsGroup() {
  if (bsSkinGroupBox5) return bsSkinGroupBox5;
  // The image lists are made before the list view that takes them. Both hold the same kToolIcons,
  // at 32 and at 16 pixels.
  SysUtilsImages = new ui::ImageList(this, "SysUtilsImages", 32, 32);
  SmallSysUtilsImages = new ui::ImageList(this, "SmallSysUtilsImages", 16, 16);
  SysUtilsImages->AddIconResources(kToolIcons);
  SmallSysUtilsImages->AddIconResources(kToolIcons);
  bsSkinGroupBox5 = MakeLaterGroup("bsSkinGroupBox5", "System tools");
  bsSkinListView3 = ui::Make<ui::ListView>(bsSkinGroupBox5, {.name = "bsSkinListView3",
                                                             .align = ui::Align::Client,
                                                             .viewStyle = ui::ListViewStyle::Icon,
                                                             .showColumnHeaders = false,
                                                             .columns = {{"", 200}, {"", 200}},
                                                             .smallImages = SmallSysUtilsImages,
                                                             .largeImages = SysUtilsImages});
  // A click on empty space leaves ItemIndex at -1 and runs nothing. Otherwise column 1 of the row,
  // its command, goes to RunTool.
  bsSkinListView3->OnClick = [this] {
    int row = bsSkinListView3->ItemIndex();
    if (row >= 0) RunTool(bsSkinListView3->ItemText(row, 1));
  };
  DockLaterGroup(*bsSkinGroupBox5);
  // The rows are filled after docking, once the list and its image lists exist.
  FillToolList(*this);
  return bsSkinGroupBox5;
}

void TForm1::ShowSettings(const ControlCenterSettings& settings) {
  // The marks are set first and the handlers are then called directly, so the panel, the skin and
  // the program's settings all follow the marks read from the settings.
  Show1->SetChecked(settings.showLogoPanel);
  Show1Click();
  UseSkins1->SetChecked(settings.useSkins);
  UseSkins1Click();
}

void TForm1::Show1Click() {
  // The mark is the source: both the stored setting and the panel follow it.
  program_.settings.showLogoPanel = Show1->Checked();
  bsSkinPanel1->SetVisible(Show1->Checked());
}

// Counts as showing only while visible and not minimized; a hidden or minimized window is brought
// back by Restore1Click.
bool TForm1::ShowingOnScreen() const { return Visible() && GetWindowState() != ui::WindowState::Minimized; }

// Only the window is hidden; the tray icon stays unless RunUtility hides it as well.
void TForm1::MinimizeToTray() { Hide(); }

void TForm1::RestoreFromTray() {
  // A minimized window is set back to normal first, so that it returns at its size.
  if (GetWindowState() == ui::WindowState::Minimized) SetWindowState(ui::WindowState::Normal);
  Show();
}

// The tray icon's click and the Restore1 item share this toggle.
void TForm1::Restore1Click() {
  if (ShowingOnScreen())
    MinimizeToTray();
  else
    RestoreFromTray();
}

void TForm1::Help1Click() { shared::OpenSuiteHelp(Program().Folder(), Program().languageName); }

// The executable path is converted from UTF-8 to ANSI. The temporary string lives to the end of
// the full expression, so its c_str pointer is valid for the whole call.
void TForm1::About1Click() { ShowAboutForm(sys::Utf8ToAnsi(Program().ExecutablePath()).c_str()); }

// Opened through the shell with the "open" verb, shown normally.
void TForm1::OpenPage(const char* page) { sys::CurrentLauncher().ShellExecute("open", page, "", "", SW_SHOWNORMAL); }

}  // namespace controlcenter
