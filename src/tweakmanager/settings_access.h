// The options of the settings dialog as the other parts read them: by the box's name, with a
// fallback while the box does not exist.
#pragma once

#include <string>
#include <string_view>

namespace tweakmanager {

bool SettingChecked(std::string_view boxName, bool fallback);
void SetSettingChecked(std::string_view boxName, bool checked);
int SettingNumber(std::string_view controlName, int fallback);
std::string SettingText(std::string_view controlName, const std::string& fallback);

}  // namespace tweakmanager
