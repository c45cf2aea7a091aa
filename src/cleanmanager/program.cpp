/*
 * Sets up the clean manager object and the globals it reads at start: the shared registry object,
 * the settings file beside the program, the folders it cleans and the idle scan flags. InitGlobals
 * works on the installed Program(), so a program must be installed before it runs.
 * FindProfilesRoot derives the profiles folder from the all-users programs path, falling back to
 * the user's profile.
 */
#include "cleanmanager/program.h"

#include <shlobj.h>

#include "cleanmanager/messages.h"
#include "cleanmanager/engine/registry_scan.h"
#include "sys/files.h"
#include "sys/shell.h"

namespace cleanmanager {
namespace {

// Where "all users" begins in the text, ignoring the case of its ASCII letters; npos when absent.
size_t FindAllUsers(std::string_view text) {
  constexpr std::string_view kAllUsers = "all users";
  for (size_t at = 0; at + kAllUsers.size() <= text.size(); ++at) {
    size_t i = 0;
    while (i < kAllUsers.size() && (text[at + i] | 0x20) == kAllUsers[i]) ++i;
    if (i == kAllUsers.size()) return at;
  }
  return std::string_view::npos;
}

}  // namespace

CleanManager::CleanManager()
    : ProgramBase(kApplicationTitle, kLanguagePrefix, DefaultMessages(), AddedMessages()), forms(*this) {
  AskMainDll();
}

CleanManager::~CleanManager() { DestroyForms(); }

std::string FindProfilesRoot(bool isNT, const std::string& allUsersPrograms, const std::string& windowsFolder) {
  if (!isNT) return windowsFolder;
  size_t at = FindAllUsers(allUsersPrograms);
  // For example "C:\Documents and Settings\All Users\Start Menu\Programs" gives "C:\Documents and
  // Settings\", everything before the match.
  if (at != std::string::npos) return allUsersPrograms.substr(0, at);
  // Newer systems keep the shared programs elsewhere: the profiles lie beside the user's own.
  std::string profile = sys::SpecialFolderPath(CSIDL_PROFILE);
  // An empty profile path gives an empty root instead of a path derived from nothing.
  return profile.empty() ? std::string() : sys::ExtractFilePath(profile);
}

void InitGlobals() {
  CleanManager& p = Program();
  p.sharedRegistry = std::make_unique<sys::Registry>(HKEY_CURRENT_USER);
  p.isNT = p.queryOs().isNt;
  CleanFolders& f = p.folders;
  // The path must be set before the ini object, which is built from it.
  p.settingsPath_ = p.Folder() + kSettingsFileName;
  p.settingsIni = std::make_unique<sys::IniFile>(p.settingsPath_);
  f.temp = sys::TempFolder();
  f.internetCache = sys::SpecialFolderPath(CSIDL_INTERNET_CACHE);
  f.system = shared::QuerySystemFolders();
  f.history = sys::SpecialFolderPath(CSIDL_HISTORY);
  // Built from folders.system, so that must be queried first, as must the profiles root below.
  f.windowsTemp = f.system.windows + "\\temp";
  f.netHood = sys::SpecialFolderPath(CSIDL_NETHOOD);
  f.sendTo = sys::SpecialFolderPath(CSIDL_SENDTO);
  f.profilesRoot = FindProfilesRoot(p.isNT, sys::SpecialFolderPath(CSIDL_COMMON_PROGRAMS), f.system.windows);
  ScanFlags& flags = p.flags;
  // Both scans start stopped and unpaused, the state the registry page's CloseQuery treats as
  // idle.
  flags.driveScanStopped = true;
  flags.driveScanPaused = false;
  flags.regScanStopped = true;
  flags.regScanPaused = false;
}

}  // namespace cleanmanager
