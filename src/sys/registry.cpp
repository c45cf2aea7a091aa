/*
 * Keeps one root, one view and at most one open key, and hands each key and value operation to
 * RegistryKey, which leaves a Win32 code in the thread's last error when it fails. After most
 * calls, Record copies that code into lastError_ (ERROR_SUCCESS after a success); the typed
 * readers overwrite it with ERROR_DATATYPE_MISMATCH when the type is wrong. The open key's path is
 * stored with exactly one leading backslash, and DeleteKey compares it with the path to delete.
 * Changing the root or the view, or opening another key, closes the current key first.
 */
#include "sys/registry.h"

#include <cstring>

#include "sys/text.h"

namespace sys {
namespace {

struct RootEntry {
  HKEY root;
  const char* name;
};

// Searched in order by RootFromName and RootName; the first entry that matches wins.
const RootEntry kRoots[] = {
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},
    {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},
    {HKEY_USERS, "HKEY_USERS"},
    {HKEY_PERFORMANCE_DATA, "HKEY_PERFORMANCE_DATA"},
    {HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG"},
    {HKEY_DYN_DATA, "HKEY_DYN_DATA"},
};

// Folds case for ASCII only: 'a'..'z' are raised by 32, so "hkey_users" matches "HKEY_USERS",
// while other bytes must be equal.
bool AsciiSameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x -= 32;
    if (y >= 'a' && y <= 'z') y -= 32;
    if (x != y) return false;
  }
  return true;
}

// "Software\X" and "\Software\X" both give "\Software\X"; an empty path gives "\".
std::string NormalPath(std::string_view path) {
  if (!path.empty() && path.front() == '\\') path.remove_prefix(1);
  std::string normal(1, '\\');
  normal.append(path);
  return normal;
}

// "\A\B" lies at or below "\A" (ignoring case, whole components only).
bool IsAtOrBelow(std::string_view path, std::string_view parent) {
  // Trace: path "\A\B" and parent "\A" share the prefix and path[2] is '\', so the result is true.
  // "\AB" fails on 'B'. A parent that ends in '\', such as "\", accepts any path it prefixes.
  if (path.size() < parent.size() || !SameText(path.substr(0, parent.size()), parent)) return false;
  return path.size() == parent.size() || path[parent.size()] == '\\' || parent.back() == '\\';
}

// The terminating NUL is copied as well: "ab" becomes 6 bytes, two for each of a, b and NUL.
std::vector<uint8_t> StringBytes(std::string_view value) {
  std::wstring w = Widen(value);
  std::vector<uint8_t> data((w.size() + 1) * sizeof(wchar_t));
  std::memcpy(data.data(), w.c_str(), data.size());
  return data;
}

}  // namespace

Registry::Registry(HKEY root) : root_(root) {}

Registry::~Registry() { CloseKey(); }

// Call this right after an operation that sets the thread's last error when it fails.
bool Registry::Record(bool ok) {
  lastError_ = ok ? ERROR_SUCCESS : static_cast<LONG>(GetLastError());
  return ok;
}

void Registry::SetRoot(HKEY root) {
  // An unchanged root keeps the open key; a new one closes it so key_ and path_ never refer to the
  // old root.
  if (root == root_) return;
  CloseKey();
  root_ = root;
}

void Registry::SetView(RegistryView view) {
  if (view == view_) return;
  CloseKey();
  view_ = view;
}

std::optional<HKEY> Registry::RootFromName(std::string_view name) {
  for (const RootEntry& entry : kRoots)
    if (AsciiSameText(name, entry.name)) return entry.root;
  return std::nullopt;
}

std::string Registry::RootName(HKEY root) {
  for (const RootEntry& entry : kRoots)
    if (entry.root == root) return entry.name;
  // A handle not in the table yields an empty name.
  return {};
}

bool Registry::OpenKey(std::string_view path, bool canCreate) {
  // Closing first means a failed open leaves no key open and CurrentPath empty.
  CloseKey();
  RegistryKey root = RootKey();
  RegistryKey key;
  if (canCreate) {
    // Create opens the key if it exists, otherwise it creates every missing key along the path.
    key = root.Create(path, KEY_READ | KEY_WRITE);
  } else {
    key = root.Open(path, KEY_READ | KEY_WRITE);
    // A key the user may only read (a machine key without rights) still opens for reading.
    if (!key && GetLastError() == ERROR_ACCESS_DENIED) key = root.Open(path, KEY_READ);
  }
  // Record picks up the last error of the final Open or Create attempt.
  if (!Record(static_cast<bool>(key))) return false;
  key_ = std::move(key);
  // The normalized form is what DeleteKey compares against.
  path_ = NormalPath(path);
  return true;
}

