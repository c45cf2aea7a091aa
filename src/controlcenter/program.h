// The control center as one object: its folders, the suite settings file and its settings, the registry
// object, the language, the operating system and its two windows. The program body makes one and installs
// it for its run; a test makes a fresh one, so nothing of one run reaches the next.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controlcenter/settings.h"
#include "shared/installed_program.h"
#include "shared/path_checks.h"
#include "shared/program_base.h"
#include "sys/ini.h"
#include "sys/registry.h"

namespace controlcenter {

class TForm1;
class TForm3;

inline constexpr const char* kApplicationTitle = "Zarnik Utilities Center";
inline constexpr const char* kLanguagePrefix = "ralvinto_";
// The value of the control center's autostart entry under the Run key.
inline constexpr const char* kAutostartValue = "Zarnik Utilities";

class ControlCenter : public shared::ProgramBase {
 public:
  static constexpr const char* kProgramName = "control center";

  ControlCenter();
  ~ControlCenter() override;

  // The Skins folder beside the program, ending in a backslash.
  std::string SkinsFolder() const { return Folder() + "Skins\\"; }

  std::unique_ptr<sys::IniFile> settingsFile;  // ralvinto.ini, while the main window lives
  ControlCenterSettings settings;              // its keys of ralvinto.ini, read at start, written at close
  std::unique_ptr<sys::Registry> registry;
  std::string languageName;
  std::vector<std::string> languageNames;  // the entries of both language lists
  // The texts of the Settings dialog and of the groups hidden at start from the language files applied so
  // far, by key: those are made when first shown and take them then.
  std::map<int, std::string> laterTexts;
  std::string osCode;
  shared::SystemFolders systemFolders;  // where bare tool names are looked up
  // The tools of the list, in its order, as LoadTools found them.
  struct ToolRow {
    std::string name;
    std::string command;
    int image;  // the built-in picture, -1 for the file type's
  };
  std::vector<ToolRow> toolRows;
  // Tool rows whose file type's picture waits for the list's first showing.
  struct PendingToolPicture {
    int row;
    std::string file;
  };
  std::vector<PendingToolPicture> pendingToolPictures;

  // main.dll's "minimize" switch, unless a test replaces it.
  std::function<bool()> minimizeSwitch;

  // Where the autostart entry lives (tests point it elsewhere).
  HKEY runRoot = HKEY_CURRENT_USER;
  std::string runKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

  // The main window from the start of its construction (the slot has it only once it is made).
  TForm1* mainForm = nullptr;
  shared::FormSlot<TForm1> Form1;
  shared::FormSlot<TForm3> Form3;
};

// The program installed now (the program body's, or a test's).
inline ControlCenter& Program() { return shared::InstalledProgram<ControlCenter>::Get(); }
// Its main window, made when needed.
TForm1& MainWindow();

using ProgramScope = shared::InstalledProgram<ControlCenter>::Scope;
using OwnProgram = shared::InstalledProgram<ControlCenter>::Own;

}  // namespace controlcenter
