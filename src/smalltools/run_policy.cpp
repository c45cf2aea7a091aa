/*
 * Keeps the run policy under the current user's kPolicyKey. Two DWORD values, kAllowValue and
 * kBlockValue, each switch on one mode when set to 1. Each mode's list is a subkey named after its
 * value and holds string values named "1", "2", and so on. The window calls ReadPolicyMode and
 * ReadPolicyList on start and on a mode change, SavePolicyList after each edit, and
 * WritePolicyMode on apply. ApplyCommandLineSwitches appends one entry at process start. Names are
 * stored without folders and compared ignoring ASCII case.
 */
#include "smalltools/run_policy.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "sys/registry_key.h"
#include "sys/text.h"

namespace smalltools {
namespace {

constexpr std::string_view kAllowValue = "VazorudaDuv";
constexpr std::string_view kBlockValue = "DisallowRun";

// Every read and write in this file goes under HKEY_CURRENT_USER.
sys::RegistryKey User() { return sys::RegistryKey::Root(HKEY_CURRENT_USER); }

// A list's subkey has the same name as its mode's switch value: "DisallowRun" gives kPolicyKey +
// "\DisallowRun".
std::string ListKey(std::string_view list) { return std::string(kPolicyKey) + "\\" + std::string(list); }

DWORD ReadDword(const sys::RegistryKey& key, std::string_view name) {
  std::optional<sys::RegistryValue> value = key ? key.ReadValue(name) : std::nullopt;
  // A missing key or value, a type other than REG_DWORD, or data shorter than four bytes all read
  // as 0, which means the mode is off.
  if (!value || value->type != REG_DWORD || value->data.size() < sizeof(DWORD)) return 0;
  DWORD number;
  std::memcpy(&number, value->data.data(), sizeof number);
  return number;
}

[[nodiscard]] bool WriteDword(const sys::RegistryKey& key, std::string_view name, DWORD number) {
  auto bytes = reinterpret_cast<const uint8_t*>(&number);
  return key.WriteValue(name, REG_DWORD, {bytes, sizeof number});
}

[[nodiscard]] bool WriteText(const sys::RegistryKey& key, std::string_view name, std::string_view text) {
  std::wstring wide = sys::Widen(text);
  auto bytes = reinterpret_cast<const uint8_t*>(wide.c_str());
  // The length counts the terminating wide null: "a.exe" is 6 wchar_t, which is 12 bytes.
  return key.WriteValue(name, REG_SZ, {bytes, (wide.size() + 1) * sizeof(wchar_t)});
}

// A value that is already gone counts as deleted.
[[nodiscard]] bool DeleteValue(const sys::RegistryKey& key, std::string_view name) {
  return key.DeleteValue(name) || GetLastError() == ERROR_FILE_NOT_FOUND;
}

std::string_view ListName(RunPolicyMode mode) {
  // RunAll has no list and maps to an empty name; the callers return before using it.
  return mode == RunPolicyMode::AllowOnlyListed ? kAllowValue : mode == RunPolicyMode::BlockListed ? kBlockValue : "";
}

// Only A to Z are folded; every other byte, non-ASCII included, has to match exactly.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool SameAsciiFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

}  // namespace

RunPolicyMode ReadPolicyMode() {
  sys::RegistryKey policy = User().Open(kPolicyKey, KEY_READ);
  // The allow value is tested first, so when both values are 1 the result is AllowOnlyListed. Any
  // number other than 1 counts as off.
  if (ReadDword(policy, kAllowValue) == 1) return RunPolicyMode::AllowOnlyListed;
  if (ReadDword(policy, kBlockValue) == 1) return RunPolicyMode::BlockListed;
  return RunPolicyMode::RunAll;
}

std::vector<std::string> ReadPolicyList(RunPolicyMode mode) {
  std::vector<std::string> list;
  if (mode == RunPolicyMode::RunAll) return list;
  sys::RegistryKey key = User().Open(ListKey(ListName(mode)), KEY_READ);
  if (!key) return list;
  // A key that cannot be listed gives the names listed so far.
  (void)key.ForEachValue([&](const sys::RegistryEntry& value) {
    // Non-text values are skipped. The list keeps the order in which the values are enumerated.
    if (value.IsText()) list.push_back(value.Text());
    return true;
  });
  return list;
}

bool SavePolicyList(RunPolicyMode mode, std::span<const std::string> list) {
  if (mode == RunPolicyMode::RunAll) return true;
  sys::RegistryKey user = User();
  std::string path = ListKey(ListName(mode));
  // The subkey is deleted and rebuilt so that removed names vanish and the numbers run from 1
  // again.
  if (user.SubKeyExists(path) && !user.DeleteTree(path)) return false;
  sys::RegistryKey key = user.Create(path, KEY_ALL_ACCESS);
  if (!key) return false;
  int number = 0;
  for (const std::string& name : list)
    if (!name.empty() && !WriteText(key, sys::IntToStr(++number), name)) return false;
  return true;
}

bool WritePolicyMode(RunPolicyMode mode) {
  if (mode == RunPolicyMode::RunAll) {
    sys::RegistryKey policy = User().Open(kPolicyKey, KEY_READ | KEY_WRITE);
    // A missing policy key means neither switch is set, which counts as success.
    if (!policy) return GetLastError() == ERROR_FILE_NOT_FOUND;
    bool allow = DeleteValue(policy, kAllowValue);
    // Both deletes are tried even when the first one fails.
    return DeleteValue(policy, kBlockValue) && allow;
  }
  sys::RegistryKey policy = User().Create(kPolicyKey, KEY_ALL_ACCESS);
  if (!policy) return false;
  std::string_view other = mode == RunPolicyMode::AllowOnlyListed ? kBlockValue : kAllowValue;
  // The other switch is deleted before this one is set, so this code never leaves both at 1.
  return DeleteValue(policy, other) && WriteDword(policy, ListName(mode), 1);
}

std::string PolicyFileName(std::string_view program) {
  // The name is cut after the last backslash, slash or colon: "C:\Tools\far.exe" and "C:far.exe"
  // both give "far.exe". A trailing separator gives "".
  size_t folderEnd = program.find_last_of("\\/:");
  return std::string(folderEnd == std::string_view::npos ? program : program.substr(folderEnd + 1));
}

bool IsPolicyName(std::string_view name) {
  return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
    return static_cast<unsigned char>(c) < 32 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
  });
}

