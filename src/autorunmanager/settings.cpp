/*
 * Maps the fields of AutorunSettings onto keys of section "Preference" through shared::SettingKey
 * entries that point at the fields, so one table serves both reading and writing.
 */
#include "autorunmanager/settings.h"

namespace autorun {
namespace {

constexpr const char* kPreference = "Preference";

}  // namespace

// The entries point into s, so the table must not outlive it; the placement keys sit between the
// panel flags and PageIndex, which fixes the written order.
std::vector<shared::SettingKey> SettingKeys(AutorunSettings& s) {
  std::vector<shared::SettingKey> keys = {{kPreference, "MainInfoRollup", &s.mainInfoRollup},
                                          {kPreference, "SrvInfoRollup", &s.srvInfoRollup},
                                          {kPreference, "MainInfoVisible", &s.mainInfoVisible},
                                          {kPreference, "SrvInfoVisible", &s.srvInfoVisible}};
  for (shared::SettingKey& key : shared::PlacementKeys(kPreference, s.placement)) keys.push_back(std::move(key));
  keys.push_back({kPreference, "PageIndex", &s.pageIndex});
  keys.push_back({kPreference, "ButtonsBarVisible", &s.buttonsBarVisible});
  return keys;
}

AutorunSettings ReadAutorunSettings(const sys::IniSource& file, const sys::IniSource& suite) {
  AutorunSettings settings;
  shared::ReadSettingKeys(file, SettingKeys(settings));
  shared::ReadSettingKeys(suite, {{"main", "skin", &settings.skin}});
  // An empty skin from the suite file, or none at all, falls back to kDefaultSkin.
  if (settings.skin.empty()) settings.skin = kDefaultSkin;
  return settings;
}

// settings and language are taken by value, so the key table points at these local copies while
// the file is written.
bool WriteAutorunSettings(sys::IniFile& file, AutorunSettings settings, std::string language) {
  std::vector<shared::SettingKey> keys = {{kPreference, "Language", &language}};
  for (shared::SettingKey& key : SettingKeys(settings)) keys.push_back(std::move(key));
  return shared::WriteSettingKeys(file, keys);
}

}  // namespace autorun
