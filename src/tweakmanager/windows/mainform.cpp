/*
 * Builds and wires the tweak manager's main window. The constructor sizes the window from the
 * screen and then calls BuildMenus, then BuildParts (which starts with BuildToolBar), then the
 * command wiring. The plug-in pane is made over the parts that PaneParts hands it, and the
 * application's hint handlers are pointed at it. The form's create, show, close, destroy and timer
 * events pass straight to free functions that take the whole window. The destructor takes back
 * only those hint handlers that still name this window, and it empties the plug-in window while
 * the pane is still alive.
 */
#include "tweakmanager/windows/mainform.h"

#include <cmath>

#include "tweakmanager/program.h"
#include "tweakmanager/windows/main_commands.h"
#include "tweakmanager/windows/undo_commands.h"
#include "tweakmanager/windows/settings_window.h"
#include "tweakmanager/windows/editform.h"
#include "tweakmanager/windows/main_pane_host.h"
#include "tweakmanager/settings.h"
#include "tweakmanager/windows/startup.h"
#include "ui/application.h"

namespace tweakmanager {
namespace {

// The application's hint handlers, which go to one main window's pane.
struct DescribeHint {
  // The window whose pane gets the hint; the destructor compares this pointer with itself to
  // decide whether the installed handler is its own.
  Tmainform* main;
  // Calls Pane() with no check, so this handler is installed only after pane_ has been made.
  void operator()() const { main->Pane().DescribeHint(); }
};
struct FormatHint {
  Tmainform* main;
  void operator()(ui::HintInfo& info) const { main->Pane().FormatHint(info); }
};

}  // namespace

Tmainform::Tmainform(ui::Component* owner, TweakManager& tweakManager)
    : ui::Form(owner, "mainform"), program(tweakManager) {
  SetCaption(kCaption);
  // With key preview on, the form sees key presses before the focused control does.
  SetKeyPreview(true);
  SetPosition(ui::FormPosition::ScreenCenter);
  // The default size until the settings say otherwise, in designed pixels: the layout is scaled to the
  // screen's resolution once made.
  auto designed = [](int pixels) { return MulDiv(pixels, ui::kDesignPixelsPerInch, ui::ScreenPixelsPerInch()); };
  // Only the width and height of this placement are used; the ScreenCenter position set above
  // places the window. The lambda turns screen pixels into designed pixels with MulDiv, which
  // rounds: with a design density of 96 and a screen at 144 pixels per inch, 900 screen pixels
  // become 600 designed pixels, and the scaling brings them back to 900.
  shared::Placement size = shared::CentredDefaultPlacement(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                                           kMainWindowPlacement.screenShare);
  // The origin given here is a placeholder, since the window is positioned by ScreenCenter.
  SetBounds(0, 0, designed(size.width), designed(size.height));
  // Room for the tree, the plug-in window and its buttons.
  SetMinSize(600, 440);
  // Menus come first: BuildParts attaches PopupMenu1 to the tree, PopupMenu4 to ToolBar1 and
  // PopupMenu2 and PopupMenu3 as drop-downs, and PopupMenu4's OnPopup uses hidebutton. All of
  // these are made here.
  BuildMenus();
  BuildParts();
  // Runs after both builders, so every menu item and part pointer of the window is set by then.
  WireMainCommands(*this);
  // The host must exist before the pane, which is given a reference to it. Because pane_ is
  // declared after paneHost_, the pane is also destroyed first.
  paneHost_ = std::make_unique<MainPaneHost>(program);
  // PaneParts copies the part pointers as they are now, so it has to be called after BuildMenus
  // and BuildParts.
  pane_ = std::make_unique<PluginPane>(*paneHost_, PaneParts());
  // The application keeps the hint handlers; the destructor takes back those still this window's.
  ui::App().OnHint = DescribeHint{this};
  ui::App().OnShowHint = FormatHint{this};
  // The undo, settings and editor wiring come after the pane and host exist.
  WireUndoCommands(*this);
  WireSettingsCommands(*this);
  WireEditorCommands(*this);
  // The handlers capture this and forward to the Form* members below.
  OnCreate = [this] { FormCreate(); };
  OnShow = [this] { FormShow(); };
  OnClose = [this](ui::CloseAction& action) { FormClose(action); };
  OnDestroy = [this] { FormDestroy(); };
}

Tmainform::~Tmainform() {
  ui::Application& app = ui::App();
  // target<DescribeHint>() is null when the handler is empty or holds another type. A handler that
  // a later window installed is therefore left alone, and only one that still points here is
  // cleared.
  if (const auto* hint = app.OnHint.target<DescribeHint>(); hint && hint->main == this) app.OnHint = nullptr;
  if (const auto* hint = app.OnShowHint.target<FormatHint>(); hint && hint->main == this) app.OnShowHint = nullptr;
  // The plug-in window's controls call into the pane: they go while it lives.
  pane_->ClearPluginWindow();
}

// A snapshot of the part pointers at the time of the call; the designated initializers have to
// follow the member order of PluginPaneParts.
PluginPaneParts Tmainform::PaneParts() {
  return {.plugin_window = plugin_window,
          .ScrollBox1 = ScrollBox1,
          .plugininfo = plugininfo,
          .Memo1 = Memo1,
          .PluginsTree = PluginsTree,
          .Panel3 = Panel3,
          .Image1 = Image1,
          .ImageMenu = ImageMenu,
          .Change1 = Change1,
          .View2 = View2,
          .Clear1 = Clear1,
          .Restore1 = Restore1,
          .ToolButton11 = ToolButton11,
          .Apply = Apply,
          .Recommended1 = Recommended1,
          .SystemDefault1 = SystemDefault1,
          .ApplyButton = ApplyButton,
          .BestSpeed = BestSpeed,
          .Default = Default,
          .N14 = N14,
          .N15 = N15,
          .N22 = N22,
          .N23 = N23,
          .N25 = N25,
          .N17 = N17,
          .Addtotheme1 = Addtotheme1,
          .Addtotheme2 = Addtotheme2,
          .Editplugin = Editplugin,
          .N19 = N19,
          .N16 = N16,
          .N27 = N27,
          .Savesettingstofile1 = Savesettingstofile1,
          .Savecurrentsystemstate1 = Savecurrentsystemstate1,
          .N26 = N26,
          .N20 = N20,
          .addfavorites = addfavorites,
          .N1 = N1,
          .Savesettingtofile1 = Savesettingtofile1};
}

// Each entry's item field receives the pointer to the item that is made, so the header's MenuItem
// members are set here. The "-" entries are separators and keep no pointer. Items marked visible
// false are made but hidden. autoCheck items toggle their own check mark when clicked. Exit1 is
// the only item whose click handler is given in this list.
void Tmainform::BuildMenus() {
  MainMenu1 = new ui::MainMenu(this, "MainMenu1");
  MainMenu1->Items().Add(
      {{.name = "File1",
        .caption = "File",
        .item = &File1,
        .items =
            {{.name = "Savecurrentsystemstate1",
              .caption = "Save plugins in tree to *.reg",
              .shortCut = "F2",
              .item = &Savecurrentsystemstate1},
             {.name = "Savesettingtofile1",
              .caption = "Save setting to file...",
              .shortCut = "Ctrl+S",
              .item = &Savesettingtofile1},
             {.name = "Connect1", .caption = "Connect with remoute computer...", .visible = false, .item = &Connect1},
             {.name = "N5", .caption = "-"},
             {.name = "Exit1", .caption = "Exit", .item = &Exit1, .onClick = [this] { Close(); }}}},
       {.name = "View1",
        .caption = "View",
        .item = &View1,
        .items =
            {{.name = "Language1", .caption = "Language...", .visible = false, .item = &Language1},
             {.name = "ToolbarMenu",
              .caption = "Toolbar",
              .item = &ToolbarMenu,
              .items = {{.name = "Settings1", .caption = "Customize ToolBar...", .item = &Settings1}}},
             {.name = "Filter1",
              .caption = "Filter",
              .item = &Filter1,
              .items =
                  {{.name = "show_only_support",
                    .caption = "Show only system supported",
                    .autoCheck = true,
                    .item = &show_only_support},
                   {.name = "show_only_favorites",
                    .caption = "Show only Favorites",
                    .autoCheck = true,
                    .item = &show_only_favorites},
                   {.name = "show_only_new", .caption = "Show only new", .autoCheck = true, .item = &show_only_new},
                   {.name = "show_only_danger",
                    .caption = "Hide Danger plugins",
                    .autoCheck = true,
                    .item = &show_only_danger}}},
             {.name = "notpath", .caption = "Load in tree without paths", .autoCheck = true, .item = &notpath},
             {.name = "Skins1", .caption = "Skins", .visible = false, .item = &Skins1},
             {.name = "N6", .caption = "-"},
             {.name = "Prof", .caption = "PROFY mode", .shortCut = "F11", .autoCheck = true, .item = &Prof},
             {.name = "AllUsersmode1", .caption = "All Users mode", .shortCut = "F12", .item = &AllUsersmode1},
             {.name = "N7", .caption = "-"},
             {.name = "ShowToolbar1",
              .caption = "Show Toolbar",
              .shortCut = "Ctrl+B",
              .autoCheck = true,
              .item = &ShowToolbar1},
             {.name = "ShowInfo",
              .caption = "Show description",
              .shortCut = "Ctrl+I",
              .autoCheck = true,
              .item = &ShowInfo},
             {.name = "Showplugininfo1", .caption = "Show plugin info", .autoCheck = true, .item = &Showplugininfo1},
             {.name = "ShowThemesPanel1", .caption = "Show Themes Panel", .autoCheck = true, .item = &ShowThemesPanel1},
             {.name = "Showlogwindow1", .caption = "Show log window", .autoCheck = true, .item = &Showlogwindow1},
             {.name = "Showseachbar1", .caption = "Show seach bar", .autoCheck = true, .item = &Showseachbar1},
             {.name = "N8", .caption = "-"},
             {.name = "CopyInfotoclipboard1",
              .caption = "Copy Info to clipboard...",
              .shortCut = "Ctrl+F2",
              .item = &CopyInfotoclipboard1}}},
       {.name = "Undo1",
        .caption = "Undo",
        .item = &Undo1,
        .items =
            {{.name = "Rec", .caption = "Record mode on/off", .shortCut = "Shift+F9", .autoCheck = true, .item = &Rec},
             {.name = "LogFile1", .caption = "Ebl/Dbl LogFile", .autoCheck = true, .item = &LogFile1},
             {.name = "N11", .caption = "-"},
             {.name = "Cancellastchange1",
              .caption = "Cancel last change",
              .shortCut = "Ctrl+Z",
              .item = &Cancellastchange1},
             {.name = "Cancelchange1", .caption = "Cancel change...", .item = &Cancelchange1},
             {.name = "ClearUndohistory1", .caption = "Clear Undo history", .item = &ClearUndohistory1},
             {.name = "N12", .caption = "-"},
             {.name = "Fisrt1", .caption = "Restore system before first run", .item = &Fisrt1}}},
       {.name = "SearchMenu",
        .caption = "Search",
        .item = &SearchMenu,
        .items = {{.name = "Search", .caption = "Search...", .shortCut = "Ctrl+F", .item = &Search},
                  {.name = "ShowStatistic1", .caption = "Show Statistics", .item = &ShowStatistic1}}},
       {.name = "Action1",
        .caption = "Action",
        .item = &Action1,
        .items =
            {{.name = "Apply", .caption = "Apply", .shortCut = "F5", .item = &Apply},
             {.name = "Refreshall", .caption = "Reread all plugins", .shortCut = "Shift+F6", .item = &Refreshall},
             {.name = "N10", .caption = "Choose theme...", .shortCut = "F3", .item = &N10},
             {.name = "N13", .caption = "-"},
             {.name = "N22", .caption = "Expand current key", .item = &N22},
             {.name = "N23", .caption = "Collapse current key", .item = &N23},
             {.name = "N26", .caption = "Delete from Tree", .shortCut = "Ctrl+F8", .item = &N26},
             {.name = "N27", .caption = "Delete", .shortCut = "Shift+F8", .item = &N27},
             {.name = "N18", .caption = "-"},
             {.name = "newplugin",
              .caption = "Create new plugin",
              .shortCut = "F7",
              .visible = false,
              .item = &newplugin},
             {.name = "Editplugin", .caption = "Edit plugin", .shortCut = "F4", .visible = false, .item = &Editplugin},
             {.name = "N25", .caption = "Edit source", .item = &N25},
             {.name = "Addtotheme2", .caption = "Add/Delete from theme...", .item = &Addtotheme2},
             {.name = "N21", .caption = "-"},
             {.name = "Recommended1", .caption = "Set to Recommended", .shortCut = "Shift+F3", .item = &Recommended1},
             {.name = "SystemDefault1", .caption = "Set to system Default", .item = &SystemDefault1},
             {.name = "SetRecommendedtoall1",
              .caption = "Set Recommended to all",
              .visible = false,
              .item = &SetRecommendedtoall1},
             {.name = "Setalltosystemdefault1",
              .caption = "Set all to system default",
              .visible = false,
              .item = &Setalltosystemdefault1},
             {.name = "N24", .caption = "-"},
             {.name = "Changesystem", .caption = "Change system!!!", .item = &Changesystem}}},
       {.name = "Favorities1",
        .caption = "Favorities",
        .item = &Favorities1,
        .items =
            {{.name = "addfavorites", .caption = "Add to Favorites", .shortCut = "Ctrl+Space", .item = &addfavorites},
             {.name = "Loadallfavoritiesintree1",
              .caption = "Load all favorities in tree",
              .item = &Loadallfavoritiesintree1},
             {.name = "Editfavorities1", .caption = "Edit favorities", .item = &Editfavorities1},
             {.name = "N28", .caption = "-"}}},
       {.name = "Restart1",
        .caption = "Restart",
        .item = &Restart1,
        .items = {{.name = "ReloadExplorer1", .caption = "Reload Explorer", .item = &ReloadExplorer1},
                  {.name = "Logoff1", .caption = "Logoff", .item = &Logoff1},
                  {.name = "RebootComputer2", .caption = "Reboot Computer", .item = &RebootComputer2},
                  {.name = "RestartWindows1", .caption = "Restart Windows", .item = &RestartWindows1},
                  {.name = "ShutdownComputer2", .caption = "Shutdown Computer", .item = &ShutdownComputer2}}},
       {.name = "Tools1", .caption = "Tools", .visible = false, .item = &Tools1},
       {.name = "Options1",
        .caption = "Options",
        .item = &Options1,
        .items = {{.name = "N9", .caption = "Preference", .item = &N9}}},
       {.name = "N2",
        .caption = "?",
        .item = &N2,
        .items = {{.name = "N3", .caption = "Help", .item = &N3},
                  {.name = "Tips1", .caption = "Tips", .item = &Tips1},
                  {.name = "N4", .caption = "-"},
                  {.name = "About1", .caption = "About", .item = &About1}}}});
  // These six items start checked, and every other autoCheck item starts unchecked. recbutton and
  // ToolButton3 start down in BuildToolBar to match Rec and ShowInfo.
  ShowToolbar1->SetChecked(true);
  ShowInfo->SetChecked(true);
  Showplugininfo1->SetChecked(true);
  Showseachbar1->SetChecked(true);
  Rec->SetChecked(true);
  LogFile1->SetChecked(true);
  SetMenu(MainMenu1);

  // The tree's context menu, attached to PluginsTree in BuildParts. Its Ctrl+F8, Shift+F8,
  // Ctrl+Space and Ctrl+S keys repeat ones in the main menu.
  PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  PopupMenu1->Items().Add({{.name = "N14", .caption = "Expand", .item = &N14},
                           {.name = "N15", .caption = "Colapce", .item = &N15},
                           {.name = "N29", .caption = "-"},
                           {.name = "Newplugin1", .caption = "New plugin", .visible = false, .item = &Newplugin1},
                           {.name = "N16", .caption = "Edit", .visible = false, .item = &N16},
                           {.name = "N17", .caption = "Edit source", .item = &N17},
                           {.name = "N20", .caption = "Delete", .shortCut = "Ctrl+F8", .item = &N20},
                           {.name = "N19", .caption = "Delete source", .shortCut = "Shift+F8", .item = &N19},
                           {.name = "Addtotheme1", .caption = "Add/Delete from theme...", .item = &Addtotheme1},
                           {.name = "N30", .caption = "-"},
                           {.name = "N1", .caption = "Add favorites", .shortCut = "Ctrl+Space", .item = &N1},
                           {.name = "Savesettingstofile1",
                            .caption = "Save settings to file...",
                            .shortCut = "Ctrl+S",
                            .item = &Savesettingstofile1}});

  // Made empty here; it is the drop-down of ToolButton14.
  PopupMenu2 = new ui::PopupMenu(this, "PopupMenu2");

  PopupMenu3 = new ui::PopupMenu(this, "PopupMenu3");
  // The same five restart commands as the Restart menu, as the drop-down of ToolButton2.
  // UpdateRestartCommands shows or hides RestartWindows2 together with RestartWindows1.
  PopupMenu3->Items().Add({{.name = "ReloadExplorer2", .caption = "Reload Explorer", .item = &ReloadExplorer2},
                           {.name = "Logoff2", .caption = "Logoff", .item = &Logoff2},
                           {.name = "RebootComputer1", .caption = "Reboot Computer", .item = &RebootComputer1},
                           {.name = "RestartWindows2", .caption = "Restart Windows", .item = &RestartWindows2},
                           {.name = "ShutdownComputer1", .caption = "Shutdown Computer", .item = &ShutdownComputer1}});

  PopupMenu4 = new ui::PopupMenu(this, "PopupMenu4");
  PopupMenu4->Items().Add({{.name = "hidebutton", .caption = "Hide Button", .item = &hidebutton},
                           {.name = "ChangeToolBar", .caption = "Customize ToolBar...", .item = &ChangeToolBar}});

  // The menu for Image1's picture; it reaches the pane through PaneParts, together with its four
  // items.
  ImageMenu = new ui::PopupMenu(this, "ImageMenu");
  ImageMenu->Items().Add({{.name = "Change1", .caption = "Change", .item = &Change1},
                          {.name = "View2", .caption = "View", .item = &View2},
                          {.name = "Clear1", .caption = "Clear", .item = &Clear1},
                          {.name = "Restore1", .caption = "Restore", .item = &Restore1}});
}

// Makes the controls in order. Each splitter is made right after the control it resizes, and
// controls aligned to the same side are added in the order shown.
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
  // Images 6 and 7 of kTreeIcons (TREE_DANGER, TREE_NEW) are registered as overlays 1 and 2, the
  // values of kDangerOverlay and kNewOverlay.
  ImageList1->SetOverlay(6, kDangerOverlay);
  ImageList1->SetOverlay(7, kNewOverlay);
  ImageList2 = new ui::ImageList(this, "ImageList2");
  // The blank image at index 0 pushes kKindIcons to indices 1 to 4: registry 1, wizard 2, ini 3,
  // dll 4. A node of kind 0 therefore shows nothing.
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

