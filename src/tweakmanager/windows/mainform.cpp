#include "tweakmanager/windows/mainform.h"

#include <cmath>

#include "tweakmanager/windows/commands.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/startup.h"
#include "ui/application.h"

namespace tweakmanager {
namespace {

ui::MenuItem* Item(ui::MenuItem* parent, const char* name, const char* caption, const char* shortCut = nullptr) {
  auto* item = new ui::MenuItem(parent, name, caption);
  if (shortCut) item->SetShortCut(shortCut);
  return item;
}

ui::MenuItem* TopItem(ui::Menu& menu, const char* name, const char* caption) {
  return new ui::MenuItem(menu, name, caption);
}

ui::MenuItem* CheckItem(ui::MenuItem* parent, const char* name, const char* caption, const char* shortCut = nullptr) {
  ui::MenuItem* item = Item(parent, name, caption, shortCut);
  item->SetAutoCheck(true);
  return item;
}

}  // namespace

Tmainform::Tmainform(ui::Component* owner) : ui::Form(owner, "mainform") {
  SetCaption(kCaption);
  SetKeyPreview(true);
  SetPosition(ui::FormPosition::ScreenCenter);
  // 80 % of the screen in each direction until the settings say otherwise, in designed pixels: the
  // layout is scaled to the screen's resolution once made.
  auto designed = [](int pixels) { return MulDiv(pixels, ui::kDesignPixelsPerInch, ui::ScreenPixelsPerInch()); };
  SetBounds(0, 0, designed(GetSystemMetrics(SM_CXSCREEN) * 8 / 10), designed(GetSystemMetrics(SM_CYSCREEN) * 8 / 10));
  // Room for the tree, the plug-in window and its buttons.
  SetMinSize(600, 440);
  BuildMenus();
  BuildParts();
  WireMainCommands(*this);
  WirePluginWindow(*this);
  WireUndoCommands(*this);
  WireSettingsCommands(*this);
  WireEditorCommands(*this);
  OnCreate = [this] { FormCreate(); };
  OnShow = [this] { FormShow(); };
  OnClose = [this](ui::CloseAction& action) { FormClose(action); };
  OnDestroy = [this] { FormDestroy(); };
}

void Tmainform::BuildMenus() {
  MainMenu1 = new ui::MainMenu(this, "MainMenu1");
  ui::Menu& m = *MainMenu1;

  File1 = TopItem(m, "File1", "File");
  Savecurrentsystemstate1 = Item(File1, "Savecurrentsystemstate1", "Save plugins in tree to *.reg", "F2");
  Savesettingtofile1 = Item(File1, "Savesettingtofile1", "Save setting to file...", "Ctrl+S");
  Connect1 = Item(File1, "Connect1", "Connect with remoute computer...");
  Connect1->SetVisible(false);
  Item(File1, "N5", "-");
  Exit1 = Item(File1, "Exit1", "Exit");
  Exit1->OnClick = [this] { Close(); };

  View1 = TopItem(m, "View1", "View");
  Language1 = Item(View1, "Language1", "Language...");
  Language1->SetVisible(false);
  ToolbarMenu = Item(View1, "ToolbarMenu", "Toolbar");
  Settings1 = Item(ToolbarMenu, "Settings1", "Customize ToolBar...");
  Filter1 = Item(View1, "Filter1", "Filter");
  show_only_support = CheckItem(Filter1, "show_only_support", "Show only system supported");
  show_only_favorites = CheckItem(Filter1, "show_only_favorites", "Show only Favorites");
  show_only_new = CheckItem(Filter1, "show_only_new", "Show only new");
  show_only_danger = CheckItem(Filter1, "show_only_danger", "Hide Danger plugins");
  notpath = CheckItem(View1, "notpath", "Load in tree without paths");
  Skins1 = Item(View1, "Skins1", "Skins");
  Skins1->SetVisible(false);
  Item(View1, "N6", "-");
  Prof = CheckItem(View1, "Prof", "PROFY mode", "F11");
  AllUsersmode1 = Item(View1, "AllUsersmode1", "All Users mode", "F12");
  Item(View1, "N7", "-");
  ShowToolbar1 = CheckItem(View1, "ShowToolbar1", "Show Toolbar", "Ctrl+B");
  ShowToolbar1->SetChecked(true);
  ShowInfo = CheckItem(View1, "ShowInfo", "Show description", "Ctrl+I");
  ShowInfo->SetChecked(true);
  Showplugininfo1 = CheckItem(View1, "Showplugininfo1", "Show plugin info");
  Showplugininfo1->SetChecked(true);
  ShowThemesPanel1 = CheckItem(View1, "ShowThemesPanel1", "Show Themes Panel");
  Showlogwindow1 = CheckItem(View1, "Showlogwindow1", "Show log window");
  Showseachbar1 = CheckItem(View1, "Showseachbar1", "Show seach bar");
  Showseachbar1->SetChecked(true);
  Item(View1, "N8", "-");
  CopyInfotoclipboard1 = Item(View1, "CopyInfotoclipboard1", "Copy Info to clipboard...", "Ctrl+F2");

  Undo1 = TopItem(m, "Undo1", "Undo");
  Rec = CheckItem(Undo1, "Rec", "Record mode on/off", "Shift+F9");
  Rec->SetChecked(true);
  LogFile1 = CheckItem(Undo1, "LogFile1", "Ebl/Dbl LogFile");
  LogFile1->SetChecked(true);
  Item(Undo1, "N11", "-");
  Cancellastchange1 = Item(Undo1, "Cancellastchange1", "Cancel last change", "Ctrl+Z");
  Cancelchange1 = Item(Undo1, "Cancelchange1", "Cancel change...");
  ClearUndohistory1 = Item(Undo1, "ClearUndohistory1", "Clear Undo history");
  Item(Undo1, "N12", "-");
  Fisrt1 = Item(Undo1, "Fisrt1", "Restore system before first run");

  SearchMenu = TopItem(m, "SearchMenu", "Search");
  Search = Item(SearchMenu, "Search", "Search...", "Ctrl+F");
  ShowStatistic1 = Item(SearchMenu, "ShowStatistic1", "Show Statistics");

  Action1 = TopItem(m, "Action1", "Action");
  Apply = Item(Action1, "Apply", "Apply", "F5");
  Refreshall = Item(Action1, "Refreshall", "Reread all plugins", "Shift+F6");
  N10 = Item(Action1, "N10", "Choose theme...", "F3");
  Item(Action1, "N13", "-");
  N22 = Item(Action1, "N22", "Expand current key");
  N23 = Item(Action1, "N23", "Collapse current key");
  N26 = Item(Action1, "N26", "Delete from Tree", "Ctrl+F8");
  N27 = Item(Action1, "N27", "Delete", "Shift+F8");
  Item(Action1, "N18", "-");
  newplugin = Item(Action1, "newplugin", "Create new plugin", "F7");
  newplugin->SetVisible(false);
  Editplugin = Item(Action1, "Editplugin", "Edit plugin", "F4");
  Editplugin->SetVisible(false);
  N25 = Item(Action1, "N25", "Edit source");
  Addtotheme2 = Item(Action1, "Addtotheme2", "Add/Delete from theme...");
  Item(Action1, "N21", "-");
  Recommended1 = Item(Action1, "Recommended1", "Set to Recommended", "Shift+F3");
  SystemDefault1 = Item(Action1, "SystemDefault1", "Set to system Default");
  SetRecommendedtoall1 = Item(Action1, "SetRecommendedtoall1", "Set Recommended to all");
  SetRecommendedtoall1->SetVisible(false);
  Setalltosystemdefault1 = Item(Action1, "Setalltosystemdefault1", "Set all to system default");
  Setalltosystemdefault1->SetVisible(false);
  Item(Action1, "N24", "-");
  Changesystem = Item(Action1, "Changesystem", "Change system!!!");

  Favorities1 = TopItem(m, "Favorities1", "Favorities");
  addfavorites = Item(Favorities1, "addfavorites", "Add to Favorites", "Ctrl+Space");
  Loadallfavoritiesintree1 = Item(Favorities1, "Loadallfavoritiesintree1", "Load all favorities in tree");
  Editfavorities1 = Item(Favorities1, "Editfavorities1", "Edit favorities");
  Item(Favorities1, "N28", "-");

  Restart1 = TopItem(m, "Restart1", "Restart");
  ReloadExplorer1 = Item(Restart1, "ReloadExplorer1", "Reload Explorer");
  Logoff1 = Item(Restart1, "Logoff1", "Logoff");
  RebootComputer2 = Item(Restart1, "RebootComputer2", "Reboot Computer");
  RestartWindows1 = Item(Restart1, "RestartWindows1", "Restart Windows");
  ShutdownComputer2 = Item(Restart1, "ShutdownComputer2", "Shutdown Computer");

  Tools1 = TopItem(m, "Tools1", "Tools");
  Tools1->SetVisible(false);

  Options1 = TopItem(m, "Options1", "Options");
  N9 = Item(Options1, "N9", "Preference");

  N2 = TopItem(m, "N2", "?");
  N3 = Item(N2, "N3", "Help");
  Tips1 = Item(N2, "Tips1", "Tips");
  Item(N2, "N4", "-");
  About1 = Item(N2, "About1", "About");
  SetMenu(MainMenu1);

  PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  ui::Menu& tree = *PopupMenu1;
  N14 = TopItem(tree, "N14", "Expand");
  N15 = TopItem(tree, "N15", "Colapce");
  TopItem(tree, "N29", "-");
  Newplugin1 = TopItem(tree, "Newplugin1", "New plugin");
  Newplugin1->SetVisible(false);
  N16 = TopItem(tree, "N16", "Edit");
  N16->SetVisible(false);
  N17 = TopItem(tree, "N17", "Edit source");
  N20 = TopItem(tree, "N20", "Delete");
  N20->SetShortCut("Ctrl+F8");
  N19 = TopItem(tree, "N19", "Delete source");
  N19->SetShortCut("Shift+F8");
  Addtotheme1 = TopItem(tree, "Addtotheme1", "Add/Delete from theme...");
  TopItem(tree, "N30", "-");
  N1 = TopItem(tree, "N1", "Add favorites");
  N1->SetShortCut("Ctrl+Space");
  Savesettingstofile1 = TopItem(tree, "Savesettingstofile1", "Save settings to file...");
  Savesettingstofile1->SetShortCut("Ctrl+S");

  PopupMenu2 = new ui::PopupMenu(this, "PopupMenu2");

  PopupMenu3 = new ui::PopupMenu(this, "PopupMenu3");
  ui::Menu& restart = *PopupMenu3;
  ReloadExplorer2 = TopItem(restart, "ReloadExplorer2", "Reload Explorer");
  Logoff2 = TopItem(restart, "Logoff2", "Logoff");
  RebootComputer1 = TopItem(restart, "RebootComputer1", "Reboot Computer");
  RestartWindows2 = TopItem(restart, "RestartWindows2", "Restart Windows");
  ShutdownComputer1 = TopItem(restart, "ShutdownComputer1", "Shutdown Computer");

  PopupMenu4 = new ui::PopupMenu(this, "PopupMenu4");
  hidebutton = TopItem(*PopupMenu4, "hidebutton", "Hide Button");
  ChangeToolBar = TopItem(*PopupMenu4, "ChangeToolBar", "Customize ToolBar...");

  ImageMenu = new ui::PopupMenu(this, "ImageMenu");
  Change1 = TopItem(*ImageMenu, "Change1", "Change");
  View2 = TopItem(*ImageMenu, "View2", "View");
  Clear1 = TopItem(*ImageMenu, "Clear1", "Clear");
  Restore1 = TopItem(*ImageMenu, "Restore1", "Restore");
}

void Tmainform::BuildParts() {
  BuildToolBar();

  Panel4 = new ui::Panel(this, this, "Panel4");
  Panel4->SetAlign(ui::Align::Top);
  Panel4->SetHeight(28);
  Panel4->SetBevelOuter(ui::Bevel::None);
  Edit1 = new ui::Edit(this, Panel4, "Edit1");
  Edit1->SetBounds(4, 3, 240, 21);
  SpeedButton1 = new ui::Button(this, Panel4, "SpeedButton1");
  SpeedButton1->SetBounds(248, 2, 60, 23);
  SpeedButton1->SetCaption("Find");

  ImageList1 = new ui::ImageList(this, "ImageList1");
  ImageList1->AddIconResources(kTreeIcons);
  ImageList1->SetOverlay(6, kDangerOverlay);
  ImageList1->SetOverlay(7, kNewOverlay);
  ImageList2 = new ui::ImageList(this, "ImageList2");
  ImageList2->AddBlank();  // kind 0: none
  ImageList2->AddIconResources(kKindIcons);
  PluginsTree = new ui::TreeView(this, this, "PluginsTree");
  PluginsTree->SetAlign(ui::Align::Left);
  PluginsTree->SetWidth(260);
  PluginsTree->SetImages(ImageList1);
  PluginsTree->SetStateImages(ImageList2);
  PluginsTree->SetPopupMenu(PopupMenu1);

  Splitter1 = new ui::Splitter(this, this, "Splitter1");
  Splitter1->SetAlign(ui::Align::Left);

  Panel2 = new ui::Panel(this, this, "Panel2");
  Panel2->SetAlign(ui::Align::Bottom);
  Panel2->SetHeight(64);
  Panel2->SetBevelOuter(ui::Bevel::None);
  Panel2->OnResize = [this] { Panel2Resize(); };
  ApplyButton = new ui::Button(this, Panel2, "ApplyButton");
  ApplyButton->SetCaption("Apply changes");
  ApplyButton->SetBounds(4, 4, 260, 25);
  BestSpeed = new ui::Button(this, Panel2, "BestSpeed");
  BestSpeed->SetCaption("Recommended");
  BestSpeed->SetBounds(4, 34, 128, 25);
  Default = new ui::Button(this, Panel2, "Default");
  Default->SetCaption("Default");
  Default->SetBounds(136, 34, 128, 25);

  ScrollBox1 = new ui::Panel(this, this, "ScrollBox1");
  ScrollBox1->SetAlign(ui::Align::Bottom);
  ScrollBox1->SetHeight(140);
  ScrollBox1->SetBevelOuter(ui::Bevel::None);
  plugininfo = new ui::Memo(this, ScrollBox1, "plugininfo");
  plugininfo->SetAlign(ui::Align::Client);
  plugininfo->SetReadOnly(true);
  plugininfo->SetColor(ui::clInfoBk);
  plugininfo->SetScrollBars(ui::ScrollBars::Vertical);
  Splitter2 = new ui::Splitter(this, ScrollBox1, "Splitter2");
  Splitter2->SetAlign(ui::Align::Right);
  Memo1 = new ui::Memo(this, ScrollBox1, "Memo1");
  Memo1->SetAlign(ui::Align::Right);
  Memo1->SetWidth(280);
  Memo1->SetReadOnly(true);
  Memo1->SetScrollBars(ui::ScrollBars::Vertical);

  Splitter3 = new ui::Splitter(this, this, "Splitter3");
  Splitter3->SetAlign(ui::Align::Bottom);

  plugin_window = new ui::ScrollBox(this, this, "plugin_window");
  plugin_window->SetAlign(ui::Align::Client);
  plugin_window->SetColor(ui::clWindow);

  Panel3 = new ui::Panel(this, this, "Panel3");
  Panel3->SetVisible(false);
  Image1 = new ui::Image(this, Panel3, "Image1");
  Image1->SetAlign(ui::Align::Client);

  // Tab goes as the eye does: tree, plug-in controls, their buttons, the panes below, search bar.
  ui::PutFirstInTabOrder({PluginsTree, plugin_window, Panel2, ScrollBox1, Panel4});

  Timer2 = new ui::Timer(this, "Timer2");
  Timer2->SetInterval(3000);
  Timer2->OnTimer = [this] { Timer2Timer(); };
  Timer2->SetEnabled(true);
}

void Tmainform::BuildToolBar() {
  // The buttons' pictures in the three sizes of the tool bar (small, medium, large).
  ImageList4 = new ui::ImageList(this, "ImageList4", 16, 16);
  ImageList3 = new ui::ImageList(this, "ImageList3", 24, 24);
  ImageList5 = new ui::ImageList(this, "ImageList5", 32, 32);
  for (ui::ImageList* list : {ImageList4, ImageList3, ImageList5})
    list->AddIconResources(kToolIcons);
  ToolBar1 = new ui::ToolBar(this, this, "ToolBar1");
  ToolBar1->SetAlign(ui::Align::Top);
  ToolBar1->SetFlat(true);
  ToolBar1->SetImages(ImageList3);
  ToolBar1->SetButtonSize(39, 38);
  ToolBar1->SetHeight(42);
  ToolBar1->SetPopupMenu(PopupMenu4);
  using S = ui::ToolButtonStyle;
  auto add = [this](const char* name, S style, int image) { return new ui::ToolButton(this, ToolBar1, name, style, image); };
  ToolButton14 = add("ToolButton14", S::DropDown, 0);
  ToolButton14->SetDropdownMenu(PopupMenu2);
  recbutton = add("recbutton", S::Check, 1);
  recbutton->SetDown(true);
  ToolButton16 = add("ToolButton16", S::Check, 2);
  ToolButton4 = add("ToolButton4", S::Separator, -1);
  ToolButton11 = add("ToolButton11", S::Button, 3);
  ToolButton7 = add("ToolButton7", S::Check, 4);
  ToolButton10 = add("ToolButton10", S::Check, 5);
  ToolButton8 = add("ToolButton8", S::Check, 6);
  ToolButton9 = add("ToolButton9", S::Check, 7);
  ToolButton12 = add("ToolButton12", S::Check, 8);
  ToolButton5 = add("ToolButton5", S::Separator, -1);
  ToolButton17 = add("ToolButton17", S::Button, 9);
  ToolButton2 = add("ToolButton2", S::DropDown, 10);
  ToolButton2->SetDropdownMenu(PopupMenu3);
  ToolButton1 = add("ToolButton1", S::Separator, -1);
  ToolButton3 = add("ToolButton3", S::Check, 11);
  ToolButton3->SetDown(true);
  ToolButton6 = add("ToolButton6", S::Button, 12);
  PopupMenu4->OnPopup = [this] {
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(ToolBar1->Handle(), &p);
    popupButton_ = ToolBar1->ButtonAt(p.x, p.y);
    hidebutton->SetEnabled(popupButton_ != nullptr);
  };

  ToolBar2 = new ui::ToolBar(this, this, "ToolBar2");
  ToolBar2->SetAlign(ui::Align::Top);
  ToolBar2->SetShowCaptions(true);
  ToolBar2->SetFlat(true);
  ToolBar2->SetHeight(30);
  ToolBar2->SetVisible(false);
}

void Tmainform::Panel2Resize() {
  int w = static_cast<int>(std::lround((Panel2->Width() - 10) / 2.0));
  BestSpeed->SetBounds(4, BestSpeed->Top(), w, BestSpeed->Height());
  Default->SetBounds(w + 4, Default->Top(), w, Default->Height());
  BestSpeed->SetCaption(w > 130 ? Recommended1->Caption() : "");
  Default->SetCaption(w > 130 ? SystemDefault1->Caption() : "");
  BestSpeed->SetHint(Recommended1->Caption());
  Default->SetHint(SystemDefault1->Caption());
}

ui::ImageList* Tmainform::ToolImages(int buttonSize) const {
  return buttonSize <= 18 ? ImageList4 : buttonSize <= 26 ? ImageList3 : ImageList5;
}

void Tmainform::UpdateRestartCommands() {
  bool visible = !IsNtFamily(Program().osCode);
  RestartWindows1->SetVisible(visible);
  RestartWindows2->SetVisible(visible);
}

void Tmainform::FormCreate() { MainFormCreate(*this); }

void Tmainform::FormShow() { MainFormShow(*this); }
void Tmainform::FormClose(ui::CloseAction& action) { MainFormClose(*this); }
void Tmainform::FormDestroy() { ui::App().HelpCommand(HELP_QUIT, 0); }
void Tmainform::Timer2Timer() { MainTimer2(*this); }

}  // namespace tweakmanager
