/*
 * Wraps one HKEY together with an owned flag and a view, and derives further keys from it. Open
 * and Create return new owned keys in the same view, while Root wraps a predefined handle that
 * Close leaves open. Failures go through Succeeded or NoKey, which put a Win32 code into the
 * thread's last error for the caller to read. Values are read in a grow-and-retry loop and written
 * so that unterminated text keeps its length. Enumerate reuses its buffers across entries and
 * hands each entry to a visitor through a void* context.
 */
#include "sys/registry_key.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "sys/text.h"

namespace sys {
namespace {

// kNative adds no flag, so keys open in the view that matches the process's own bitness.
REGSAM ViewFlag(RegistryView view) {
  switch (view) {
    case RegistryView::k32Bit:
      return KEY_WOW64_32KEY;
    case RegistryView::k64Bit:
      return KEY_WOW64_64KEY;
    default:
      return 0;
  }
}

// The W calls take paths without a leading backslash.
std::wstring SubPath(std::string_view path) {
  if (!path.empty() && path.front() == '\\') path.remove_prefix(1);
  return Widen(path);
}

// The registry functions return their error code instead of setting the last error. Copying the
// code there lets callers read every failure through GetLastError.
bool Succeeded(LONG rc) {
  if (rc == ERROR_SUCCESS) return true;
  SetLastError(static_cast<DWORD>(rc));
  return false;
}

// This is the failure reported for a closed key.
bool NoKey() {
  SetLastError(ERROR_INVALID_HANDLE);
  return false;
}

}  // namespace

std::string RegistryDataText(std::span<const uint8_t> data) {
  // An odd trailing byte is dropped: 7 bytes give 3 UTF-16 units. Only trailing NULs are removed,
  // so a, NUL, b, NUL, NUL yields "a", NUL, "b".
  size_t count = data.size() / sizeof(wchar_t);
  std::wstring text(count, L'\0');
  if (count) std::memcpy(text.data(), data.data(), count * sizeof(wchar_t));
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return Narrow(text);
}

// Because owned is false, neither Close nor the destructor calls RegCloseKey on the predefined
// handle.
RegistryKey RegistryKey::Root(HKEY root, RegistryView view) { return RegistryKey(root, view, false); }

RegistryKey::~RegistryKey() { Close(); }

// The source is left null and unowned, so its destructor closes nothing and the handle has a
// single owner.
RegistryKey::RegistryKey(RegistryKey&& other) noexcept
    : key_(std::exchange(other.key_, nullptr)), view_(other.view_), owned_(std::exchange(other.owned_, false)) {}

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept {
  // Without this check, a self-move would close the handle and then take the null that remains.
  if (this != &other) {
    Close();
    key_ = std::exchange(other.key_, nullptr);
    view_ = other.view_;
    owned_ = std::exchange(other.owned_, false);
  }
  return *this;
}

void RegistryKey::Close() {
  // Only owned handles are closed. Resetting both fields makes a second Close do nothing.
  if (key_ && owned_) RegCloseKey(key_);
  key_ = nullptr;
  owned_ = false;
}

RegistryKey RegistryKey::Open(std::string_view path, REGSAM access) const {
  // A closed key sets ERROR_INVALID_HANDLE and gives back a closed key.
  if (!key_) {
    NoKey();
    return {};
  }
  HKEY key = nullptr;
  // The view flag is added to every open, so keys below this one stay in its view.
  if (!Succeeded(RegOpenKeyExW(key_, SubPath(path).c_str(), 0, access | ViewFlag(view_), &key))) return {};
  return RegistryKey(key, view_, true);
}

RegistryKey RegistryKey::Create(std::string_view path, REGSAM access) const {
  if (!key_) {
    NoKey();
    return {};
  }
  HKEY key = nullptr;
  // REG_OPTION_NON_VOLATILE keeps the created keys after a restart.
  if (!Succeeded(RegCreateKeyExW(key_, SubPath(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 access | ViewFlag(view_), nullptr, &key, nullptr)))
    return {};
  return RegistryKey(key, view_, true);
}

bool RegistryKey::DeleteTree(std::string_view path) const {
  if (!key_) return NoKey();
  std::wstring sub = SubPath(path);
  // An empty path would name this key itself: below a root that is the whole hive.
  if (sub.empty()) return Succeeded(ERROR_INVALID_PARAMETER);
  if (view_ == RegistryView::kNative) return Succeeded(RegDeleteTreeW(key_, sub.c_str()));
  // RegDeleteTree takes no view: empty the key through a handle opened in the view, then delete it there.
  HKEY key = nullptr;
  LONG rc = RegOpenKeyExW(key_, sub.c_str(), 0,
                          DELETE | KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE | KEY_SET_VALUE | ViewFlag(view_), &key);
  if (rc != ERROR_SUCCESS) return Succeeded(rc);
  // With a null subkey, RegDeleteTreeW removes the key's values and subkeys but leaves the key
  // itself. RegDeleteKeyExW then removes the emptied key in the requested view.
  rc = RegDeleteTreeW(key, nullptr);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS) return Succeeded(rc);
  return Succeeded(RegDeleteKeyExW(key_, sub.c_str(), ViewFlag(view_), 0));
}

std::optional<std::string> RegistryKey::ReadString(std::string_view name) const {
  std::optional<RegistryValue> value = ReadValue(name);
  // A value of the wrong type yields nullopt here without setting the last error.
  if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ)) return std::nullopt;
  return RegistryDataText(value->data);
}

