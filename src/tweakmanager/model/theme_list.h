// Themes as files hold them: the section "themes" of a language file (the theme list, in key order) and
// a plug-in's section <LanguageName>_subjects (the theme paths it shows under).
#pragma once

#include <string>
#include <vector>

#include "sys/ini.h"

namespace tweakmanager {

inline constexpr const char* kThemesSection = "themes";

// The values of "themes" in key order, empty ones skipped.
std::vector<std::string> ReadThemesSection(const sys::IniSource& languageFile);
// Replaces "themes" by the themes as keys "0" to n-1; false when a write failed.
[[nodiscard]] bool WriteThemesSection(sys::IniFile& languageFile, const std::vector<std::string>& themes);

// The plug-in's theme paths for the language, in key order.
std::vector<std::string> ReadPluginThemes(const sys::IniFile& plugin, const std::string& languageName);
// Replaces the plug-in's theme paths for the language; false when a write failed.
[[nodiscard]] bool WritePluginThemes(sys::IniFile& plugin, const std::string& languageName,
                                     const std::vector<std::string>& themes);

}  // namespace tweakmanager
