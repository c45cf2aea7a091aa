#include "sys/registry.h"

#include <cstring>

#include "sys/text.h"

namespace sys {
namespace {

struct RootEntry {
  HKEY root;
  const char* name;
};

const RootEntry kRoots[] = {
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},
    {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},
    {HKEY_USERS, "HKEY_USERS"},
    {HKEY_PERFORMANCE_DATA, "HKEY_PERFORMANCE_DATA"},
    {HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG"},
    {HKEY_DYN_DATA, "HKEY_DYN_DATA"},
};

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

// The key path below the root in the form the W calls take: no leading backslash.
std::wstring SubKey(std::string_view path) {
  if (!path.empty() && path.front() == '\\') path.remove_prefix(1);
  return Widen(path);
}

std::string NormalPath(std::string_view path) {
  if (!path.empty() && path.front() == '\\') path.remove_prefix(1);
  std::string normal(1, '\\');
  normal.append(path);
  return normal;
}

// "\A\B" lies at or below "\A" (ignoring case, whole components only).
bool IsAtOrBelow(std::string_view path, std::string_view parent) {
  if (path.size() < parent.size() || !SameText(path.substr(0, parent.size()), parent)) return false;
  return path.size() == parent.size() || path[parent.size()] == '\\' || parent.back() == '\\';
}

std::vector<uint8_t> StringBytes(std::string_view value) {
  std::wstring w = Widen(value);
  std::vector<uint8_t> data((w.size() + 1) * sizeof(wchar_t));
  std::memcpy(data.data(), w.c_str(), data.size());
  return data;
}

}  // namespace

Registry::Registry(HKEY root) : root_(root) {}

Registry::~Registry() { CloseKey(); }

void Registry::SetRoot(HKEY root) {
  if (root == root_) return;
  CloseKey();
  root_ = root;
}

std::optional<HKEY> Registry::RootFromName(std::string_view name) {
  for (const RootEntry& entry : kRoots)
    if (AsciiSameText(name, entry.name)) return entry.root;
  return std::nullopt;
}

std::string Registry::RootName(HKEY root) {
  for (const RootEntry& entry : kRoots)
    if (entry.root == root) return entry.name;
  return {};
}

bool Registry::OpenKey(std::string_view path, bool canCreate) {
  CloseKey();
  std::wstring sub = SubKey(path);
  HKEY key = nullptr;
  LONG rc;
  if (canCreate) {
    rc = RegCreateKeyExW(root_, sub.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key,
                         nullptr);
  } else {
    rc = RegOpenKeyExW(root_, sub.c_str(), 0, KEY_READ | KEY_WRITE, &key);
    // A key the user may only read (a machine key without rights) still opens for reading.
    if (rc == ERROR_ACCESS_DENIED) rc = RegOpenKeyExW(root_, sub.c_str(), 0, KEY_READ, &key);
  }
  lastError_ = rc;
  if (rc != ERROR_SUCCESS) return false;
  key_ = key;
  path_ = NormalPath(path);
  return true;
}

bool Registry::OpenKeyReadOnly(std::string_view path) {
  CloseKey();
  HKEY key = nullptr;
  LONG rc = RegOpenKeyExW(root_, SubKey(path).c_str(), 0, KEY_READ, &key);
  lastError_ = rc;
  if (rc != ERROR_SUCCESS) return false;
  key_ = key;
  path_ = NormalPath(path);
  return true;
}

void Registry::CloseKey() {
  if (key_) RegCloseKey(key_);
  key_ = nullptr;
  path_.clear();
}

bool Registry::KeyExists(std::string_view path) {
  HKEY key = nullptr;
  LONG rc = RegOpenKeyExW(root_, SubKey(path).c_str(), 0, KEY_QUERY_VALUE, &key);
  if (rc == ERROR_SUCCESS) RegCloseKey(key);
  // A key we may not open still exists.
  if (rc == ERROR_SUCCESS || rc == ERROR_ACCESS_DENIED) return true;
  lastError_ = rc;
  return false;
}

bool Registry::DeleteKey(std::string_view path) {
  std::wstring sub = SubKey(path);
  // An empty path would name the root itself: deleting it would wipe the whole hive.
  if (sub.empty()) {
    lastError_ = ERROR_INVALID_PARAMETER;
    return false;
  }
  std::string normal = NormalPath(path);
  if (key_ && IsAtOrBelow(path_, normal)) CloseKey();
  LONG rc = RegDeleteTreeW(root_, sub.c_str());
  lastError_ = rc;
  return rc == ERROR_SUCCESS;
}

bool Registry::ValueExists(std::string_view name) {
  if (!key_) {
    lastError_ = ERROR_INVALID_HANDLE;
    return false;
  }
  LONG rc = RegQueryValueExW(key_, Widen(name).c_str(), nullptr, nullptr, nullptr, nullptr);
  lastError_ = rc;
  return rc == ERROR_SUCCESS;
}

std::optional<RegistryValue> Registry::ReadValue(std::string_view name) {
  if (!key_) {
    lastError_ = ERROR_INVALID_HANDLE;
    return std::nullopt;
  }
  std::wstring wname = Widen(name);
  RegistryValue value;
  DWORD size = 256;
  for (;;) {
    value.data.resize(size);
    DWORD type = REG_NONE;
    DWORD got = size;
    LONG rc = RegQueryValueExW(key_, wname.c_str(), nullptr, &type, value.data.data(), &got);
    if (rc == ERROR_SUCCESS) {
      value.type = type;
      value.data.resize(got);
      lastError_ = rc;
      return value;
    }
    if (rc != ERROR_MORE_DATA) {
      lastError_ = rc;
      return std::nullopt;
    }
    // The needed size comes back for ordinary keys; grow blindly where it does not.
    size = got > size ? got : size * 2;
  }
}

std::optional<std::string> Registry::ReadString(std::string_view name) {
  std::optional<RegistryValue> value = ReadValue(name);
  if (!value) return std::nullopt;
  if (value->type != REG_SZ && value->type != REG_EXPAND_SZ) {
    lastError_ = ERROR_DATATYPE_MISMATCH;
    return std::nullopt;
  }
  size_t count = value->data.size() / sizeof(wchar_t);
  std::wstring text(count, L'\0');
  if (count) std::memcpy(text.data(), value->data.data(), count * sizeof(wchar_t));
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return Narrow(text);
}

std::optional<uint32_t> Registry::ReadInteger(std::string_view name) {
  std::optional<RegistryValue> value = ReadValue(name);
  if (!value) return std::nullopt;
  if (value->type != REG_DWORD || value->data.size() != sizeof(uint32_t)) {
    lastError_ = ERROR_DATATYPE_MISMATCH;
    return std::nullopt;
  }
  uint32_t result;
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
  if (!key_) {
    lastError_ = ERROR_INVALID_HANDLE;
    return names;
  }
  DWORD count = 0, maxLength = 0;
  LONG rc = RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &maxLength, nullptr,
                             nullptr, nullptr);
  if (rc != ERROR_SUCCESS) {
    lastError_ = rc;
    return names;
  }
  std::wstring buffer(maxLength + 1, L'\0');
  for (DWORD i = 0;; ++i) {
    DWORD length = static_cast<DWORD>(buffer.size());
    rc = RegEnumValueW(key_, i, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_MORE_DATA) {
      buffer.resize(buffer.size() * 2);
      --i;
      continue;
    }
    if (rc != ERROR_SUCCESS) break;
    names.push_back(Narrow(std::wstring_view(buffer.data(), length)));
  }
  lastError_ = rc == ERROR_NO_MORE_ITEMS ? ERROR_SUCCESS : rc;
  return names;
}