bool Registry::OpenKeyReadOnly(std::string_view path) {
  CloseKey();
  RegistryKey key = RootKey().Open(path, KEY_READ);
  if (!Record(static_cast<bool>(key))) return false;
  key_ = std::move(key);
  path_ = NormalPath(path);
  return true;
}

void Registry::CloseKey() {
  key_.Close();
  // Clearing path_ keeps CurrentPath empty whenever no key is open.
  path_.clear();
}

bool Registry::KeyExists(std::string_view path) {
  // A key that exists but denies access also counts as existing. Success leaves lastError_
  // unchanged.
  if (RootKey().SubKeyExists(path)) return true;
  lastError_ = static_cast<LONG>(GetLastError());
  return false;
}

bool Registry::DeleteKey(std::string_view path) {
  std::string normal = NormalPath(path);
  // An empty path would name the root itself: deleting it would wipe the whole hive (DeleteTree refuses it).
  if (normal.size() > 1 && key_ && IsAtOrBelow(path_, normal)) CloseKey();
  // The path is taken from the root, not from the open key.
  return Record(RootKey().DeleteTree(path));
}

bool Registry::ValueExists(std::string_view name) { return Record(key_.ValueExists(name)); }

std::optional<RegistryValue> Registry::ReadValue(std::string_view name) {
  // With no key open this fails with ERROR_INVALID_HANDLE.
  std::optional<RegistryValue> value = key_.ReadValue(name);
  Record(value.has_value());
  return value;
}

std::optional<std::string> Registry::ReadString(std::string_view name) {
  std::optional<RegistryValue> value = ReadValue(name);
  if (!value) return std::nullopt;
  // REG_MULTI_SZ and other types are refused. The mismatch code replaces the ERROR_SUCCESS that
  // ReadValue recorded.
  if (value->type != REG_SZ && value->type != REG_EXPAND_SZ) {
    lastError_ = ERROR_DATATYPE_MISMATCH;
    return std::nullopt;
  }
  return RegistryDataText(value->data);
}

std::optional<uint32_t> Registry::ReadInteger(std::string_view name) {
  std::optional<RegistryValue> value = ReadValue(name);
  if (!value) return std::nullopt;
  // The value must be exactly four bytes; REG_QWORD and REG_DWORD_BIG_ENDIAN have other type codes
  // and are refused.
  if (value->type != REG_DWORD || value->data.size() != sizeof(uint32_t)) {
    lastError_ = ERROR_DATATYPE_MISMATCH;
    return std::nullopt;
  }
  uint32_t result;
  // memcpy reads the bytes without assuming the buffer is aligned for uint32_t.
  std::memcpy(&result, value->data.data(), sizeof result);
  return result;
}

std::optional<std::vector<uint8_t>> Registry::ReadBinary(std::string_view name) {
  std::optional<RegistryValue> value = ReadValue(name);
  if (!value) return std::nullopt;
  if (value->type != REG_BINARY) {
    lastError_ = ERROR_DATATYPE_MISMATCH;
    return std::nullopt;
  }
  return std::move(value->data);
}

std::vector<std::string> Registry::GetValueNames() {
  std::vector<std::string> names;
  // Names listed before a failure are still returned; lastError_ tells whether the list is
  // complete.
  Record(key_.ForEachValue([&](const RegistryEntry& entry) {
    names.emplace_back(entry.name);
    return true;
  }));
  return names;
}

std::vector<std::string> Registry::GetKeyNames() {
  std::vector<std::string> names;
  Record(key_.ForEachSubKey([&](const RegistryEntry& entry) {
    names.emplace_back(entry.name);
    return true;
  }));
  return names;
}

bool Registry::WriteValue(std::string_view name, const RegistryValue& value) {
  return Record(key_.WriteValue(name, value.type, value.data));
}

bool Registry::WriteString(std::string_view name, std::string_view value) {
  // StringBytes already ends in a NUL, so WriteValue stores the data unchanged.
  return WriteValue(name, RegistryValue{REG_SZ, StringBytes(value)});
}

bool Registry::WriteExpandString(std::string_view name, std::string_view value) {
  return WriteValue(name, RegistryValue{REG_EXPAND_SZ, StringBytes(value)});
}

bool Registry::WriteInteger(std::string_view name, uint32_t value) {
  std::vector<uint8_t> data(sizeof value);
  std::memcpy(data.data(), &value, sizeof value);
  return WriteValue(name, RegistryValue{REG_DWORD, std::move(data)});
}

bool Registry::WriteBinary(std::string_view name, const std::vector<uint8_t>& data) {
  return WriteValue(name, RegistryValue{REG_BINARY, data});
}

// An empty name deletes the key's default value.
bool Registry::DeleteValue(std::string_view name) { return Record(key_.DeleteValue(name)); }

}  // namespace sys
