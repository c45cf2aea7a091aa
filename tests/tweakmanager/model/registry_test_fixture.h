// A plug-in file in a fresh folder and a unique key under HKCU\Software\ZarnikTests for reading and
// applying registry objects; the key is removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "support/registry_key.h"
#include "support/temp_folder.h"
#include "sys/ini.h"
#include "sys/registry.h"
#include "sys/text.h"
#include "tweakmanager/model/plugin_format.h"
#include "tweakmanager/model/registry_object.h"

namespace testing_support {

class RegistryObjectFixture : public ::testing::Test, protected TestRegistryKey {
 protected:
  RegistryObjectFixture() : TestRegistryKey("RegObj"), base_(Path()) {}
  ~RegistryObjectFixture() override { registry_.CloseKey(); }

  // The plug-in text with every "%BASE%" replaced by the test's key path.
  void Load(const std::string& text, std::string osCode = "XP", std::string language = "english") {
    std::string file = folder_.Write("test.plg", sys::ReplaceAll(text, "%BASE%", base_));
    plugin_.reset();
    EXPECT_TRUE(ini_.Open(file));
    plugin_.emplace(ini_, std::move(language), std::move(osCode));
  }

  // A plug-in of one object [o]; lines are its keys.
  void LoadObject(const std::string& lines, std::string osCode = "XP") {
    Load("[main]\nversion=1\nobjects=o\n[english]\nname=Test\n[o]\n" + lines + "\n", std::move(osCode));
  }

  tweakmanager::RegistryContext Context(bool allUsers = false) {
    tweakmanager::RegistryContext context{.plugin = *plugin_, .registry = registry_, .allUsersMode = allUsers};
    context.logReading = context.logWriting = true;
    context.log = [this](const std::string& line) { log_.push_back(line); };
    context.notice = [this](const std::string& text) { notices_.push_back(text); };
    return context;
  }

  bool Logged(const std::string& line) const {
    for (const std::string& l : log_)
      if (l == line) return true;
    return false;
  }
  bool LogContains(const std::string& text) const {
    for (const std::string& l : log_)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  TempFolder folder_;
  const std::string base_;  // "\Software\ZarnikTests\..."
  sys::IniReader ini_;
  std::optional<tweakmanager::PluginFile> plugin_;
  sys::Registry registry_;
  std::vector<std::string> log_;
  std::vector<std::string> notices_;
};

}  // namespace testing_support
