// One open registry key. Subkeys open relative to their parent key, so a walk over many keys never
// goes back to the root; enumeration yields names, and for values their type and data, in one pass.
// Failures return false, nullopt or a closed key with the Win32 code in GetLastError().
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace sys {

// A value as stored: its registry type code (REG_SZ, REG_DWORD, ...) and its raw bytes.
struct RegistryValue {
  DWORD type = REG_NONE;
  std::vector<uint8_t> data;
};

// The text of REG_SZ / REG_EXPAND_SZ data as UTF-8: whole UTF-16 units, terminating NULs dropped.
std::string RegistryDataText(std::span<const uint8_t> data);

// Which registry a 64-bit program sees under the redirected keys (HKLM\Software, ...): its own, or
// the one 32-bit programs see. The view carries over to every key opened from a key.
enum class RegistryView { kNative, k32Bit, k64Bit };

// A subkey or value met by an enumeration; the views are valid during the visit only.
struct RegistryEntry {
  std::string_view name;  // UTF-8
  std::wstring_view wideName;
  DWORD type = REG_NONE;          // values only
  std::span<const uint8_t> data;  // values only

  bool IsText() const { return type == REG_SZ || type == REG_EXPAND_SZ; }
  std::string Text() const { return RegistryDataText(data); }
};

struct RegistryKeyInfo {
  DWORD subKeys = 0;
  DWORD values = 0;
  DWORD maxSubKeyName = 0;  // characters, without the terminator
  DWORD maxValueName = 0;   // characters, without the terminator
  DWORD maxValueData = 0;   // bytes
};

class RegistryKey {
 public:
  RegistryKey() = default;
  // A predefined root (HKEY_CURRENT_USER, ...) to open keys from; it is never closed.
  [[nodiscard]] static RegistryKey Root(HKEY root, RegistryView view = RegistryView::kNative);
  ~RegistryKey();
  RegistryKey(RegistryKey&& other) noexcept;
  RegistryKey& operator=(RegistryKey&& other) noexcept;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  explicit operator bool() const { return key_ != nullptr; }
  HKEY Handle() const { return key_; }
  RegistryView View() const { return view_; }
  void Close();

  // Paths are below this key, "\"-separated; a leading "\" is optional and an empty path opens this
  // key again. The view flag is added to access.
  [[nodiscard]] RegistryKey Open(std::string_view path, REGSAM access = KEY_READ) const;
  [[nodiscard]] RegistryKey Create(std::string_view path, REGSAM access = KEY_READ | KEY_WRITE) const;
  // Deletes the subkey with everything below it. An empty path is refused (ERROR_INVALID_PARAMETER).
  [[nodiscard]] bool DeleteTree(std::string_view path) const;
  bool SubKeyExists(std::string_view path) const;

  [[nodiscard]] std::optional<RegistryKeyInfo> Info() const;

  // Values; an empty name is the key's default value.
  bool ValueExists(std::string_view name) const;
  [[nodiscard]] std::optional<RegistryValue> ReadValue(std::string_view name) const;
  // The text of a REG_SZ / REG_EXPAND_SZ value (unexpanded); nullopt when absent or of another type.
  [[nodiscard]] std::optional<std::string> ReadString(std::string_view name) const;
  [[nodiscard]] bool WriteValue(std::string_view name, DWORD type, std::span<const uint8_t> data) const;
  [[nodiscard]] bool DeleteValue(std::string_view name) const;

  // Visits the subkeys (names only) or the values (name, type and data) in the registry's order;
  // visit(const RegistryEntry&) returns false to stop early. False when the listing failed.
  template <class Visit>
  [[nodiscard]] bool ForEachSubKey(Visit&& visit) const {
    return Enumerate(false, &Call<Visit>, &visit);
  }
  template <class Visit>
  [[nodiscard]] bool ForEachValue(Visit&& visit) const {
    return Enumerate(true, &Call<Visit>, &visit);
  }
  std::vector<std::string> SubKeyNames() const { return Names(false); }
  std::vector<std::string> ValueNames() const { return Names(true); }

 private:
  using Visitor = bool (*)(void* context, const RegistryEntry& entry);
  template <class Visit>
  static bool Call(void* context, const RegistryEntry& entry) {
    return (*static_cast<std::remove_reference_t<Visit>*>(context))(entry);
  }
  RegistryKey(HKEY key, RegistryView view, bool owned) : key_(key), view_(view), owned_(owned) {}
  bool Enumerate(bool values, Visitor visit, void* context) const;
  std::vector<std::string> Names(bool values) const;

  HKEY key_ = nullptr;
  RegistryView view_ = RegistryView::kNative;
  bool owned_ = false;
};

}  // namespace sys
