/*
 * Ties each ControlCenterSettings field to its ini key in one table, then reads or writes the
 * whole struct through that table. Reading and writing therefore always use the same keys.
 */
#include "controlcenter/settings.h"

namespace controlcenter {
namespace {

constexpr const char* kMain = "main";
// The window keys are written to the section under this name; it names the same section.
constexpr const char* kWindowSection = "Main";

}  // namespace

std::vector<shared::SettingKey> SettingKeys(ControlCenterSettings& s) {
  std::vector<shared::SettingKey> keys = {{kMain, "showlogopanel", &s.showLogoPanel},
                                          {kMain, "useskins", &s.useSkins},
                                          {kMain, "autorun", &s.autorun},
                                          {kMain, "hidetotray", &s.hideToTray},
                                          {kMain, "hidetotrayonrun", &s.hideToTrayOnRun}};
  // The placement keys follow the five option keys, so they are written last. kWindowSection
  // differs from kMain only in case and names the same section.
  for (shared::SettingKey& key : shared::PlacementKeys(kWindowSection, s.placement)) keys.push_back(std::move(key));
  return keys;
}

ControlCenterSettings ReadControlCenterSettings(const sys::IniSource& file) {
  ControlCenterSettings settings;
  shared::ReadSettingKeys(file, SettingKeys(settings));
  return settings;
}

// Takes the settings by value because SettingKeys needs a non-const struct for its keys to point
// into.
bool WriteControlCenterSettings(sys::IniFile& file, ControlCenterSettings settings) {
  return shared::WriteSettingKeys(file, SettingKeys(settings));
}

}  // namespace controlcenter
