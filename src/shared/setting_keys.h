// A settings struct's key table and its reading and writing with the profile functions' rules: each
// entry names a key of a settings file and the member of the struct that holds it, so one table serves
// both directions and the struct stays free of windows.
#pragma once

#include <climits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sys/ini.h"

namespace shared {

// How a key's text reads as an integer.
enum class IntegerRule {
  kClassLibrary,  // decimal or hexadecimal within 32 bits (IniSource::ReadIntegerValue)
  kProfile,       // as the system's integer profile read (IniSource::ReadProfileIntValue)
};

// One key of the file and the member that holds it; integers outside minimum..maximum read as
// unusable. A list member stands for a whole section of key names.
struct SettingKey {
  const char* section;
  std::string key;
  std::variant<bool*, int*, std::optional<int>*, std::string*, std::vector<std::string>*> value;
  int minimum = INT_MIN;
  int maximum = INT_MAX;
};

// Every key from the file: an absent, unusable or out-of-range value leaves its member as it is. Booleans
// read as class-library integers (non-zero is true).
void ReadSettingKeys(const sys::IniSource& file, const std::vector<SettingKey>& keys,
                     IntegerRule integers = IntegerRule::kClassLibrary);

// Writes every key in table order ("1"/"0", decimal, text; an empty optional is a value nobody gave, and the
// file keeps what it has), each section's keys in one rewrite of the file. With current (the file as it
// was read before), only the keys whose text differs are written. False when a write failed.
[[nodiscard]] bool WriteSettingKeys(sys::IniFile& file, const std::vector<SettingKey>& keys,
                                    const sys::IniSource* current = nullptr);

}  // namespace shared
