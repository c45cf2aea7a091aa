// Program-wide state of the tweak manager: folders, settings objects, switches and the shared
// registry object. It lives from the program body's start to the process end.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sys/ini.h"
#include "sys/registry.h"
#include "tweakmanager/work_folders.h"

namespace tweakmanager {

inline constexpr const char* kApplicationTitle = "Tweak Manager";

// The operating-system codes that plug-ins and tool lists know, in the OS dialog's row order.
inline constexpr const char* kOsCodes[] = {"95", "98", "ME", "NT", "2000", "XP", "2003"};
bool IsKnownOsCode(const std::string& code);
// Row of the code in the OS dialog's radio group; -1 for an unknown code.
int OsCodeRow(const std::string& code);
bool IsNtFamily(const std::string& code);

struct TweakState {
  DWORD startTick = 0;
  WorkFolders folders;
  std::string osCode;
  std::unique_ptr<sys::IniFile> settings;   // telquara.ini
  std::unique_ptr<sys::IniFile> tools;      // telquara_tools.ini
  std::unique_ptr<sys::IniFile> undoIndex;  // Undo\Telquara\telquara_undo.ini
  std::unique_ptr<std::vector<std::string>> objectNames;

  bool recordMode = true;
  bool allUsersMode = false;
  bool logEnabled = true;
  bool logReading = true;
  bool logWriting = true;

  std::unique_ptr<sys::Registry> registry;

  // The operating system's text; main.dll's getos unless a test replaces it.
  std::function<std::string()> queryOs;
  // The language name; main.dll's get_lang_name unless a test replaces it.
  std::function<std::string()> queryLanguage;
};

TweakState& State();

}  // namespace tweakmanager
