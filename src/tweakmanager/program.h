// The tweak manager as one object: its state (folders, files, settings, language, the plug-in tree, the
// plug-in shown, the undo history and the log) and its windows, declared here and made in program.cpp, so
// that what includes the state includes no window. The program body makes one for its run and
// hands it to its windows and commands; a test makes a fresh one, so nothing of one run reaches the next.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shared/installed_program.h"
#include "shared/log_file.h"
#include "shared/program_base.h"
#include "sys/ini.h"
#include "sys/registry.h"
#include "ui/application.h"
#include "tweakmanager/model/plugin_format.h"
#include "tweakmanager/model/plugin_paths.h"
#include "tweakmanager/model/plugin_tree.h"
#include "tweakmanager/settings.h"
#include "tweakmanager/undo/undo_history.h"
#include "tweakmanager/model/work_folders.h"
#include "tweakmanager/model/os_codes.h"

namespace tweakmanager {

// The windows (windows/forms.h).
class Tmainform;
class TEditForm;
class TSubjForm;
class TForm1;
class TSettForm;
class TEditObjectForm;
class TFormTips;
class TStatisticForm;
class TForm3;
class TForm7;
class Taddthemeform;
class TForm8;
class TTooleditform;
class TOSForm;
class Tos_Form;
class TNetForm;
class TToolBarForm;
class TLogForm;
class TFavForm;
class TViewForm;
class TSplash;
class TweakManager;

inline constexpr const char* kApplicationTitle = "Tweak Manager";

// The tree model.
struct TreeState {
  PluginTree model;
  bool loading = false;  // the tree is being filled
};

// One caption (or "-") and command per entry of the tools file, as the settings page's grid shows them.
using ToolGridRows = std::vector<std::pair<std::string, std::string>>;

// Every window of the program, in the order the program body creates them (the first is the main
// window); each is created when first needed.
struct TweakForms {
  explicit TweakForms(shared::ProgramBase& program);

  shared::FormSlot<Tmainform, TweakManager> mainform;
  shared::FormSlot<TEditForm, TweakManager> EditForm;
  shared::FormSlot<TSubjForm, TweakManager> SubjForm;
  shared::FormSlot<TForm1, TweakManager> Form1;
  shared::FormSlot<TSettForm, TweakManager> SettForm;
  shared::FormSlot<TEditObjectForm, TweakManager> EditObjectForm;
  shared::FormSlot<TFormTips, TweakManager> FormTips;
  shared::FormSlot<TStatisticForm, TweakManager> StatisticForm;
  shared::FormSlot<TForm3, TweakManager> Form3;
  shared::FormSlot<TForm7, TweakManager> Form7;
  shared::FormSlot<Taddthemeform, TweakManager> addthemeform;
  shared::FormSlot<TForm8, TweakManager> Form8;
  shared::FormSlot<TTooleditform, TweakManager> Tooleditform;
  shared::FormSlot<TOSForm, TweakManager> OSForm;
  shared::FormSlot<Tos_Form> os_Form;
  shared::FormSlot<TNetForm> NetForm;
  shared::FormSlot<TToolBarForm, TweakManager> ToolBarForm;
  shared::FormSlot<TLogForm, TweakManager> LogForm;
  shared::FormSlot<TFavForm, TweakManager> FavForm;
  shared::FormSlot<TViewForm> ViewForm;
};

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
  std::unique_ptr<sys::Registry> registry;     // the one registry object of every reader and writer
  SystemFolderList systemFolders;              // the folders plug-in file names resolve to
  std::string lockPassword;                    // the stored form of the start-up password; empty: none
  bool startRefused = false;                   // the start-up password was not given: the program ends
  std::vector<std::string> themeList;          // the themes, then "All Themes"

  TweakSettings settings;
  std::string currentTheme;  // the theme the tree is restricted to; empty: all themes
  bool readingSettings = false;
  bool settingsRead = false;  // StartWithSettings ran to its end: only settings read are saved at close
  SIZE toolButtonSize{34, 34};
  // Where the program registers its application path (tests point it elsewhere).
  HKEY appPathsRoot = HKEY_LOCAL_MACHINE;
  std::string appPathsKey = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\telquara.exe";

  TreeState tree;
  std::unique_ptr<UndoUser> undoUser;  // what the history tells and asks: the main window's undo menu
  std::unique_ptr<UndoHistory> history;
  std::unique_ptr<shared::LogFile> log;
  std::vector<std::string> logLines;  // every line logged in this run, for the log window
  ToolGridRows toolRows;
  std::vector<int> toolNumbers;  // the section of each row of toolRows

  TSplash* splash = nullptr;  // while the start-up runs
  bool shown = false;         // the main window's first showing ran the start-up steps

  TweakForms forms;
  ui::IdleTask shellFolders{[this] { ReadShellFolders(systemFolders); }};

  // Where plug-in file names lead: the folder list and the Plugins folder.
  PluginPlaces Places() const { return {systemFolders, folders_.pluginsFolder}; }
  // Builds the folder list (start-up), with the registry object when there is none yet. The shell
  // folders, which no plug-in name resolves to, are read once the program is idle.
  void LoadFolderList();

  // The options changed by the program rather than in the settings dialog: the dialog, when it exists,
  // shows them again.
  void SettingsChanged();

 protected:
  void ApplyTexts(ui::Form& form, const shared::LanguageApplier& texts) override;
  void FormCreated(ui::Form& form) override;

 private:
  WorkFolders folders_;
};

// The program a test installed. The program body installs none: its parts get the program from their callers.
inline TweakManager& Program() { return shared::InstalledProgram<TweakManager>::Get(); }

using ProgramScope = shared::InstalledProgram<TweakManager>::Scope;
using OwnProgram = shared::InstalledProgram<TweakManager>::Own;

// Short names for what the tests use most.
inline TweakForms& Forms() { return Program().forms; }
inline TweakSettings& Settings() { return Program().settings; }
inline const std::string& Message(int n) { return Program().Message(n); }
inline const shared::ProgramLanguage& CurrentLanguage() { return Program().Language(); }

}  // namespace tweakmanager
