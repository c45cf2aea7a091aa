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

ui::MenuItem* Item(ui::MenuItem* parent, const char* name, const char* caption) {
  return new ui::MenuItem(parent, name, caption);
}

ui::MenuItem* Separator(ui::MenuItem* parent, const char* name) { return new ui::MenuItem(parent, name, "-"); }

ui::Button* MakeButton(ui::Control* parent, const char* name, int left, int top, int width) {
  auto* button = new ui::Button(parent, name);
  button->SetBounds(left, top, width, 25);
  return button;
}

ui::Image* MakePicture(ui::Control* parent, const char* name, int left, int top) {
  auto* image = new ui::Image(parent, name);
  image->SetBounds(left, top, 32, 32);
  return image;
}

ui::Label* MakeDescription(ui::Control* parent, const char* name, const char* text, int top) {
  auto* label = new ui::Label(parent, name);
  label->SetWordWrap(true);
  label->SetBounds(56, top, 440, 60);
  label->SetCaption(text);
  return label;
}

struct RowNames {
  const char *image, *button, *label;
};

// A program's picture, button and description, in the first or second row of its group.
void AddProgramRow(ui::GroupBox* group, int row, RowNames names, ui::Image*& image, ui::Button*& button,
                   ui::Label*& label, const char* description) {
  int top = 24 + 110 * row;
  image = MakePicture(group, names.image, 14, top);
  button = MakeButton(group, names.button, 56, top + 4, 180);
  label = MakeDescription(group, names.label, description, top + 36);
}

ui::GroupBox* MakeGroup(ui::Control* parent, const char* name, const char* caption) {
  auto* group = new ui::GroupBox(parent, name);
  group->SetCaption(caption);
  group->SetAlign(ui::Align::Client);
  return group;
}

}  // namespace

TForm1::TForm1(ui::Component* owner) : ui::Form(owner, "Form1"), program_(Program()) {
  program_.mainForm = this;
  SetCaption(kDesignCaption);
  SetBounds(0, 0, 760, 560);
  SetMinSize(320, 240);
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
  OpenDialog1.title = "Open skin";
  OpenDialog1.filter = "Compressed skin (*.skn)|*.skn|UnCompressed skin (*.ini)|*.ini";
  OpenDialog1.filterIndex = 1;
  OpenDialog1.fileMustExist = true;
  BuildMenus();
  BuildParts();
  WireCommands(*this);
  OnCreate = [this] { FormCreate(); };
  OnClose = [this](ui::CloseAction& action) { FormClose(action); };
}

void TForm1::BuildMenus() {
  bsSkinMainMenu1 = new ui::MainMenu(this, "bsSkinMainMenu1");
  ui::Menu& m = *bsSkinMainMenu1;
  File1 = new ui::MenuItem(m, "File1", "File");
  exit1 = Item(File1, "exit1", "Exit");
  View1 = new ui::MenuItem(m, "View1", "View");
  UseSkins1 = Item(View1, "UseSkins1", "Use Skins");
  UseSkins1->SetAutoCheck(true);
  Loadskin1 = Item(View1, "Loadskin1", "Select skin...");
  Downloadskins1 = Item(View1, "Downloadskins1", "Download more skins...");
  Show1 = Item(View1, "Show1", "Show logo panel");
  Show1->SetAutoCheck(true);
  Show1->SetVisible(false);
  Utils1 = new ui::MenuItem(m, "Utils1", "Utils");
  UtilsGroup1 = Item(Utils1, "UtilsGroup1", "Clean and Repair");
  UtilsGroup2 = Item(Utils1, "UtilsGroup2", "Tweak and Customize");
  UtilsGroup3 = Item(Utils1, "UtilsGroup3", "Protect and Administer");
  Systemtools1 = Item(Utils1, "Systemtools1", "System tools");
  Options1 = new ui::MenuItem(m, "Options1", "Options");
  Settins1 = Item(Options1, "Settins1", "Settins");
  N1 = new ui::MenuItem(m, "N1", "?");
  Help1 = Item(N1, "Help1", "Help");
  Help1->SetShortCut("F1");
  Separator(N1, "N2");
  About1 = Item(N1, "About1", "About");
  SetMenu(bsSkinMainMenu1);

  bsSkinPopupMenu1 = new ui::PopupMenu(this, "bsSkinPopupMenu1");
  ui::Menu& t = *bsSkinPopupMenu1;
  About2 = new ui::MenuItem(t, "About2", "About");
  new ui::MenuItem(t, "N3", "-");
  TrayGroup1 = new ui::MenuItem(t, "TrayGroup1", "Clean and Repair");
  TrayGroup2 = new ui::MenuItem(t, "TrayGroup2", "Tweak and Customize");
  TrayGroup3 = new ui::MenuItem(t, "TrayGroup3", "Protect and Administer");
  Systemtools2 = new ui::MenuItem(t, "Systemtools2", "System tools");
  new ui::MenuItem(t, "N4", "-");
  Restore1 = new ui::MenuItem(t, "Restore1", "Show main window");
  new ui::MenuItem(t, "N5", "-");
  Exit2 = new ui::MenuItem(t, "Exit2", "Exit");

  // The programs' items, bound to their actions.
  ui::Action* actions[] = {Action4, Action5, Action6, Action7, Action8};
  ui::MenuItem* utilsParents[] = {UtilsGroup1, UtilsGroup1, UtilsGroup2, UtilsGroup2, UtilsGroup3};
  ui::MenuItem* trayParents[] = {TrayGroup1, TrayGroup1, TrayGroup2, TrayGroup2, TrayGroup3};
  for (size_t i = 0; i < std::size(actions); ++i) {
    utilsItems[i] = Item(utilsParents[i], ("UtilsItem" + std::to_string(i + 1)).c_str(), "");
    trayItems[i] = new ui::MenuItem(trayParents[i], "TrayItem" + std::to_string(i + 1), "");
    actions[i]->Bind(*utilsItems[i]);
    actions[i]->Bind(*trayItems[i]);
  }

  bsTrayIcon1 = new ui::TrayIcon(this, "bsTrayIcon1");
  bsTrayIcon1->SetHint(kApplicationTitle);
}

