// A plug-in file in a fresh folder and a unique key under HKCU\Software\ZarnikTests for reading and
// applying registry objects; the key is removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "shared/temp_folder.h"
#include "sys/ini.h"
#include "sys/registry.h"
#include "sys/text.h"
#include "tweakmanager/plugin_format.h"
#include "tweakmanager/registry_object.h"

namespace testing_support {

// Each test gets its own key under HKCU, named from the process id and a counter, so tests in
// parallel processes and tests run one after another in one process never share registry state.
class RegistryObjectFixture : public ::testing::Test {
 protected:
  RegistryObjectFixture() {
    // Shared by every fixture instance in the process; the pre-increment makes the first test's
    // key end in "_1".
    static std::atomic<int> counter{0};
    // Keeps the leading backslash, e.g. "\Software\ZarnikTests\RegObj_4120_3"; raw Win32 calls
    // drop it with substr(1).
    base_ =
        "\\Software\\ZarnikTests\\RegObj_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter);
  }
  ~RegistryObjectFixture() override {
    // The wrapper's key is closed before the tree is deleted, so no handle of registry_ stays open
    // on a key being removed.
    registry_.CloseKey();
    // RegDeleteTreeW takes a path relative to HKCU without a leading backslash; its result is
    // ignored, so a test that never created the key still tears down quietly.
    RegDeleteTreeW(HKEY_CURRENT_USER, sys::Widen(base_.substr(1)).c_str());
  }

  // The plug-in text with every "%BASE%" replaced by the test's key path.
  void Load(const std::string& text, std::string osCode = "XP", std::string language = "english") {
    // The substitution happens before the file is written, so the plug-in sees real key paths and
    // never the placeholder.
    std::string file = folder_.Write("test.plg", sys::ReplaceAll(text, "%BASE%", base_));
    // The previous PluginFile was built over ini_, so it is destroyed before ini_ is reopened on
    // the new file.
    plugin_.reset();
    ini_.Open(file);
    // PluginFile takes language before osCode, the reverse of this method's parameter order.
    plugin_.emplace(ini_, std::move(language), std::move(osCode));
  }

  // A plug-in of one object [o]; lines are its keys.
  void LoadObject(const std::string& lines, std::string osCode = "XP") {
    // A minimal valid plug-in: [main] lists the single object o and [english] gives the name for
    // the default language; the caller's lines become the keys of [o].
    Load("[main]\nversion=1\nobjects=o\n[english]\nname=Test\n[o]\n" + lines + "\n", std::move(osCode));
  }

  tweakmanager::RegistryContext Context(bool allUsers = false) {
    // Holds references to *plugin_ and registry_, so Load or LoadObject must run first;
    // dereferencing an empty plugin_ is undefined.
    tweakmanager::RegistryContext context{.plugin = *plugin_, .registry = registry_, .allUsersMode = allUsers};
    // Both logs are switched on and every line and notice is collected, so tests can check the log
    // with Logged and LogContains.
    context.logReading = context.logWriting = true;
    context.log = [this](const std::string& line) { log_.push_back(line); };
    context.notice = [this](const std::string& text) { notices_.push_back(text); };
    return context;
  }

  // Raw registry access below the test key ("" is the test key itself).
  std::wstring Sub(const std::string& sub) const {
    // For example, Sub("a\\b") under base "\Software\ZarnikTests\RegObj_7_2" gives
    // "Software\ZarnikTests\RegObj_7_2\a\b".
    std::string path = base_.substr(1) + (sub.empty() ? "" : "\\" + sub);
    return sys::Widen(path);
  }
  void SetValue(const std::string& sub, const std::string& name, DWORD type, const void* data, DWORD size) {
    // ASSERT_EQ in a void helper only returns from the helper, so the calling test goes on after a
    // failed write, with the failure recorded.
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, Sub(sub).c_str(), sys::Widen(name).c_str(), type, data, size),
              ERROR_SUCCESS);
  }
  void SetDword(const std::string& sub, const std::string& name, DWORD value) {
    SetValue(sub, name, REG_DWORD, &value, sizeof value);
  }
  void SetString(const std::string& sub, const std::string& name, const std::string& value) {
    std::wstring w = sys::Widen(value);
    // The size counts the terminating null: "ab" is stored as 3 wide characters, 6 bytes.
    SetValue(sub, name, REG_SZ, w.c_str(), static_cast<DWORD>((w.size() + 1) * sizeof(wchar_t)));
  }
  void SetBinary(const std::string& sub, const std::string& name, const std::vector<uint8_t>& bytes) {
    SetValue(sub, name, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
  }
  void MakeKey(const std::string& sub) {
    HKEY key;
    // Creates the key or opens it if present; the handle is closed at once because only the key's
    // existence matters.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, Sub(sub).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  bool KeyExists(const std::string& sub) const {
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, Sub(sub).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }
  // Type and bytes of a value; nullopt when absent.
  std::optional<sys::RegistryValue> Get(const std::string& sub, const std::string& name) const {
    sys::RegistryValue value;
    DWORD size = 0;
    std::wstring key = Sub(sub), wname = sys::Widen(name);
    // The first call passes no buffer and only learns the type and byte count; RRF_NOEXPAND keeps
    // REG_EXPAND_SZ text unexpanded, and RRF_RT_ANY accepts every type.
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), wname.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &value.type, nullptr,
                     &size) != ERROR_SUCCESS)
      return std::nullopt;
    value.data.resize(size);
    RegGetValueW(HKEY_CURRENT_USER, key.c_str(), wname.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &value.type,
                 value.data.data(), &size);
    // Shrinks to the byte count the second call reports; that call's result is not checked.
    value.data.resize(size);
    return value;
  }
  std::optional<DWORD> GetDword(const std::string& sub, const std::string& name) const {
    std::optional<sys::RegistryValue> value = Get(sub, name);
    if (!value || value->type != REG_DWORD) return std::nullopt;
    return *reinterpret_cast<const DWORD*>(value->data.data());
  }
  std::optional<std::string> GetString(const std::string& sub, const std::string& name) const {
    std::optional<sys::RegistryValue> value = Get(sub, name);
    if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ)) return std::nullopt;
    // The bytes are read as wide characters and trailing nulls are dropped, so "ab" stored with
    // its terminator reads back as "ab".
    std::wstring w(reinterpret_cast<const wchar_t*>(value->data.data()), value->data.size() / sizeof(wchar_t));
    while (!w.empty() && w.back() == L'\0') w.pop_back();
    return sys::Narrow(w);
  }

  // Needs the whole log line to match; LogContains below accepts a substring.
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
  std::string base_;  // "\Software\ZarnikTests\..."
  sys::IniReader ini_;
  // Empty until Load; Context dereferences it.
  std::optional<tweakmanager::PluginFile> plugin_;
  sys::Registry registry_;
  std::vector<std::string> log_;
  std::vector<std::string> notices_;
};

}  // namespace testing_support
