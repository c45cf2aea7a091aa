// The tweak manager as one object: its folders, files, settings, windows, language, plug-in tree, the
// plug-in shown, the undo history and the log. The program body makes one and installs it for its run;
// a test makes a fresh one, so nothing of one run reaches the next.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "shared/installed_program.h"
#include "shared/log_file.h"
#include "shared/program_base.h"
#include "sys/ini.h"
#include "sys/registry.h"
#include "tweakmanager/windows/forms.h"
#include "tweakmanager/model/plugin_format.h"
#include "tweakmanager/model/plugin_paths.h"
#include "tweakmanager/model/plugin_tree.h"
#include "tweakmanager/settings.h"
#include "tweakmanager/undo/undo_history.h"
#include "tweakmanager/model/work_folders.h"
#include "ui/treeview.h"

namespace tweakmanager {

class TSplash;

inline constexpr const char* kApplicationTitle = "Tweak Manager";

// The operating-system codes that plug-ins and tool lists know, in the OS dialog's row order.
inline constexpr const char* kOsCodes[] = {"95", "98", "ME", "NT", "2000", "XP", "2003"};
bool IsKnownOsCode(const std::string& code);
// Row of the code in the OS dialog's radio group; -1 for an unknown code.
int OsCodeRow(const std::string& code);
bool IsNtFamily(const std::string& code);

// The tree model and the view's item of each of its nodes.
struct TreeState {
  PluginTree model;
  std::unordered_map<const TreeNode*, ui::TreeItem> items;
  bool loading = false;  // the tree is being filled
};

// The plug-in being shown, over its parsed file.
struct LoadedPlugin {
  sys::IniReader ini;
  std::unique_ptr<PluginFile> file;
};

// One caption (or "-") and command per entry of the tools file, as the settings page's grid shows them.
using ToolGridRows = std::vector<std::pair<std::string, std::string>>;

class TweakManager : public shared::ProgramBase {
 public:
  static constexpr const char* kProgramName = "tweak manager";

  TweakManager();
  ~TweakManager() override;

  // The folders beside the program; the first of them is the ProgramFolder.
  const WorkFolders& Folders() const { return folders_; }
  void SetFolders(WorkFolders folders);

  DWORD startTick = 0;
  std::string osCode;
  std::unique_ptr<sys::IniFile> settingsFile;  // telquara.ini
  std::unique_ptr<sys::IniFile> toolsFile;     // telquara_tools.ini
  std::unique_ptr<sys::IniFile> undoIndex;     // Undo\Telquara\telquara_undo.ini
  std::vector<std::string> objectNames;        // the value objects of the plug-in shown
  std::unique_ptr<sys::Registry> registry;     // the one registry object of every reader and writer
  SystemFolderList systemFolders;              // the folders plug-in file names resolve to
  std::string lockPassword;                    // the stored form of the start-up password; empty: none
  bool startRefused = false;                   // the start-up password was not given: the program ends
  std::vector<std::string> themeList;          // the themes, then "All Themes"

  // The operating system's text; main.dll's getos unless a test replaces it.
  std::function<std::string()> queryOs;
  // The language name; main.dll's get_lang_name unless a test replaces it.
  std::function<std::string()> queryLanguage;

  TweakSettings settings;
  std::string currentTheme;  // the theme the tree is restricted to; empty: all themes
  bool readingSettings = false;
  bool settingsRead = false;  // ReadSettings ran to its end: only settings read are saved at close
  SIZE toolButtonSize{34, 34};
  // Where the program registers its application path (tests point it elsewhere).
  HKEY appPathsRoot = HKEY_LOCAL_MACHINE;
  std::string appPathsKey = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\telquara.exe";

  TreeState tree;
  std::unique_ptr<LoadedPlugin> currentPlugin;
  std::unique_ptr<UndoHistory> history;
  std::unique_ptr<shared::LogFile> log;
  std::vector<std::string> logLines;  // every line logged in this run, for the log window
  ToolGridRows toolRows;
  std::vector<int> toolNumbers;  // the section of each row of toolRows

  TSplash* splash = nullptr;  // while the start-up runs
  bool shown = false;         // the main window's first showing ran the start-up steps

  TweakForms forms;

  // The options changed by the program rather than in the settings dialog: the dialog, when it exists,
  // shows them again.
  void SettingsChanged();

 protected:
  void ApplyTexts(ui::Form& form, const shared::LanguageApplier& texts) override;
  void FormCreated(ui::Form& form) override;

 private:
  WorkFolders folders_;
};

// The program installed now (the program body's, or a test's).
inline TweakManager& Program() { return shared::InstalledProgram<TweakManager>::Get(); }

using ProgramScope = shared::InstalledProgram<TweakManager>::Scope;
using OwnProgram = shared::InstalledProgram<TweakManager>::Own;

// Short names for what the parts use most.
inline TweakForms& Forms() { return Program().forms; }
inline TweakSettings& Settings() { return Program().settings; }
inline const std::string& Message(int n) { return Program().Message(n); }
inline const shared::ProgramLanguage& CurrentLanguage() { return Program().Language(); }

}  // namespace tweakmanager
