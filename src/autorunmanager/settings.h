// The autorun manager's settings: brosmick.ini, section "Preference" (the page, the window placement,
// the info panels and the toolbar), and the skin named by the suite settings file ralvinto.ini. A plain
// struct with its key tables; the windows load from it and store into it. Read once at start, written
// at close.
#pragma once

#include <string>
#include <vector>

#include "shared/setting_keys.h"
#include "shared/window_placement.h"
#include "sys/ini.h"

namespace autorun {

inline constexpr const char* kSuiteSettingsFileName = "ralvinto.ini";
inline constexpr const char* kDefaultSkin = "ampix.skn";

// Window placement defaults: 60 % of the screen in each direction, centred (halves to even).
using shared::DefaultPlacement;
using shared::Placement;

struct AutorunSettings {
  int pageIndex = 0;              // PageIndex: the active page
  bool mainInfoRollup = true;     // MainInfoRollup: the autorun info panel rolled up
  bool srvInfoRollup = true;      // SrvInfoRollup: the services info panel rolled up
  bool mainInfoVisible = true;    // MainInfoVisible
  bool srvInfoVisible = true;     // SrvInfoVisible
  bool buttonsBarVisible = true;  // ButtonsBarVisible: the toolbar
  shared::StoredPlacement placement;
  std::string skin = kDefaultSkin;  // ralvinto.ini [main] skin: the file in the Skins folder; never written
};

// The keys of brosmick.ini in the order they are written (after Language).
std::vector<shared::SettingKey> SettingKeys(AutorunSettings& settings);
// Every key of brosmick.ini, and the skin from the suite settings file (an empty name is the default one).
AutorunSettings ReadAutorunSettings(const sys::IniSource& file, const sys::IniSource& suite);
// Writes section "Preference" in one rewrite of the file: first Language (the suite's language name, never
// read back: the language comes from main.dll at every start), then the keys of SettingKeys. False when
// the file could not be written.
[[nodiscard]] bool WriteAutorunSettings(sys::IniFile& file, AutorunSettings settings, std::string language);

}  // namespace autorun