bool RegistryKey::SubKeyExists(std::string_view path) const {
  if (!key_) return NoKey();
  HKEY key = nullptr;
  // KEY_QUERY_VALUE is a small right that is still enough to prove the key exists.
  LONG rc = RegOpenKeyExW(key_, SubPath(path).c_str(), 0, KEY_QUERY_VALUE | ViewFlag(view_), &key);
  if (rc == ERROR_SUCCESS) RegCloseKey(key);
  // A key we may not open still exists.
  if (rc == ERROR_ACCESS_DENIED) return true;
  return Succeeded(rc);
}

std::optional<RegistryKeyInfo> RegistryKey::Info() const {
  if (!key_) {
    NoKey();
    return std::nullopt;
  }
  RegistryKeyInfo info;
  // Only the counts and the maximum lengths are requested; the other outputs are null.
  if (!Succeeded(RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, &info.subKeys, &info.maxSubKeyName, nullptr,
                                  &info.values, &info.maxValueName, &info.maxValueData, nullptr, nullptr)))
    return std::nullopt;
  return info;
}

bool RegistryKey::ValueExists(std::string_view name) const {
  if (!key_) return NoKey();
  return Succeeded(RegQueryValueExW(key_, Widen(name).c_str(), nullptr, nullptr, nullptr, nullptr));
}

std::optional<RegistryValue> RegistryKey::ReadValue(std::string_view name) const {
  if (!key_) {
    NoKey();
    return std::nullopt;
  }
  std::wstring wideName = Widen(name);
  RegistryValue value;
  // Example: for a 600-byte value, the query with 256 bytes returns ERROR_MORE_DATA and sets got
  // to 600. The buffer grows to 600 and the next query succeeds. If the value grows between the
  // two calls, the loop simply runs again.
  DWORD size = 256;
  for (;;) {
    value.data.resize(size);
    DWORD type = REG_NONE;
    DWORD got = size;
    LONG rc = RegQueryValueExW(key_, wideName.c_str(), nullptr, &type, value.data.data(), &got);
    if (rc == ERROR_SUCCESS) {
      value.type = type;
      // Trims the buffer to the bytes actually returned, which can be fewer than its size.
      value.data.resize(got);
      return value;
    }
    if (rc != ERROR_MORE_DATA) {
      Succeeded(rc);
      return std::nullopt;
    }
    // The needed size comes back for ordinary keys; grow blindly where it does not.
    size = got > size ? got : size * 2;
  }
}

