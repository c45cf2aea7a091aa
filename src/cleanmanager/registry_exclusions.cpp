#include "cleanmanager/registry_exclusions.h"

#include <algorithm>
#include <string>

namespace cleanmanager {
namespace {

// Texts the profile functions cannot keep as a key fall back to the row's index.
bool StorableKey(const std::string& text) {
  return !text.empty() && text.find('=') == std::string::npos && text.front() != '[' && text.front() != ';' &&
         text.front() != ' ' && text.back() != ' ' && std::all_of(text.begin(), text.end(), [](char c) {
           return c != '\r' && c != '\n';
         });
}

}  // namespace

void SaveRegistryExclusionChecks(sys::IniFile& ini, const ui::ListView& list) {
  ini.EraseSection(kRegistryExclusionChecks);
  for (int row = 0, count = list.Count(); row < count; ++row) {
    std::string text = list.ItemText(row);
    ini.WriteBool(kRegistryExclusionChecks, StorableKey(text) ? text : std::to_string(row), list.Checked(row));
  }
}

void LoadRegistryExclusionChecks(const sys::IniFile& ini, ui::ListView& list) {
  for (int row = 0, count = list.Count(); row < count; ++row) {
    std::string text = list.ItemText(row);
    std::string index = std::to_string(row);
    bool fallback = ini.ReadBool(kRegistryExclusionChecks, index, true);
    list.SetChecked(row, StorableKey(text) ? ini.ReadBool(kRegistryExclusionChecks, text, fallback) : fallback);
  }
}

}  // namespace cleanmanager
