// A fresh key under HKCU\Software\ZarnikTests for one test, removed with everything below it afterwards,
// and raw registry access below it (the code under test has its own).
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sys/registry.h"
#include "sys/text.h"

namespace testing_support {

// Owns one uniquely named key path under HKEY_CURRENT_USER. The constructor does not create the
// key: the first SetValue or MakeKey does. The destructor removes the path whether or not it was
// ever made.
class TestRegistryKey {
 public:
  using Bytes = std::vector<uint8_t>;

  explicit TestRegistryKey(std::string_view prefix = "Key") {
    // The process id, a counter shared by the process and the tick count keep names apart, both
    // across parallel test processes and across tests in one process, e.g. Key_4120_3_9876543.
    static std::atomic<int> counter{0};
    path_ = "\\Software\\ZarnikTests\\" + std::string(prefix) + "_" + std::to_string(GetCurrentProcessId()) + "_" +
            std::to_string(++counter) + "_" + std::to_string(GetTickCount64());
  }
  ~TestRegistryKey() {
    // Sub("") drops the leading backslash to give a path relative to HKEY_CURRENT_USER. Errors are
    // ignored here, so a key that was never created causes no trouble.
    RegDeleteTreeW(HKEY_CURRENT_USER, Sub("").c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\ZarnikTests");  // only when no other test left keys there
  }
  TestRegistryKey(const TestRegistryKey&) = delete;
  TestRegistryKey& operator=(const TestRegistryKey&) = delete;

  // "\"-rooted path of a key below the test key ("" is the test key).
  std::string Path(std::string_view below = "") const {
    // Path("A\\B") gives path_ followed by "\A\B"; an empty argument gives path_ itself.
    return below.empty() ? path_ : path_ + "\\" + std::string(below);
  }
  // The same below HKEY_CURRENT_USER, as the Win32 calls take it.
  std::wstring Sub(std::string_view below) const { return sys::Widen(Path(below).substr(1)); }

  void SetValue(std::string_view key, std::string_view name, DWORD type, const void* data, DWORD size) const {
    HKEY h;
    // RegCreateKeyExW also creates every missing parent, including the test key. On failure,
    // ASSERT_EQ returns from this void function before h is used.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, Sub(key).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr),
              ERROR_SUCCESS);
    // The handle is closed before the result is asserted, because a failing assertion returns at
    // once and would leave it open.
    LSTATUS set = RegSetValueExW(h, sys::Widen(name).c_str(), 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(h);
    ASSERT_EQ(set, ERROR_SUCCESS);
  }
  void Set(std::string_view key, std::string_view name, DWORD type, const Bytes& data) const {
    // An empty vector passes nullptr with size 0, which stores a value with no data.
    SetValue(key, name, type, data.empty() ? nullptr : data.data(), static_cast<DWORD>(data.size()));
  }
  void SetDword(std::string_view key, std::string_view name, DWORD value) const {
    SetValue(key, name, REG_DWORD, &value, sizeof value);
  }
  void SetString(std::string_view key, std::string_view name, std::string_view value) const {
    std::wstring w = sys::Widen(value);
    // The size counts the terminating null: "ab" is 3 wide characters, so 6 bytes.
    SetValue(key, name, REG_SZ, w.c_str(), static_cast<DWORD>((w.size() + 1) * sizeof(wchar_t)));
  }
  void SetBinary(std::string_view key, std::string_view name, const Bytes& bytes) const {
    Set(key, name, REG_BINARY, bytes);
  }
  void MakeKey(std::string_view key) const {
    HKEY h;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, Sub(key).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(h);
  }
  void DeleteValue(std::string_view key, std::string_view name) const {
    HKEY h;
    // This opens rather than creates, so deleting from a key that does not exist fails the
    // assertion.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, Sub(key).c_str(), 0, KEY_ALL_ACCESS, &h), ERROR_SUCCESS);
    LSTATUS deleted = RegDeleteValueW(h, sys::Widen(name).c_str());
    RegCloseKey(h);
    ASSERT_EQ(deleted, ERROR_SUCCESS);
  }
  void DeleteTree(std::string_view key) const {
    // Unlike the destructor, this fails the test when the key is missing.
    ASSERT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, Sub(key).c_str()), ERROR_SUCCESS);
  }

