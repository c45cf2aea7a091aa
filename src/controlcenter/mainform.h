// The control center's main window: the logo panel, the "Main menu" buttons of the four groups, the
// group boxes with the programs' buttons and the system tools, the main menu, the tray icon and its menu.
#pragma once

#include <array>
#include <string>

#include "ui/action.h"
#include "ui/button.h"
#include "ui/combobox.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "ui/groupbox.h"
#include "ui/image.h"
#include "ui/imagelist.h"
#include "ui/label.h"
#include "ui/listview.h"
#include "ui/menu.h"
#include "ui/panel.h"
#include "ui/skin.h"
#include "ui/trayicon.h"

namespace controlcenter {

class ControlCenter;
struct ControlCenterSettings;

// The built-in pictures of the system tools list, in image-index order (0 to 15).
inline constexpr const char* kToolIcons[] = {"TOOL_CONTROL", "TOOL_SERVICES", "TOOL_COMPMGMT", "TOOL_DEFRAG",
                                             "TOOL_SHARES",  "TOOL_POLICY",   "TOOL_CERTS",    "TOOL_DEVICES",
                                             "TOOL_RSOP",    "TOOL_USERS",    "TOOL_DISKS",    "TOOL_SECURITY",
                                             "TOOL_EVENTS",  "TOOL_CHKDSK",   "TOOL_MSCONFIG", "TOOL_NETWORK"};

// The pages opened by the logo pictures and the skins menu.
inline constexpr const char* kSuiteHomePage = "https://zarnik-utilities.example/";
inline constexpr const char* kMakersHomePage = "https://zarnik.example/";
inline constexpr const char* kSkinDownloadPage = "https://zarnik-utilities.example/skins/";

class TForm1 : public ui::Form {
 public:
  explicit TForm1(ui::Component* owner);
  ~TForm1() override;

  static constexpr const char* kDesignCaption = "Zarnik Utilities - Control Center";
  // The smallest window, in designed pixels.
  static constexpr int kMinimumWidth = 640, kMinimumHeight = 420;

  // The groups and the five programs.
  ui::Action *Action1, *Action2, *Action3, *Action9;
  ui::Action *Action4, *Action5, *Action6, *Action7, *Action8;

  ui::MainMenu* bsSkinMainMenu1;
  ui::MenuItem *File1, *exit1;
  ui::MenuItem *View1, *UseSkins1, *Loadskin1, *Downloadskins1, *Show1;
  ui::MenuItem *Utils1, *UtilsGroup1, *UtilsGroup2, *UtilsGroup3, *Systemtools1;
  ui::MenuItem *Options1, *Settins1;
  ui::MenuItem *N1, *Help1, *About1;
  // Items of the five programs: in the Utils submenus, then in the tray menu.
  std::array<ui::MenuItem*, 5> utilsItems{}, trayItems{};

  ui::PopupMenu* bsSkinPopupMenu1;
  ui::MenuItem *About2, *TrayGroup1, *TrayGroup2, *TrayGroup3, *Systemtools2, *Restore1, *Exit2;
  ui::TrayIcon* bsTrayIcon1;

  ui::Panel* bsSkinPanel1;
  ui::Image *Image1, *Image2, *Image10, *Image8;
  ui::Label* bsSkinStdLabel6;
  ui::ComboBox* bsSkinComboBox1;
  ui::ImageList* FlagImages;  // the flags of both language lists, entry by entry

  ui::GroupBox* bsSkinGroupBox2;
  ui::Button *bsSkinButton1, *bsSkinButton2, *bsSkinButton3, *bsSkinButton9;

  ui::GroupBox* bsSkinGroupBox1;
  ui::Image *Image3, *Image4;
  ui::Button *bsSkinButton4, *bsSkinButton5;
  ui::Label *bsSkinStdLabel1, *bsSkinStdLabel2;
  // The groups hidden at start and their parts: none until the group is first shown.
  ui::GroupBox *bsSkinGroupBox3 = nullptr, *bsSkinGroupBox4 = nullptr, *bsSkinGroupBox5 = nullptr;
  ui::Image *Image6 = nullptr, *Image7 = nullptr, *Image5 = nullptr;
  ui::Button *bsSkinButton6 = nullptr, *bsSkinButton7 = nullptr, *bsSkinButton8 = nullptr;
  ui::Label *bsSkinStdLabel3 = nullptr, *bsSkinStdLabel4 = nullptr, *bsSkinStdLabel5 = nullptr;
  ui::ListView* bsSkinListView3 = nullptr;
  ui::ImageList* SysUtilsImages = nullptr;       // 32 x 32
  ui::ImageList* SmallSysUtilsImages = nullptr;  // 16 x 16

  ui::SkinData* bsSkinData1;
  ui::FileDialogOptions OpenDialog1;

  // The View menu's options from the settings (their handlers run); the handlers keep them there.
  void ShowSettings(const ControlCenterSettings& settings);

  // Handlers.
  void FormCreate();
  void FormClose(ui::CloseAction& action);
  void ShowGroup(ui::GroupBox* group);
  // The groups hidden at start, made when first asked for.
  ui::GroupBox* TweakGroup();
  ui::GroupBox* ProtectGroup();
  ui::GroupBox* ToolsGroup();
  void Show1Click();
  void Restore1Click();
  void Help1Click();
  void About1Click();
  void OpenPage(const char* page);

  // Whether the window is on the screen (not hidden into the tray, not minimised).
  bool ShowingOnScreen() const;
  // Hidden into the tray: no window, no task-bar button, only the icon.
  void MinimizeToTray();
  // Back from the tray: shown, out of the minimised state, in front.
  void RestoreFromTray();

 private:
  ControlCenter& program_;
  void BuildMenus();
  void BuildParts();
  // A group made after the window was laid out, and its docking once its parts are in it.
  ui::GroupBox* MakeLaterGroup(const char* name, const char* caption);
  void DockLaterGroup(ui::GroupBox& group);
  // Where the groups stood, in designed pixels, when the window was built.
  ui::Bounds groupBounds_;
};

}  // namespace controlcenter
