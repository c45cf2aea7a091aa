/*
 * Builds the path of the suite's help file for a language and opens it through the launcher.
 */
#include "shared/suite_help.h"

#include <windows.h>

#include "shared/language.h"
#include "sys/files.h"
#include "sys/launcher.h"

namespace shared {

std::string SuiteHelpFile(std::string_view programFolder, std::string_view languageName) {
  return std::string(programFolder) + "Language\\zarnikutilities_guide_" + SafeLanguageName(languageName) + ".chm";
}

bool OpenSuiteHelp(std::string_view programFolder, std::string_view languageName) {
  std::string file = SuiteHelpFile(programFolder, languageName);
  // The file is checked first, so a missing guide gives false without calling the shell.
  return sys::FileExists(file) && sys::CurrentLauncher().ShellExecute("open", file, "", "", SW_SHOWNORMAL);
}

}  // namespace shared
