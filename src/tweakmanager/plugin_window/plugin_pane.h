// The plug-in pane of the main window: the plug-in chosen in the tree read into controls of its kind
// (registry, ini, dll, wizard), the commands and panels a selection change updates, Apply with its undo
// record, the presets, the picture objects' menu, the hover picture and the hints. The pane is made by the
// main window with the parts it lends and a host for what it needs of the program.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sys/handles.h"
#include "sys/ini.h"
#include "tweakmanager/model/plugin_format.h"
#include "tweakmanager/model/plugin_tree.h"
#include "tweakmanager/model/registry_object.h"
#include "tweakmanager/plugin_window/pane_host.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/memo.h"
#include "ui/menu.h"
#include "ui/panel.h"
#include "ui/scrollbox.h"
#include "ui/toolbar.h"
#include "ui/treeview.h"

namespace tweakmanager {

struct IniContext;
struct PluginLayout;

// The parts of the main window the pane uses: where it shows, the panels it fills, the hover picture over
// the tree, the picture objects' menu, and the commands it wires or enables by what is shown.
struct PluginPaneParts {
  ui::ScrollBox* plugin_window = nullptr;
  ui::Panel* ScrollBox1 = nullptr;  // the description panel, holding plugininfo and Memo1
  ui::Memo* plugininfo = nullptr;   // the description
  ui::Memo* Memo1 = nullptr;        // the plug-in's information
  ui::TreeView* PluginsTree = nullptr;
  ui::Panel* Panel3 = nullptr;  // the hover picture over the tree
  ui::Image* Image1 = nullptr;
  ui::PopupMenu* ImageMenu = nullptr;
  ui::MenuItem *Change1 = nullptr, *View2 = nullptr, *Clear1 = nullptr, *Restore1 = nullptr;
  ui::ToolButton* ToolButton11 = nullptr;  // the theme chooser's, whose hint tells the current theme
  // Apply and the presets, in the Action menu and below the window.
  ui::MenuItem *Apply = nullptr, *Recommended1 = nullptr, *SystemDefault1 = nullptr;
  ui::Button *ApplyButton = nullptr, *BestSpeed = nullptr, *Default = nullptr;
  // Tree navigation: expand and collapse in both menus.
  ui::MenuItem *N14 = nullptr, *N15 = nullptr, *N22 = nullptr, *N23 = nullptr;
  // Editing: the sources, the themes, the editor, deleting, saving the settings.
  ui::MenuItem *N25 = nullptr, *N17 = nullptr, *Addtotheme1 = nullptr, *Addtotheme2 = nullptr, *Editplugin = nullptr,
               *N19 = nullptr, *N16 = nullptr, *N27 = nullptr, *Savesettingstofile1 = nullptr;
  // Tree scope: saving the tree, deleting from it.
  ui::MenuItem *Savecurrentsystemstate1 = nullptr, *N26 = nullptr, *N20 = nullptr;
  // The favourite switch of both menus, and the main menu's twin of Savesettingstofile1.
  ui::MenuItem *addfavorites = nullptr, *N1 = nullptr, *Savesettingtofile1 = nullptr;
};

// The picture file of a picture object, and its backup in the undo folder.
struct PictureFiles {
  std::string file;
  std::string backup;
};

class PluginPane {
 public:
  PluginPane(PaneHost& host, const PluginPaneParts& parts);
  PluginPane(const PluginPane&) = delete;
  PluginPane& operator=(const PluginPane&) = delete;

  ui::ScrollBox& Window() const { return *parts_.plugin_window; }

  // The plug-in being shown (`CurrentPlugin`); null when none is. Its value controls are named by
  // ObjectNames, in the order they were made.
  PluginFile* CurrentPlugin() const { return current_ ? current_->file.get() : nullptr; }
  const std::vector<std::string>& ObjectNames() const { return objectNames_; }
  // Nothing shown may be applied any more.
  void DropCurrentPlugin();

