// The checks of the registry exclusions in the settings file, kept by each row's text: the list is
// shown sorted, so a row's place says nothing about which exclusion it is.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cleanmanager/engine/settings.h"
#include "sys/ini.h"

namespace cleanmanager {

inline constexpr const char* kRegistryExclusionChecks = "reg_exceptions";

// Whether a sorted list shows text a before text b (the order of the system's string comparison).
bool ListedBefore(std::string_view a, std::string_view b);
// The rows in the order a sorted list shows them once they are added one by one: a row goes before the
// rows of an equal text added earlier.
void SortAsListed(OptionRows& rows);

// One key per row: the row's text (its index where the file cannot keep the text), "1" or "0".
std::vector<std::pair<std::string, std::string>> RegistryExclusionCheckValues(const OptionRows& rows);
// Erases the section and writes the rows' keys; false when they could not be written.
[[nodiscard]] bool WriteRegistryExclusionChecks(sys::IniFile& file, const OptionRows& rows);
// Each row's check from its text's key; a file written by position gives the row's index key;
// without either a row is checked.
void ReadRegistryExclusionChecks(const sys::IniSource& file, OptionRows& rows);

}  // namespace cleanmanager
