#include "cleanmanager/engine/registry_exclusions.h"

#include <windows.h>

#include <algorithm>

#include "sys/text.h"

namespace cleanmanager {
namespace {

// Texts the profile functions cannot keep as a key fall back to the row's index.
bool StorableKey(const std::string& text) {
  return !text.empty() && text.find('=') == std::string::npos && text.front() != '[' && text.front() != ';' &&
         text.front() != ' ' && text.back() != ' ' &&
         std::all_of(text.begin(), text.end(), [](char c) { return c != '\r' && c != '\n'; });
}

}  // namespace

bool ListedBefore(std::string_view a, std::string_view b) {
  return lstrcmpW(sys::Widen(a).c_str(), sys::Widen(b).c_str()) < 0;
}

void SortAsListed(OptionRows& rows) {
  // As the list takes them one by one: each before the first row that does not sort before it.
  OptionRows sorted;
  sorted.reserve(rows.size());
  for (OptionRow& row : rows) {
    auto place = std::lower_bound(sorted.begin(), sorted.end(), row,
                                  [](const OptionRow& a, const OptionRow& b) { return ListedBefore(a.text, b.text); });
    sorted.insert(place, std::move(row));
  }
  rows = std::move(sorted);
}

std::vector<std::pair<std::string, std::string>> RegistryExclusionCheckValues(const OptionRows& rows) {
  std::vector<std::pair<std::string, std::string>> values;
  for (size_t row = 0; row < rows.size(); ++row)
    values.emplace_back(StorableKey(rows[row].text) ? rows[row].text : std::to_string(row),
                        rows[row].checked ? "1" : "0");
  return values;
}

bool WriteRegistryExclusionChecks(sys::IniFile& file, const OptionRows& rows) {
  // An absent section is nothing to erase.
  (void)file.EraseSection(kRegistryExclusionChecks);
  return file.WriteStrings(kRegistryExclusionChecks, RegistryExclusionCheckValues(rows));
}

void ReadRegistryExclusionChecks(const sys::IniSource& file, OptionRows& rows) {
  for (size_t row = 0; row < rows.size(); ++row) {
    bool fallback = file.ReadBool(kRegistryExclusionChecks, std::to_string(row), true);
    rows[row].checked =
        StorableKey(rows[row].text) ? file.ReadBool(kRegistryExclusionChecks, rows[row].text, fallback) : fallback;
  }
}

}  // namespace cleanmanager