  // A Panel despite its name: plugininfo fills it, and Memo1 sits on its right side behind
  // Splitter2.
  ScrollBox1 = new ui::Panel(this, this, "ScrollBox1");
  ScrollBox1->SetAlign(ui::Align::Bottom);
  ScrollBox1->SetHeight(kInfoPanelHeight);  // as the settings place it by default: placed once
  ScrollBox1->SetBevelOuter(ui::Bevel::None);
  plugininfo = new ui::Memo(this, ScrollBox1, "plugininfo", ui::ScrollBars::VerticalWhenNeeded);
  plugininfo->SetAlign(ui::Align::Client);
  plugininfo->SetReadOnly(true);
  plugininfo->SetColor(ui::clInfoBk);
  Splitter2 = new ui::Splitter(this, ScrollBox1, "Splitter2");
  Splitter2->SetAlign(ui::Align::Right);
  Memo1 = new ui::Memo(this, ScrollBox1, "Memo1", ui::ScrollBars::VerticalWhenNeeded);
  Memo1->SetAlign(ui::Align::Right);
  Memo1->SetWidth(280);
  Memo1->SetReadOnly(true);

  Splitter3 = new ui::Splitter(this, this, "Splitter3");
  Splitter3->SetAlign(ui::Align::Bottom);

