// The checks of the registry exclusions in the settings file, kept by each row's text: the list is
// shown sorted, so a row's place says nothing about which exclusion it is.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sys/ini.h"
#include "ui/listview.h"

namespace cleanmanager {

inline constexpr const char* kRegistryExclusionChecks = "reg_exceptions";

// One key per row: the row's text (its index where the file cannot keep the text), "1" or "0".
std::vector<std::pair<std::string, std::string>> RegistryExclusionCheckValues(const ui::ListView& list);
// Erases the section and writes the rows' keys.
void SaveRegistryExclusionChecks(sys::IniFile& ini, const ui::ListView& list);
// Each row's check from its text's key; a file written by position gives the row's index key;
// without either a row is checked.
void LoadRegistryExclusionChecks(const sys::IniFile& ini, ui::ListView& list);

}  // namespace cleanmanager
