// Registry search tests: the roots live below a test key of their own, where entries are planted by
// their real key paths; files the entries name live in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "cleanmanager/engine/registry_scan.h"
#include "support/registry_key.h"
#include "support/temp_folder.h"
#include "sys/text.h"

namespace registry_test {

// The message table's defaults that the registry search uses.
inline std::string Message(int number) {
  // Built on the first call and shared by every later one; a map, so the order of the entries here
  // does not matter.
  static const std::map<int, std::string> texts = {
      {0, "Push button \"Start search\""},
      {2, "Pause"},
      {3, "Continue..."},
      {20, "Please wait search..."},
      {21, "Start search"},
      {22, "Search aborted!"},
      {23, "Count amount keys..."},
      {24, "Searching"},
      {25, "Search completed"},
      {26, "Time"},
      {27, "min"},
      {28, "sec"},
      {35, "The Process of the registry scan not ended! Do You really want to stop the scan and quit?"},
      {39, "Select mask from list!"},
      {7, "Default"},
      {47, "Command is specified for unistall application not defined"},
      {48, "Specified path is not found"},
      {49, "Delete key"},
      {50, "Don't define application path"},
      {51, "Command is not specified"},
      {52, "SubKey Command is not specified"},
      {53, "Key is empty"},
      {54, "SubKey is not specified"},
      {55, "Specified subkey is not found"},
      {56, "Icon path is not specified"},
      {57, "Specified icon file is not found"},
      {58, "Specified TypeLib key is not found"},
      {59, "Specified CLSID key is not found"},
      {60, "Specified help path is not found"},
      {61, "Key not found"},
      {62, "Parametr refer to to missing key"},
      {63, "Icon path is not specified"},
      {64, "Icon file not found"},
      {65, "Source file is not found"},
      {66, "Command key is not found"},
      {67, "Shell key is empty"},
      {68, "Remove value"},
      {69, "Specified help file is not found"},
      {70, "Specified file is not found"},
      {71, "Was not checked"},
      {72, "Specified file or folder is not found"},
      {73, "Removing registry keys..."},
      {74, "Do You really want to fix checked keys?"},
      {76, "Path"},
      {81, "Value"},
      {82, "Data"},
      {83, "Error"},
      {84, "Decision"},
      {98, "Searching registry..."},
  };
  // A number not in the table comes back as "#" and the number, e.g. Message(5) gives "#5", so a
  // caption built from it still shows which text was asked for.
  auto found = texts.find(number);
  if (found != texts.end()) return found->second;
  std::string unknown = std::to_string(number);
  unknown.insert(0, 1, '#');
  return unknown;
}

// A scan host that keeps every finding in the order the scan reports it and never pauses; it stops
// only when `stopped` is set, which a subclass may do from AddFinding.
class CollectingHost : public cleanmanager::RegistryScanHost {
 public:
  void AddFinding(cleanmanager::RegistryFinding&& finding) override { findings.push_back(std::move(finding)); }
  bool Stopped() const override { return stopped; }
  bool Paused() const override { return false; }
  std::vector<cleanmanager::RegistryFinding> findings;
  bool stopped = false;
};

class RegistryScanTest : public ::testing::Test {
 protected:
  // Creates the test key itself first, so the Open on the next line has a key to open.
  RegistryScanTest() {
    testKey_.MakeKey("");
    base_ = sys::RegistryKey::Root(HKEY_CURRENT_USER).Open(testKey_.Path(), KEY_ALL_ACCESS);
    // Every root the scan looks in is resolved below the test key, so planted entries never touch
    // the real hive.
    places_ = cleanmanager::RegistryPlaces::Below(base_);
  }

  // "HKEY_LOCAL_MACHINE\SOFTWARE\..." as the test key's subkey.
  std::string At(const std::string& rootAndPath) const { return rootAndPath; }
  void SetString(const std::string& rootAndPath, const std::string& name, const std::string& value) {
    testKey_.SetString(rootAndPath, name, value);
  }
  void SetExpand(const std::string& rootAndPath, const std::string& name, const std::string& value) {
    // The byte count includes the terminating null: "ab" gives (2 + 1) * 2 = 6 bytes.
    std::wstring w = sys::Widen(value);
    testKey_.SetValue(rootAndPath, name, REG_EXPAND_SZ, w.c_str(),
                      static_cast<DWORD>((w.size() + 1) * sizeof(wchar_t)));
  }
  void SetDword(const std::string& rootAndPath, const std::string& name, DWORD value) {
    testKey_.SetDword(rootAndPath, name, value);
  }
  void MakeKey(const std::string& rootAndPath) { testKey_.MakeKey(rootAndPath); }
  // Paths are taken relative to the test key, the same way SetString and MakeKey take them.
  bool KeyExists(const std::string& rootAndPath) const { return static_cast<bool>(base_.Open(rootAndPath)); }
  bool ValueExists(const std::string& rootAndPath, const std::string& name) const {
    sys::RegistryKey key = base_.Open(rootAndPath);
    // A missing key gives false without reading any value.
    return key && key.ValueExists(name);
  }

  // `places` points at this fixture's member, so a setup, and any scan built from it, must not
  // outlive the fixture.
  cleanmanager::RegistryScanSetup Setup(std::vector<std::string> exclusions = {}) const {
    cleanmanager::RegistryScanSetup setup;
    setup.places = &places_;
    // The system folders are queried afresh on each call.
    setup.folders = shared::QuerySystemFolders();
    setup.message = &Message;
    setup.exclusions = std::move(exclusions);
    return setup;
  }

  // Runs one category (or all given) and returns what it found.
  std::vector<cleanmanager::RegistryFinding> Scan(int category, std::vector<std::string> exclusions = {}) {
    // The host lives only for this call; its findings are copied out on return.
    CollectingHost host;
    cleanmanager::RegistryScan scan(Setup(std::move(exclusions)), host);
    scan.RunCategory(category, true);
    return host.findings;
  }

  // An existing file in the temporary folder, lower-cased as the checkers report paths.
  std::string File(const std::string& name) { return sys::LowerCase(temp_.Write(name, "x")); }
  // A path in the temporary folder that does not exist.
  std::string Missing(const std::string& name) const { return sys::LowerCase(temp_.Path() + "\\" + name); }

  // Declared before base_ and places_, so those two are destroyed first, before the test key and
  // the temporary folder go.
  testing_support::TestRegistryKey testKey_{"RegScan"};
  testing_support::TempFolder temp_;
  sys::RegistryKey base_;
  cleanmanager::RegistryPlaces places_;
};

// Key paths of the findings, for comparing what was found with what should be.
inline std::vector<std::string> Keys(const std::vector<cleanmanager::RegistryFinding>& findings) {
  std::vector<std::string> keys;
  // Root and path are joined without a separator, because the path begins with its backslash:
  // "HKEY_CURRENT_USER" + "\\Software\\Vendor\\App" matches the text given to SetString.
  for (const auto& finding : findings) keys.push_back(finding.root + finding.key);
  return keys;
}

// Sorts its own copy and leaves the caller's vector unchanged, for comparisons where the
// registry's order of values is its own.
inline std::vector<std::string> Sorted(std::vector<std::string> texts) {
  std::sort(texts.begin(), texts.end());
  return texts;
}

}  // namespace registry_test