void TForm1::BuildParts() {
  SysUtilsImages = new ui::ImageList(this, "SysUtilsImages", 32, 32);
  SmallSysUtilsImages = new ui::ImageList(this, "SmallSysUtilsImages", 16, 16);
  for (const char* name : kToolIcons) {
    SysUtilsImages->AddIconResource(name);
    SmallSysUtilsImages->AddIconResource(name);
  }

  bsSkinPanel1 = new ui::Panel(this, "bsSkinPanel1");
  bsSkinPanel1->SetAlign(ui::Align::Top);
  bsSkinPanel1->SetHeight(56);
  bsSkinPanel1->SetCaption("");
  Image1 = MakePicture(bsSkinPanel1, "Image1", 12, 12);
  Image1->SetIcon(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, 0)));
  Image2 = MakePicture(bsSkinPanel1, "Image2", 52, 12);
  Image10 = MakePicture(bsSkinPanel1, "Image10", 92, 12);
  Image8 = MakePicture(bsSkinPanel1, "Image8", 132, 12);
  Image1->SetCursor(IDC_HAND);
  Image8->SetCursor(IDC_HAND);
  bsSkinStdLabel6 = new ui::Label(bsSkinPanel1, "bsSkinStdLabel6");
  bsSkinStdLabel6->SetCaption("Version 1.3 Beta");
  bsSkinStdLabel6->SetBounds(180, 20, 120, 16);
  bsSkinComboBox1 = new ui::ComboBox(bsSkinPanel1, "bsSkinComboBox1");
  bsSkinComboBox1->SetBounds(320, 16, 160, 24);

  bsSkinGroupBox2 = new ui::GroupBox(this, "bsSkinGroupBox2");
  bsSkinGroupBox2->SetCaption("Main menu");
  bsSkinGroupBox2->SetAlign(ui::Align::Left);
  bsSkinGroupBox2->SetWidth(180);
  bsSkinButton1 = MakeButton(bsSkinGroupBox2, "bsSkinButton1", 10, 24, 158);
  bsSkinButton2 = MakeButton(bsSkinGroupBox2, "bsSkinButton2", 10, 56, 158);
  bsSkinButton3 = MakeButton(bsSkinGroupBox2, "bsSkinButton3", 10, 88, 158);
  bsSkinButton9 = MakeButton(bsSkinGroupBox2, "bsSkinButton9", 10, 120, 158);
  Action1->Bind(*bsSkinButton1);
  Action2->Bind(*bsSkinButton2);
  Action3->Bind(*bsSkinButton3);
  Action9->Bind(*bsSkinButton9);

  bsSkinGroupBox1 = MakeGroup(this, "bsSkinGroupBox1", "Clean and Repair");
  AddProgramRow(bsSkinGroupBox1, 0, {"Image3", "bsSkinButton4", "bsSkinStdLabel1"}, Image3, bsSkinButton4, bsSkinStdLabel1,
                "This manager help's you to cleanup your system: clean registry, temp folders and files, clean "
                "Add/Remove programms and others MRU lists.");
  AddProgramRow(bsSkinGroupBox1, 1, {"Image4", "bsSkinButton5", "bsSkinStdLabel2"}, Image4, bsSkinButton5, bsSkinStdLabel2,
                "This manager help's you to control autorun programms list. There you are add, remove, dis\xD0\xB0"
                "ble any programm or service which is run at Windows startup. ");
  bsSkinGroupBox3 = MakeGroup(this, "bsSkinGroupBox3", "Tweak and Customize");
  AddProgramRow(bsSkinGroupBox3, 0, {"Image6", "bsSkinButton6", "bsSkinStdLabel3"}, Image6, bsSkinButton6, bsSkinStdLabel3,
                "This program will  help you to  speedup  Windows boot and working  the system as a whole, expose "
                "different forbid and restrictions, speedup working the file system, speedup internet and LAN "
                "connections.");
  AddProgramRow(bsSkinGroupBox3, 1, {"Image7", "bsSkinButton7", "bsSkinStdLabel4"}, Image7, bsSkinButton7, bsSkinStdLabel4,
                "This manager will help you to associate any file with determined by command. Example: For instance "
                "to in any program when entering the command w was opened Microsoft Word");
  bsSkinGroupBox4 = MakeGroup(this, "bsSkinGroupBox4", "Protect and Administer");
  AddProgramRow(bsSkinGroupBox4, 0, {"Image5", "bsSkinButton8", "bsSkinStdLabel5"}, Image5, bsSkinButton8, bsSkinStdLabel5,
                "This program will  help you to allow to Disable/Enable the programs on your computer");
  bsSkinGroupBox5 = MakeGroup(this, "bsSkinGroupBox5", "System tools");
  bsSkinListView3 = new ui::ListView(bsSkinGroupBox5, "bsSkinListView3");
  bsSkinListView3->SetAlign(ui::Align::Client);
  bsSkinListView3->SetViewStyle(ui::ListViewStyle::Icon);
  bsSkinListView3->SetShowColumnHeaders(false);
  bsSkinListView3->AddColumn("", 200);
  bsSkinListView3->AddColumn("", 200);
  bsSkinListView3->SetLargeImages(SysUtilsImages);
  bsSkinListView3->SetSmallImages(SmallSysUtilsImages);

  ui::Action* actions[] = {Action4, Action5, Action6, Action7, Action8};
  ui::Button* buttons[] = {bsSkinButton4, bsSkinButton5, bsSkinButton6, bsSkinButton7, bsSkinButton8};
  for (size_t i = 0; i < std::size(actions); ++i) actions[i]->Bind(*buttons[i]);
}

