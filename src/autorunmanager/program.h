// The autorun manager as one object: the operating system, the registry object, the FolderList, the
// ProgramFolder with its Language folder, brosmick.ini with its settings, win.ini and system.ini, the
// language, the rows the pages show and the two windows. The program body makes one and installs it for
// its run; a test makes a fresh one.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autorunmanager/autorun_places.h"
#include "autorunmanager/command_file.h"
#include "autorunmanager/other_places.h"
#include "autorunmanager/settings.h"
#include "shared/installed_program.h"
#include "shared/program_base.h"
#include "sys/ini.h"
#include "sys/registry.h"

namespace autorun {

class TForm1;
class TForm2;

inline constexpr const char* kApplicationTitle = "Zarnik Autorun";
inline constexpr const char* kLanguagePrefix = "brosmick_";
inline constexpr const char* kSettingsFileName = "brosmick.ini";

class AutorunManager : public shared::ProgramBase {
 public:
  static constexpr const char* kProgramName = "autorun manager";

  AutorunManager();
  ~AutorunManager() override;

  // The folders of the FolderList, unless a test replaces them.
  std::function<FolderList(sys::Registry&)> loadFolders;

  std::string osName;
  bool isNtFamily = false;
  std::string languageName;
  std::unique_ptr<sys::Registry> registry;
  FolderList folders;
  std::unique_ptr<sys::IniFile> settingsFile;  // brosmick.ini
  AutorunSettings settings;                    // read at start, written at close
  std::unique_ptr<sys::IniFile> winIni;        // FolderList entry 0 + "win.ini"
  std::unique_ptr<sys::IniFile> systemIni;     // FolderList entry 0 + "system.ini"

  bool saveFailed = false;
  bool listsLoading = false;

  // The rows of the autorun list, in its order.
  std::vector<AutorunRow> rows;
  // What the other places page showed when it was loaded or applied last; none before it was loaded.
  std::optional<OtherPlaces> otherPlacesLoaded;

  // The main window from the start of its construction (the slot has it only once it is made).
  TForm1* mainForm = nullptr;
  shared::FormSlot<TForm1> Form1;
  shared::FormSlot<TForm2> Form2;

  // Runs apply with the texts of every language applied so far: for a page built later.
  void ApplyPageTexts(const std::function<void(const shared::LanguageApplier&)>& apply) const {
    ForEachAppliedLanguage(apply);
  }

 protected:
  void ApplyTexts(ui::Form& form, const shared::LanguageApplier& texts) override;
};

// The program installed now (the program body's, or a test's).
inline AutorunManager& Program() { return shared::InstalledProgram<AutorunManager>::Get(); }
// Its main window and its Properties dialog, made when needed.
TForm1& MainWindow();
TForm2& PropertiesDialog();

using ProgramScope = shared::InstalledProgram<AutorunManager>::Scope;
using OwnProgram = shared::InstalledProgram<AutorunManager>::Own;

// Start-up before the windows: the operating system, the registry object, the FolderList, the folders
// beside the program and the three INI objects.
void ReadSystemAndOpenFiles();
// The language file of get_lang_name's language and the message table.
void LoadMessages();
// The settings read from brosmick.ini and the suite settings, and shown with the skin in the main window (the
// page change handler does not run).
void ReadAndShowSettings();
// Stores the main window into the settings and writes them; the window is left in the normal state.
// False when brosmick.ini could not be written (GetLastError() tells).
[[nodiscard]] bool SaveSettings();
// The close: the three INI objects and the registry object go; the lists are marked as loading.
void CloseFilesAndRegistry();

// The program body.
int RunAutorunManager();

}  // namespace autorun
