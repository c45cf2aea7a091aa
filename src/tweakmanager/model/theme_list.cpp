/*
 * Reads and writes theme lists as INI sections. Both writers go through WriteSection, which
 * replaces the whole section with keys "0" to n-1.
 */
#include "tweakmanager/model/theme_list.h"

namespace tweakmanager {
namespace {

[[nodiscard]] bool WriteSection(sys::IniFile& file, const std::string& section,
                                const std::vector<std::string>& values) {
  // An absent section is nothing to erase; the writes below report.
  (void)file.EraseSection(section);
  bool written = true;
  for (size_t i = 0; i < values.size(); ++i)
    written = file.WriteString(section, std::to_string(i), values[i]) && written;
  return written;
}

}  // namespace

std::vector<std::string> ReadThemesSection(const sys::IniSource& languageFile) {
  std::vector<std::string> themes;
  for (const std::string& key : languageFile.ReadSection(kThemesSection)) {
    std::string value = languageFile.ReadString(kThemesSection, key, "");
    if (!value.empty()) themes.push_back(value);
  }
  return themes;
}

bool WriteThemesSection(sys::IniFile& languageFile, const std::vector<std::string>& themes) {
  return WriteSection(languageFile, kThemesSection, themes);
}

std::vector<std::string> ReadPluginThemes(const sys::IniFile& plugin, const std::string& languageName) {
  std::vector<std::string> themes;
  // Unlike ReadThemesSection, empty values are kept.
  for (const auto& [key, value] : plugin.ReadSectionValues(languageName + "_subjects")) themes.push_back(value);
  return themes;
}

bool WritePluginThemes(sys::IniFile& plugin, const std::string& languageName, const std::vector<std::string>& themes) {
  return WriteSection(plugin, languageName + "_subjects", themes);
}

}  // namespace tweakmanager