std::vector<std::string> Registry::GetKeyNames() {
  std::vector<std::string> names;
  if (!key_) {
    lastError_ = ERROR_INVALID_HANDLE;
    return names;
  }
  DWORD count = 0, maxLength = 0;
  LONG rc = RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, &count, &maxLength, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr);
  if (rc != ERROR_SUCCESS) {
    lastError_ = rc;
    return names;
  }
  std::wstring buffer(maxLength + 1, L'\0');
  for (DWORD i = 0;; ++i) {
    DWORD length = static_cast<DWORD>(buffer.size());
    rc = RegEnumKeyExW(key_, i, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_MORE_DATA) {
      buffer.resize(buffer.size() * 2);
      --i;
      continue;
    }
    if (rc != ERROR_SUCCESS) break;
    names.push_back(Narrow(std::wstring_view(buffer.data(), length)));
  }
  lastError_ = rc == ERROR_NO_MORE_ITEMS ? ERROR_SUCCESS : rc;
  return names;
}

bool Registry::WriteValue(std::string_view name, const RegistryValue& value) {
  if (!key_) {
    lastError_ = ERROR_INVALID_HANDLE;
    return false;
  }
  LONG rc = RegSetValueExW(key_, Widen(name).c_str(), 0, value.type, value.data.empty() ? nullptr : value.data.data(),
                           static_cast<DWORD>(value.data.size()));
  lastError_ = rc;
  return rc == ERROR_SUCCESS;
}

bool Registry::WriteString(std::string_view name, std::string_view value) {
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

bool Registry::DeleteValue(std::string_view name) {
  if (!key_) {
    lastError_ = ERROR_INVALID_HANDLE;
    return false;
  }
  LONG rc = RegDeleteValueW(key_, Widen(name).c_str());
  lastError_ = rc;
  return rc == ERROR_SUCCESS;
}

}  // namespace sys
