// The control center's keys of the suite settings file ralvinto.ini: the view and start options and the
// main window's placement, as a plain struct with its key table. Windows load from it and store into it;
// it is read once at start and written at close.
#pragma once

#include <vector>

#include "shared/setting_keys.h"
#include "shared/window_placement.h"
#include "sys/ini.h"

namespace controlcenter {

struct ControlCenterSettings {
  bool showLogoPanel = true;    // showlogopanel
  bool useSkins = true;         // useskins
  bool autorun = false;         // autorun: the AutostartEntry at close
  bool hideToTray = false;      // hidetotray: stay in the tray at start
  bool hideToTrayOnRun = true;  // hidetotrayonrun: hide and wait while a suite program runs
  shared::StoredPlacement placement;
};

// The keys in the order they are written; the window keys go to the section under the name "Main".
std::vector<shared::SettingKey> SettingKeys(ControlCenterSettings& settings);
ControlCenterSettings ReadControlCenterSettings(const sys::IniSource& file);
[[nodiscard]] bool WriteControlCenterSettings(sys::IniFile& file, ControlCenterSettings settings);

}  // namespace controlcenter
