// What the small tools' tests share: the real registry places the tools change, put back after each
// test, and raw access to them.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "smalltools/app_paths.h"
#include "smalltools/paths_window.h"
#include "smalltools/restrict_window.h"
#include "smalltools/run_policy.h"
#include "support/language_check.h"
#include "support/temp_folder.h"
#include "sys/ini.h"
#include "sys/text.h"

namespace smalltools_test {

inline std::wstring W(const std::string& text) { return sys::Widen(text); }

// Raw registry access below a root, apart from the code under test.
struct RawKey {
  HKEY root;
  std::string path;

  void SetString(const std::string& name, const std::string& value) const {
    HKEY h;
    ASSERT_EQ(RegCreateKeyExW(root, W(path).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr),
              ERROR_SUCCESS);
    std::wstring w = W(value);
    RegSetValueExW(h, W(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(w.c_str()),
                   static_cast<DWORD>((w.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(h);
  }
  void SetDword(const std::string& name, DWORD value) const {
    HKEY h;
    ASSERT_EQ(RegCreateKeyExW(root, W(path).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(h, W(name).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(h);
  }
  RawKey Sub(const std::string& name) const { return {root, path + "\\" + name}; }
  bool Exists() const {
    HKEY h;
    if (RegOpenKeyExW(root, W(path).c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
  }
  std::optional<std::string> GetString(const std::string& name) const {
    wchar_t data[2048];
    DWORD size = sizeof data;
    if (RegGetValueW(root, W(path).c_str(), W(name).c_str(), RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
      return std::nullopt;
    return sys::Narrow(data);
  }
  std::optional<DWORD> GetDword(const std::string& name) const {
    DWORD data = 0, size = sizeof data;
    if (RegGetValueW(root, W(path).c_str(), W(name).c_str(), RRF_RT_REG_DWORD, nullptr, &data, &size) != ERROR_SUCCESS)
      return std::nullopt;
    return data;
  }
  // Value names and their texts, in the registry's order.
  std::map<std::string, std::string> Strings() const {
    std::map<std::string, std::string> values;
    HKEY h;
    if (RegOpenKeyExW(root, W(path).c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return values;
    for (DWORD i = 0;; ++i) {
      wchar_t name[256];
      wchar_t data[1024];
      DWORD nameLength = 256, size = sizeof data, type = 0;
      if (RegEnumValueW(h, i, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS)
        break;
      if (type == REG_SZ) values[sys::Narrow(std::wstring_view(name, nameLength))] = sys::Narrow(data);
    }
    RegCloseKey(h);
    return values;
  }
  void DeleteTree() const { RegDeleteTreeW(root, W(path).c_str()); }
  void DeleteValue(const std::string& name) const { RegDeleteKeyValueW(root, W(path).c_str(), W(name).c_str()); }
};

inline RawKey PolicyKey() { return {HKEY_CURRENT_USER, std::string(smalltools::kPolicyKey)}; }

// The run-restriction policy of the test prefix's user is cleared before and after each test.
class PolicyGuard {
 public:
  PolicyGuard() { Clear(); }
  ~PolicyGuard() { Clear(); }
  static void Clear() {
    RawKey policy = PolicyKey();
    policy.Sub("VazorudaDuv").DeleteTree();
    policy.Sub("DisallowRun").DeleteTree();
    policy.DeleteValue("VazorudaDuv");
    policy.DeleteValue("DisallowRun");
  }
};

// Aliases of the machine's App Paths key made by one test, with names of their own, removed afterwards.
class AppPathsGuard {
 public:
  ~AppPathsGuard() {
    for (const std::string& name : names_) Entry(name).DeleteTree();
  }
  // A fresh alias name; Add also writes the entry.
  std::string Name(const std::string& stem = "tool") {
    static std::atomic<int> counter{0};
    std::string name =
        "zarnik_" + stem + "_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter) + ".exe";
    names_.push_back(name);
    return name;
  }
  std::string Add(const std::string& command, const std::string& folder = "", const std::string& stem = "tool") {
    std::string name = Name(stem);
    RawKey entry = Entry(name);
    entry.SetString("", command);
    if (!folder.empty()) entry.SetString("Path", folder);
    return name;
  }
  // Takes a name made elsewhere into the clean-up.
  void Forget(const std::string& name) { names_.push_back(name); }
  static RawKey Entry(const std::string& name) {
    return {HKEY_LOCAL_MACHINE, std::string(smalltools::kAppPathsKey) + "\\" + name};
  }

 private:
  std::vector<std::string> names_;
};

// A program folder whose suite settings choose the language and whose Language folder holds the
// shipped file of that language.
class ShippedLanguage {
 public:
  ShippedLanguage(std::string_view prefix, std::string_view language)
      : reader_(testing_support::ShippedLanguageFile(prefix, language)), texts_(reader_) {
    folder_.Write("ralvinto.ini", "[Main]\r\nlanguage=" + std::string(language) + "\r\n");
    testing_support::CopyShippedLanguageFile(Folder(), prefix, language);
  }
  std::string Folder() const { return folder_.Path() + "\\"; }
  const testing_support::FileTexts& Texts() const { return texts_; }
  // Each tool's setup for this folder, its texts (and messages) read from the file.
  smalltools::PathsSetup PathsSetup() const {
    smalltools::PathsManager program;
    program.SetFolder(Folder());
    return smalltools::PathsSetup::Of(program);
  }
  smalltools::RestrictSetup RestrictSetup() const {
    smalltools::RestrictManager program;
    program.SetFolder(Folder());
    return smalltools::RestrictSetup::Of(program);
  }

 private:
  testing_support::TempFolder folder_;
  sys::IniReader reader_;
  testing_support::FileTexts texts_;
};

}  // namespace smalltools_test
