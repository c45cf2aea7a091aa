// The tweak manager's main window: the plug-in tree, the tool bars, the plug-in window with its
// buttons, the description panels, the search bar, and the menus with their shortcut keys.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "tweakmanager/plugin_window/plugin_pane.h"

#include "ui/button.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/imagelist.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/menu.h"
#include "ui/panel.h"
#include "ui/scrollbox.h"
#include "ui/splitter.h"
#include "ui/timer.h"
#include "ui/toolbar.h"
#include "ui/treeview.h"

namespace tweakmanager {

class TweakManager;

class MainPaneHost;

// The program's icon resources behind the image lists, in the lists' order: the tool buttons', the
// tree's pictures (folder, open folder, plug-in twice, unsupported plug-in twice, then the danger and
// new overlays) and the plug-in kinds' state pictures from 1 on (registry, wizard, ini, dll).
inline constexpr const char* kToolIcons[] = {
    "TOOL_UNDO",   "TOOL_RECORD",  "TOOL_ALLUSERS", "TOOL_THEMES",  "TOOL_FAVORITES",   "TOOL_SUPPORTED", "TOOL_NEW",
    "TOOL_DANGER", "TOOL_NOPATHS", "TOOL_SEARCH",   "TOOL_RESTART", "TOOL_DESCRIPTION", "TOOL_ABOUT"};
inline constexpr const char* kTreeIcons[] = {"TREE_FOLDER",
                                             "TREE_FOLDER_OPEN",
                                             "TREE_PLUGIN",
                                             "TREE_PLUGIN",
                                             "TREE_PLUGIN_UNSUPPORTED",
                                             "TREE_PLUGIN_UNSUPPORTED",
                                             "TREE_DANGER",
                                             "TREE_NEW"};
inline constexpr const char* kKindIcons[] = {"KIND_REGISTRY", "KIND_WIZARD", "KIND_INI", "KIND_DLL"};

class Tmainform : public ui::Form {
 public:
  Tmainform(ui::Component* owner, TweakManager& program);

  TweakManager& program;
  ~Tmainform() override;

  // Window parts.
  ui::TreeView* PluginsTree;
  std::unordered_map<const TreeNode*, ui::TreeItem> treeItems;  // the item of each node of the tree model
  ui::ImageList* ImageList1;                                    // tree pictures
  ui::ImageList* ImageList2;                                    // tree state pictures: the plug-in kind
  ui::ImageList* ImageList3;                                    // tool buttons, medium
  ui::ImageList* ImageList4;                                    // tool buttons, small
  ui::ImageList* ImageList5;                                    // tool buttons, large
  ui::ToolBar* ToolBar1;
  ui::ToolButton *ToolButton14, *recbutton, *ToolButton16, *ToolButton4, *ToolButton11, *ToolButton7, *ToolButton10,
      *ToolButton8, *ToolButton9, *ToolButton12, *ToolButton5, *ToolButton17, *ToolButton2, *ToolButton1, *ToolButton3,
      *ToolButton6;
  ui::ToolBar* ToolBar2;  // the themes bar
  ui::Panel* Panel4;
  ui::Edit* Edit1;
  ui::Button* SpeedButton1;
  ui::ScrollBox* plugin_window;
  ui::Panel* Panel2;
  ui::Button* ApplyButton;
  ui::Button* BestSpeed;
  ui::Button* Default;
  ui::Splitter* Splitter1;
  ui::Splitter* Splitter3;
  ui::Panel* ScrollBox1;
  ui::Memo* plugininfo;
  ui::Splitter* Splitter2;
  ui::Memo* Memo1;
  ui::Panel* Panel3;
  ui::Image* Image1;
  ui::Timer* Timer2;

  // Main menu.
  ui::MainMenu* MainMenu1;
  ui::MenuItem *File1, *Savecurrentsystemstate1, *Savesettingtofile1, *Connect1, *Exit1;
  ui::MenuItem *View1, *Language1, *ToolbarMenu, *Settings1, *Filter1, *show_only_support, *show_only_favorites,
      *show_only_new, *show_only_danger, *notpath, *Skins1, *Prof, *AllUsersmode1, *ShowToolbar1, *ShowInfo,
      *Showplugininfo1, *ShowThemesPanel1, *Showlogwindow1, *Showseachbar1, *CopyInfotoclipboard1;
  ui::MenuItem *Undo1, *Rec, *LogFile1, *Cancellastchange1, *Cancelchange1, *ClearUndohistory1, *Fisrt1;
  ui::MenuItem *SearchMenu, *Search, *ShowStatistic1;
  ui::MenuItem *Action1, *Apply, *Refreshall, *N10, *N22, *N23, *N26, *N27, *newplugin, *Editplugin, *N25, *Addtotheme2,
      *Recommended1, *SystemDefault1, *SetRecommendedtoall1, *Setalltosystemdefault1, *Changesystem;
  ui::MenuItem *Favorities1, *addfavorites, *Loadallfavoritiesintree1, *Editfavorities1;
  ui::MenuItem *Restart1, *ReloadExplorer1, *Logoff1, *RebootComputer2, *RestartWindows1, *ShutdownComputer2;
  ui::MenuItem* Tools1;
  ui::MenuItem *Options1, *N9;
  ui::MenuItem *N2, *N3, *Tips1, *About1;

  // Tree pop-up menu.
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem *N14, *N15, *Newplugin1, *N16, *N17, *N20, *N19, *Addtotheme1, *N1, *Savesettingstofile1;
  // Undo history (drop-down of ToolButton14), restart actions, tool bar menu, picture objects.
  ui::PopupMenu* PopupMenu2;
  ui::PopupMenu* PopupMenu3;
  ui::MenuItem *ReloadExplorer2, *Logoff2, *RebootComputer1, *RestartWindows2, *ShutdownComputer1;
  ui::PopupMenu* PopupMenu4;
  ui::MenuItem *hidebutton, *ChangeToolBar;
  ui::PopupMenu* ImageMenu;
  ui::MenuItem *Change1, *View2, *Clear1, *Restore1;

  // The plug-in pane over plugin_window.
  PluginPane& Pane() { return *pane_; }
  // The parts of the window the pane uses.
  PluginPaneParts PaneParts();

  // Handlers of the start-up and close.
  void FormCreate();
  void FormShow();
  void FormClose(ui::CloseAction& action);
  void FormDestroy();
  void Timer2Timer();

  // The tool buttons' pictures for a designed button size (18 small, 26 medium, 34 large), loaded on
  // their first use.
  static constexpr int kSmallToolButton = 18, kMediumToolButton = 26;
  ui::ImageList* ToolImages(int buttonSize);
  // Overlays of ImageList1 on plug-in nodes.
  static constexpr int kDangerOverlay = 1, kNewOverlay = 2;
  // Shows or hides the two "Restart Windows" commands for the current OsCode.
  void UpdateRestartCommands();
  // The tool button PopupMenu4 was opened on; nullptr elsewhere.
  ui::ToolButton* PopupButton() const { return popupButton_; }
  void Panel2Resize();

 private:
  void BuildMenus();
  void BuildParts();
  void BuildToolBar();
  ui::ToolButton* popupButton_ = nullptr;
  std::unique_ptr<MainPaneHost> paneHost_;
  std::unique_ptr<PluginPane> pane_;
  static constexpr const char* kCaption = "Tweak Manager";
};

// The plug-in the main window's pane shows; null when none is (or no main window exists).
PluginFile* ShownPlugin(TweakManager& program);

}  // namespace tweakmanager
