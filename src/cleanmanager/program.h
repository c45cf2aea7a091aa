// The clean manager as one object: its folders, files, registry object, language, settings, scan flags
// and windows. The program body makes one and installs it for its run; a test makes a fresh one, so
// nothing of one run reaches the next.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "cleanmanager/forms.h"
#include "cleanmanager/engine/scan_flags.h"
#include "cleanmanager/engine/settings.h"
#include "shared/installed_program.h"
#include "shared/path_checks.h"
#include "shared/program_base.h"
#include "sys/ini.h"
#include "sys/registry.h"

namespace cleanmanager {

class RegistryPlaces;
class WizardSteps;

inline constexpr const char* kApplicationTitle = "Zarnik Cleaner";

// The folders the program works on, taken once at start.
struct CleanFolders {
  std::string temp;              // the user's temporary folder, with the trailing "\" the system gives
  std::string internetCache;     // shell folder 0x20
  shared::SystemFolders system;  // SystemFolder and WindowsFolder, without a trailing "\"
  std::string history;           // shell folder 0x22
  std::string windowsTemp;       // WindowsFolder + "\temp"
  std::string netHood;           // shell folder 0x13
  std::string sendTo;            // shell folder 9
  std::string profilesRoot;      // the folder that holds the user profiles
};

class CleanManager : public shared::ProgramBase {
 public:
  static constexpr const char* kProgramName = "clean manager";

  CleanManager();
  ~CleanManager() override;

  CleanFolders folders;
  ScanFlags flags;
  bool isNT = false;
  bool formsLoading = false;
  std::unique_ptr<sys::Registry> sharedRegistry;
  std::unique_ptr<sys::IniFile> settingsIni;  // vistomel.ini
  CleanSettings settings;                     // read from it at start, written at the windows' times
  AutostartPlace autostart;                   // the Run value names ExecutablePath()
  std::vector<std::string> arguments;  // the command line without the program path

  // Where the registry page searches and fixes: the system's roots unless a test points it elsewhere.
  std::unique_ptr<RegistryPlaces> registryPlaces;
  // What the wizard runs: the pages' own steps unless a test puts in others before the main window is made.
  WizardSteps* wizardSteps = nullptr;

  CleanForms forms;

  const std::string& SettingsPath() const { return settingsPath_; }
  // The texts of the main window's pages, built after the window took its texts.
  void ApplyPageTexts(TForm1& form) const;

 protected:
  void ApplyTexts(ui::Form& form, const shared::LanguageApplier& texts) override;

 private:
  friend void InitGlobals();
  std::string settingsPath_;
};

// The program installed now (the program body's, or a test's).
inline CleanManager& Program() { return shared::InstalledProgram<CleanManager>::Get(); }

using ProgramScope = shared::InstalledProgram<CleanManager>::Scope;

// Short names for what the parts use most.
inline CleanForms& Forms() { return Program().forms; }
inline ScanFlags& Flags() { return Program().flags; }
inline const std::string& Message(int n) { return Program().Message(n); }

// Sets the globals: the registry object, the folders, the settings file, the language name.
void InitGlobals();
// The folder of the user profiles: on the NT family the all-users programs folder up to "all users"
// (when that does not occur there, the system's profiles folder); elsewhere the Windows folder.
std::string FindProfilesRoot(bool isNT, const std::string& allUsersPrograms, const std::string& windowsFolder);

}  // namespace cleanmanager