int FindPolicyEntry(std::span<const std::string> list, std::string_view name) {
  // The search runs from the end, so with duplicates the index of the last match is returned.
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
    if (SameAsciiFolded(list[i], name)) return i;
  return -1;
}

bool AddSafetyEntries(std::vector<std::string>& list) {
  // When the name is already present, the list is left unchanged and false tells the caller there
  // is nothing to save.
  if (FindPolicyEntry(list, "holmestra.exe") >= 0) return false;
  list.push_back("holmestra.exe");
  list.push_back("ralvinto.exe");
  return true;
}

bool ApplyCommandLineSwitches(std::span<const std::string> arguments) {
  if (arguments.empty()) return false;
  std::string_view list = arguments[0] == "/add_to_exclude_list"   ? kAllowValue
                          : arguments[0] == "/add_to_include_list" ? kBlockValue
                                                                   : "";
  std::string program = arguments.size() < 2 ? std::string() : PolicyFileName(arguments[1]);
  // An unknown switch, a missing program argument or an invalid name writes nothing.
  if (list.empty() || !IsPolicyName(program)) return false;
  sys::RegistryKey key = User().Create(ListKey(list), KEY_ALL_ACCESS);
  std::optional<sys::RegistryKeyInfo> info = key ? key.Info() : std::nullopt;
  if (!info) return false;
  // Values numbered otherwise than 1 to n may hold the next number already.
  DWORD number = info->values + 1;
  while (key.ValueExists(sys::IntToStr(number))) ++number;
  // Example: values "1" and "3" give a count of 2, so "3" is tried first; it is taken, and "4" is
  // written.
  return WriteText(key, sys::IntToStr(number), program);
}

}  // namespace smalltools