  // The tree's selection-change handler: the node's plug-in read into the window by its kind (after the
  // confirmations of unsupported and dangerous plug-ins), the commands enabled for it; null: none.
  void PluginsTreeChange(const TreeNode* node);
  // Apply: records the plug-in's current state when record mode is on, then writes the controls back.
  void ApplyClick();
  void ApplyRegistryPlugin();                    // the controls to the registry
  void ApplyIniPlugin();                         // the controls to the plug-in's INI file
  void SetPresetValues(std::string_view which);  // kPresetRecommended or kPresetDefault
  void ClearPluginWindow();

  // The plug-in at a path read into the window; a missing file leaves it empty (an ini plug-in tells it
  // with message 28). A dll plug-in's objects are buttons at tops 8, 56, 104, ...; a wizard is only opened.
  void ReadRegistryPlugin(const std::string& path);
  void ReadIniPlugin(const std::string& path);
  void ReadDllPlugin(const std::string& path);
  void ReadWizardPlugin(const std::string& path);

  // A dll button: the library's StartPlagin called, telling the user when the library cannot be loaded or
  // lacks the entry.
  void RunDllButton(const std::string& library);
  // A program button (the command is the button's hint): a button object of a registry or ini plug-in
  // starts the command line; a dll plug-in's program is opened with the LanguageName and, when the plug-in
  // writes undo and record mode is on, the quoted path of a new undo file.
  void RunPluginButton(const std::string& command);
  // A dialog button of an edit: the folder, file, picture or icon chosen goes into the edit its hint names.
  void DialogButtonClick(ui::Button& button, const std::string& kind);

  // The picture objects' menu: Change, a chosen bitmap replaces the file once it is backed up; Clear, the
  // file is deleted once it is backed up; Restore, the backup is copied back; View, the picture in the
  // viewer. The ...Click handlers act on the object the menu was opened on.
  void Change1Click();
  void View2Click();
  void Clear1Click();
  void Restore1Click();
  void ChangePicture(ui::Image& picture);
  void ViewPicture(ui::Image& picture);
  void ClearPicture(ui::Image& picture);
  void RestorePicture(ui::Image& picture);

  // Enables the commands of a group: 'A' apply and presets, 'B' tree navigation, 'C' editing, 'D' tree
  // scope.
  void EnableCommandGroup(char group, bool enabled);

  // The picture of the object's Image key over the tree while the mouse is over its control.
  void ShowHoverPicture(const std::string& name);
  void HideHoverPicture();

  // The application's hint (the description panel) and the pop-up hint of a control: the plug-in's facts
  // over the window, the parts of a hint split at "#" elsewhere, the current theme on the theme button.
  void DescribeHint();
  void FormatHint(ui::HintInfo& info);

 private:
  struct LoadedPlugin {
    sys::IniReader ini;
    std::unique_ptr<PluginFile> file;
  };

  const std::string& Message(int n) const { return host_.Language().Message(n); }
  // Opens the plug-in as the current one (a file that cannot be read shows as an empty plug-in).
  const PluginFile& OpenAsCurrent(const std::string& path);
  RegistryContext MakeContext(const PluginFile& plugin);
  // The window's hint: the plug-in's information and restrictions.
  void SetWindowHint(const PluginFile& plugin);
  void MakeObjectControl(PluginLayout& layout, const RegistryContext& context, const std::string& name);
  void MakeIniControl(PluginLayout& layout, IniContext& context, const std::string& name);
  // The log of the kind switched on; empty when it is off.
  std::function<void(const std::string&)> Log(bool on);
  void TrackHover(ui::Control& control);
  void SetCommandEnabled(ui::Component* command, bool enabled);
  void ClearPanels();
  void FillInformation(const TreeNode* node);
  bool IsDangerous(const std::string& path) const;
  bool Confirm(const TreeNode& node, int message);
  void Declined();
  std::string PluginName() const;
  ui::Image* PopupPicture() const;
  std::optional<PictureFiles> Files(const ui::Image& picture) const;
  [[nodiscard]] bool BackUp(const PictureFiles& files);

  PaneHost& host_;
  PluginPaneParts parts_;
  std::unique_ptr<LoadedPlugin> current_;
  std::vector<std::string> objectNames_;
};

}  // namespace tweakmanager