TForm1::~TForm1() {
  if (program_.mainForm == this) program_.mainForm = nullptr;
}

void TForm1::ShowGroup(ui::GroupBox* group) {
  for (ui::GroupBox* box : {bsSkinGroupBox1, bsSkinGroupBox3, bsSkinGroupBox4, bsSkinGroupBox5})
    box->SetVisible(box == group);
}

void TForm1::Show1Click() { bsSkinPanel1->SetVisible(Show1->Checked()); }

bool TForm1::ShowingOnScreen() const { return Visible() && GetWindowState() != ui::WindowState::Minimized; }

void TForm1::MinimizeToTray() { Hide(); }

void TForm1::RestoreFromTray() {
  if (GetWindowState() == ui::WindowState::Minimized) SetWindowState(ui::WindowState::Normal);
  Show();
}

void TForm1::Restore1Click() {
  if (ShowingOnScreen())
    MinimizeToTray();
  else
    RestoreFromTray();
}

void TForm1::Help1Click() { shared::OpenSuiteHelp(Program().Folder(), Program().languageName); }

void TForm1::About1Click() { ShowAboutForm(sys::Utf8ToAnsi(Program().ExecutablePath()).c_str()); }

void TForm1::OpenPage(const char* page) { sys::CurrentLauncher().ShellExecute("open", page, "", "", SW_SHOWNORMAL); }

}  // namespace controlcenter