  // Client-aligned, so it takes whatever space the top, left and bottom parts leave. The pane
  // fills it with the plug-in's controls.
  plugin_window = new ui::ScrollBox(this, this, "plugin_window");
  plugin_window->SetAlign(ui::Align::Client);
  plugin_window->SetColor(ui::clWindow);

  // Hidden from the start; it holds Image1, and both are handed to the pane.
  Panel3 = new ui::Panel(this, this, "Panel3");
  Panel3->SetVisible(false);
  Image1 = new ui::Image(this, Panel3, "Image1");
  Image1->SetAlign(ui::Align::Client);

  // Tab goes as the eye does: tree, plug-in controls, their buttons, the panes below, search bar.
  ui::PutFirstInTabOrder({PluginsTree, plugin_window, Panel2, ScrollBox1, Panel4});

  // Calls MainTimer2 every 3000 ms. It is enabled from construction, so it may fire before the
  // form is shown.
  Timer2 = new ui::Timer(this, "Timer2");
  Timer2->SetInterval(3000);
  Timer2->OnTimer = [this] { Timer2Timer(); };
  Timer2->SetEnabled(true);
}

// Makes the tool buttons and the hidden themes bar. ToolBar1 starts with the medium pictures.
void Tmainform::BuildToolBar() {
  // The buttons' pictures in the three sizes of the tool bar (small, medium, large), each loaded when
  // first used.
  ImageList4 = new ui::ImageList(this, "ImageList4", 16, 16);
  // All three lists start empty. ToolImages fills a list with kToolIcons the first time that list
  // is asked for.
  ImageList3 = new ui::ImageList(this, "ImageList3", 24, 24);
  ImageList5 = new ui::ImageList(this, "ImageList5", 32, 32);
  ToolBar1 = new ui::ToolBar(this, this, "ToolBar1");
  ToolBar1->SetAlign(ui::Align::Top);
  ToolBar1->SetFlat(true);
  // kMediumToolButton is 26, so this selects ImageList3 and loads its 13 pictures now.
  ToolBar1->SetImages(ToolImages(kMediumToolButton));
  ToolBar1->SetButtonSize(39, 38);
  ToolBar1->SetHeight(42);
  ToolBar1->SetPopupMenu(PopupMenu4);
  using S = ui::ToolButtonStyle;
  // The last argument is the picture's index in kToolIcons, and separators pass -1 for no picture.
  // The thirteen buttons use 0 to 12 in order: 0 TOOL_UNDO for this undo drop-down, 1 TOOL_RECORD
  // for recbutton, 10 TOOL_RESTART for ToolButton2 and 12 TOOL_ABOUT for ToolButton6.
  ToolButton14 = new ui::ToolButton(this, ToolBar1, "ToolButton14", S::DropDown, 0);
  ToolButton14->SetDropdownMenu(PopupMenu2);
  recbutton = new ui::ToolButton(this, ToolBar1, "recbutton", S::Check, 1);
  // Starts down, like the Rec item checked in BuildMenus.
  recbutton->SetDown(true);
  ToolButton16 = new ui::ToolButton(this, ToolBar1, "ToolButton16", S::Check, 2);
  ToolButton4 = new ui::ToolButton(this, ToolBar1, "ToolButton4", S::Separator, -1);
  ToolButton11 = new ui::ToolButton(this, ToolBar1, "ToolButton11", S::Button, 3);
  ToolButton7 = new ui::ToolButton(this, ToolBar1, "ToolButton7", S::Check, 4);
  ToolButton10 = new ui::ToolButton(this, ToolBar1, "ToolButton10", S::Check, 5);
  ToolButton8 = new ui::ToolButton(this, ToolBar1, "ToolButton8", S::Check, 6);
  ToolButton9 = new ui::ToolButton(this, ToolBar1, "ToolButton9", S::Check, 7);
  ToolButton12 = new ui::ToolButton(this, ToolBar1, "ToolButton12", S::Check, 8);
  ToolButton5 = new ui::ToolButton(this, ToolBar1, "ToolButton5", S::Separator, -1);
  ToolButton17 = new ui::ToolButton(this, ToolBar1, "ToolButton17", S::Button, 9);
  ToolButton2 = new ui::ToolButton(this, ToolBar1, "ToolButton2", S::DropDown, 10);
  ToolButton2->SetDropdownMenu(PopupMenu3);
  ToolButton1 = new ui::ToolButton(this, ToolBar1, "ToolButton1", S::Separator, -1);
  ToolButton3 = new ui::ToolButton(this, ToolBar1, "ToolButton3", S::Check, 11);
  // Starts down, like the ShowInfo item (picture 11 is TOOL_DESCRIPTION).
  ToolButton3->SetDown(true);
  ToolButton6 = new ui::ToolButton(this, ToolBar1, "ToolButton6", S::Button, 12);
  // The cursor's screen position is turned into ToolBar1 client coordinates to find the button
  // under it. PopupButton() then returns that button. When the menu opens over an empty part of
  // the bar the button is nullptr, and Hide Button is disabled.
  PopupMenu4->OnPopup = [this] {
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(ToolBar1->Handle(), &p);
    popupButton_ = ToolBar1->ButtonAt(p.x, p.y);
    hidebutton->SetEnabled(popupButton_ != nullptr);
  };

  // The themes bar shows captions and starts hidden.
  ToolBar2 = new ui::ToolBar(this, this, "ToolBar2");
  ToolBar2->SetAlign(ui::Align::Top);
  ToolBar2->SetShowCaptions(true);
  ToolBar2->SetFlat(true);
  ToolBar2->SetHeight(30);
  ToolBar2->SetVisible(false);
}