  bool KeyExists(std::string_view key) const {
    HKEY h;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, Sub(key).c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
  }
  // Type and bytes of a value; nullopt when absent.
  std::optional<sys::RegistryValue> Get(std::string_view key, std::string_view name) const {
    sys::RegistryValue value;
    DWORD size = 0;
    std::wstring sub = Sub(key), wname = sys::Widen(name);
    // This first call passes no buffer and only asks for the type and size. RRF_RT_ANY accepts
    // every type, and RRF_NOEXPAND keeps REG_EXPAND_SZ data as stored.
    if (RegGetValueW(HKEY_CURRENT_USER, sub.c_str(), wname.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &value.type, nullptr,
                     &size) != ERROR_SUCCESS)
      return std::nullopt;
    value.data.resize(size);
    RegGetValueW(HKEY_CURRENT_USER, sub.c_str(), wname.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &value.type,
                 value.data.data(), &size);
    // The second call rewrites size with the bytes actually read, and the buffer is trimmed to
    // that count.
    value.data.resize(size);
    return value;
  }
  std::optional<DWORD> GetDword(std::string_view key, std::string_view name) const {
    std::optional<sys::RegistryValue> value = Get(key, name);
    if (!value || value->type != REG_DWORD) return std::nullopt;
    return *reinterpret_cast<const DWORD*>(value->data.data());
  }
  std::optional<std::string> GetString(std::string_view key, std::string_view name) const {
    std::optional<sys::RegistryValue> value = Get(key, name);
    if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ)) return std::nullopt;
    std::wstring w(reinterpret_cast<const wchar_t*>(value->data.data()), value->data.size() / sizeof(wchar_t));
    while (!w.empty() && w.back() == L'\0') w.pop_back();
    return sys::Narrow(w);
  }

  // Every key below the test key (relative path) with its values (name -> type and bytes).
  using Values = std::map<std::string, std::pair<DWORD, Bytes>>;
  std::map<std::string, Values> Dump() const {
    std::map<std::string, Values> tree;
    // The walk starts at the test key, whose relative path is ""; values under subkey A\B land in
    // tree["A\\B"].
    DumpKey("", tree);
    return tree;
  }

 private:
  void DumpKey(const std::string& key, std::map<std::string, Values>& tree) const {
    HKEY h;
    // A key that cannot be opened is left out, so Dump of a test key that was never created is
    // empty.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, Sub(key).c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return;
    // tree[key] adds an entry even for a key with no values, so empty keys still show up in the
    // dump.
    Values& values = tree[key];
    wchar_t name[512];
    BYTE data[4096];
    for (DWORD i = 0;; ++i) {
      DWORD nameLength = 512, size = sizeof data, type = 0;
      // Enumeration stops at the first error. That is ERROR_NO_MORE_ITEMS at the end, but also a
      // name longer than 512 characters or data larger than 4096 bytes.
      if (RegEnumValueW(h, i, name, &nameLength, nullptr, &type, data, &size) != ERROR_SUCCESS) break;
      values[sys::Narrow(std::wstring_view(name, nameLength))] = {type, Bytes(data, data + size)};
    }
    // Subkey names are collected and the handle closed before recursing, so at most one handle is
    // open at any moment.
    std::vector<std::string> subkeys;
    for (DWORD i = 0;; ++i) {
      DWORD nameLength = 512;
      if (RegEnumKeyExW(h, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      subkeys.push_back(sys::Narrow(std::wstring_view(name, nameLength)));
    }
    RegCloseKey(h);
    // Child paths are joined with a backslash, except directly below the test key.
    for (const std::string& sub : subkeys) DumpKey(key.empty() ? sub : key + "\\" + sub, tree);
  }

  std::string path_;
};

}  // namespace testing_support
