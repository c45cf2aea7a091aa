/*
 * Saves and restores the registry exclusion list's checks in one ini section keyed by each row's
 * text, falling back to the row's index for texts an ini key cannot hold. Loading reads both keys,
 * so a file written by position still loads.
 */
#include "cleanmanager/registry_exclusions.h"

#include <algorithm>
#include <string>

namespace cleanmanager {
namespace {

// Texts the profile functions cannot keep as a key fall back to the row's index.
bool StorableKey(const std::string& text) {
  // Rejects texts that cannot survive as an ini key: empty, containing '=', starting like a
  // section or comment, edged with spaces, or spanning lines.
  return !text.empty() && text.find('=') == std::string::npos && text.front() != '[' && text.front() != ';' &&
         text.front() != ' ' && text.back() != ' ' && std::all_of(text.begin(), text.end(), [](char c) {
           return c != '\r' && c != '\n';
         });
}

}  // namespace

std::vector<std::pair<std::string, std::string>> RegistryExclusionCheckValues(const ui::ListView& list) {
  std::vector<std::pair<std::string, std::string>> values;
  for (int row = 0, count = list.Count(); row < count; ++row) {
    std::string text = list.ItemText(row);
    values.emplace_back(StorableKey(text) ? text : std::to_string(row), list.Checked(row) ? "1" : "0");
  }
  return values;
}

void SaveRegistryExclusionChecks(sys::IniFile& ini, const ui::ListView& list) {
  // Erasing first keeps keys of rows no longer in the list from lingering.
  ini.EraseSection(kRegistryExclusionChecks);
  ini.WriteStrings(kRegistryExclusionChecks, RegistryExclusionCheckValues(list));
}

void LoadRegistryExclusionChecks(const sys::IniFile& ini, ui::ListView& list) {
  ui::UpdateScope update(list);
  for (int row = 0, count = list.Count(); row < count; ++row) {
    std::string text = list.ItemText(row);
    std::string index = std::to_string(row);
    // The index key, defaulting to checked, is the fallback for the text key. For example, a row
    // "Foo" at index 3 with only "3=0" in the file ends unchecked.
    bool fallback = ini.ReadBool(kRegistryExclusionChecks, index, true);
    list.SetChecked(row, StorableKey(text) ? ini.ReadBool(kRegistryExclusionChecks, text, fallback) : fallback);
  }
}

}  // namespace cleanmanager