// Splits the panel's width, less 10, between the two buttons, rounding half away from zero. A
// width of 271 gives 131 each, so the captions show. A width of 270 gives 130, so the captions are
// emptied and only the hints carry the text. Default starts at w + 4, right where BestSpeed ends.
// The hints always hold the menu captions, so the text stays available when a button is too
// narrow.
void Tmainform::Panel2Resize() {
  int w = static_cast<int>(std::lround((Panel2->Width() - 10) / 2.0));
  BestSpeed->SetBounds(4, BestSpeed->Top(), w, BestSpeed->Height());
  Default->SetBounds(w + 4, Default->Top(), w, Default->Height());
  BestSpeed->SetCaption(w > 130 ? Recommended1->Caption() : "");
  Default->SetCaption(w > 130 ? SystemDefault1->Caption() : "");
  BestSpeed->SetHint(Recommended1->Caption());
  Default->SetHint(SystemDefault1->Caption());
}

// Chooses a list by button size: up to 18 the small list, up to 26 the medium one, and anything
// larger the 32-pixel list, so 34 gets ImageList5. A list that is still empty is loaded before it
// is returned.
ui::ImageList* Tmainform::ToolImages(int buttonSize) {
  ui::ImageList* list = buttonSize <= kSmallToolButton    ? ImageList4
                        : buttonSize <= kMediumToolButton ? ImageList3
                                                          : ImageList5;
  if (list->Count() == 0) list->AddIconResources(kToolIcons);
  return list;
}

void Tmainform::UpdateRestartCommands() {
  // The command is shown only when osCode is not of the NT family. The same flag goes to the
  // Restart menu and to PopupMenu3.
  bool visible = !IsNtFamily(program.osCode);
  RestartWindows1->SetVisible(visible);
  RestartWindows2->SetVisible(visible);
}

PluginFile* ShownPlugin(TweakManager& program) {
  // IfCreated does not make the window, so a program without a main window gets null here.
  Tmainform* main = program.forms.mainform.IfCreated();
  return main ? main->Pane().CurrentPlugin() : nullptr;
}

// The event handlers do nothing themselves except pass the window to the start-up and close
// functions.
void Tmainform::FormCreate() { MainFormCreate(*this); }

void Tmainform::FormShow() { MainFormShow(*this); }
void Tmainform::FormClose(ui::CloseAction& action) { MainFormClose(*this); }
// HELP_QUIT tells the help system to close any help window the application opened.
void Tmainform::FormDestroy() { ui::App().HelpCommand(HELP_QUIT, 0); }
void Tmainform::Timer2Timer() { MainTimer2(*this); }

}  // namespace tweakmanager
