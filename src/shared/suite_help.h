// The suite's help guide: one HTML Help file per language in the Language folder.
#pragma once

#include <string>
#include <string_view>

namespace shared {

// programFolder (ending in a backslash) + "Language\zarnikutilities_guide_" + languageName + ".chm";
// an unsafe language name reads as "english".
std::string SuiteHelpFile(std::string_view programFolder, std::string_view languageName);

// Opens the guide of that language with the shell's "open" verb when the file exists; false when it
// does not exist or did not open.
bool OpenSuiteHelp(std::string_view programFolder, std::string_view languageName);

}  // namespace shared