bool RegistryKey::WriteValue(std::string_view name, DWORD type, std::span<const uint8_t> data) const {
  if (!key_) return NoKey();
  // The system counts a text's terminating NUL in itself when the count leaves it out and it follows in
  // memory: data that ends without one is written from a copy followed by none, so it stays as it is.
  std::vector<uint8_t> unterminated;
  const bool text = type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
  // Only the last two bytes are checked. Example: "ab" stored as 61 00 62 00 ends in 62 00, so it
  // is copied with FF FF after it, and the span still covers the four original bytes. Data shorter
  // than two bytes goes as it is.
  if (text && data.size() >= sizeof(wchar_t) && (data[data.size() - 1] || data[data.size() - 2])) {
    unterminated.assign(data.begin(), data.end());
    unterminated.insert(unterminated.end(), {0xFF, 0xFF});
    data = std::span(unterminated.data(), data.size());
  }
  // Empty data is passed as a null pointer with a size of 0.
  return Succeeded(RegSetValueExW(key_, Widen(name).c_str(), 0, type, data.empty() ? nullptr : data.data(),
                                  static_cast<DWORD>(data.size())));
}

bool RegistryKey::DeleteValue(std::string_view name) const {
  if (!key_) return NoKey();
  return Succeeded(RegDeleteValueW(key_, Widen(name).c_str()));
}

bool RegistryKey::Enumerate(bool values, Visitor visit, void* context) const {
  std::optional<RegistryKeyInfo> info = Info();
  if (!info) return false;
  // Key names have at most 255 characters; value names and data are sized from the key's information
  // and grown when a value changed since.
  std::wstring name(std::max<DWORD>(values ? info->maxValueName : info->maxSubKeyName, 255) + 1, L'\0');
  // A subkey listing needs no data buffer; a value listing starts with at least 16 bytes.
  std::vector<uint8_t> data(values ? std::max<DWORD>(info->maxValueData, 16) : 0);
  std::string utf8;
  RegistryEntry entry;
  for (DWORD index = 0;;) {
    DWORD nameLength = static_cast<DWORD>(name.size());
    DWORD dataSize = static_cast<DWORD>(data.size());
    DWORD type = REG_NONE;
    LONG rc = values ? RegEnumValueW(key_, index, name.data(), &nameLength, nullptr, &type, data.data(), &dataSize)
                     : RegEnumKeyExW(key_, index, name.data(), &nameLength, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_MORE_DATA) {
      // Names double in size (256 to 512 and so on) up to 32768 characters. index is not advanced,
      // so the same entry is read again.
      if (name.size() < 32768) name.resize(name.size() * 2);
      // The data buffer grows to the reported size, or to double its size if that is larger.
      if (values) data.resize(std::max<size_t>(dataSize, data.size() * 2));
      continue;
    }
    // Running out of entries is the normal end and counts as success.
    if (rc == ERROR_NO_MORE_ITEMS) return true;
    if (rc != ERROR_SUCCESS) return Succeeded(rc);
    // These views point into buffers that the next iteration reuses, which is why an entry is
    // valid only during its visit.
    entry.wideName = std::wstring_view(name.data(), nameLength);
    NarrowTo(entry.wideName, utf8);
    entry.name = utf8;
    entry.type = type;
    entry.data = std::span<const uint8_t>(data.data(), values ? dataSize : 0);
    // A visitor that returns false ends the listing early, still as a success.
    if (!visit(context, entry)) return true;
    ++index;
  }
}

std::vector<std::string> RegistryKey::Names(bool values) const {
  std::vector<std::string> names;
  auto add = [&](const RegistryEntry& entry) {
    names.emplace_back(entry.name);
    return true;
  };
  // Call casts the context back to the lambda. The result is ignored, so a listing that fails
  // returns the names gathered up to that point.
  Enumerate(values, &Call<decltype(add)>, &add);
  return names;
}

}  // namespace sys
