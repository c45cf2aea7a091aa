// The registry object: one root, "\"-rooted key paths below it, one open key at a time.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sys/registry_key.h"

namespace sys {

class Registry {
 public:
  explicit Registry(HKEY root = HKEY_CURRENT_USER);
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // Changing the root closes the open key.
  void SetRoot(HKEY root);
  HKEY Root() const { return root_; }
  // The 32/64-bit view keys are opened in; changing it closes the open key.
  void SetView(RegistryView view);
  RegistryView View() const { return view_; }
  // Full root names ("HKEY_LOCAL_MACHINE", compared ignoring case) to handles and back.
  [[nodiscard]] static std::optional<HKEY> RootFromName(std::string_view name);
  static std::string RootName(HKEY root);

  // Paths are below the root; a leading "\" is optional. Opening closes the key open before.
  [[nodiscard]] bool OpenKey(std::string_view path, bool canCreate);
  [[nodiscard]] bool OpenKeyReadOnly(std::string_view path);
  void CloseKey();
  bool HasOpenKey() const { return static_cast<bool>(key_); }
  // The open key, to open subkeys relative to it or to enumerate values with their data.
  const RegistryKey& Key() const { return key_; }
  // The open key's path with a leading "\"; empty when no key is open.
  const std::string& CurrentPath() const { return path_; }
  // The last Win32 error of a failed call, for messages.
  LONG LastError() const { return lastError_; }

  bool KeyExists(std::string_view path);
  // Deletes the key with all its subkeys and values (closing the open key when it lies there).
  // An empty path is refused: it would name the root itself.
  [[nodiscard]] bool DeleteKey(std::string_view path);

  // Values of the open key; an empty name is the key's default value.
  bool ValueExists(std::string_view name);
  [[nodiscard]] std::optional<RegistryValue> ReadValue(std::string_view name);
  // Texts of REG_SZ / REG_EXPAND_SZ (unexpanded); nullopt when absent or of another type.
  [[nodiscard]] std::optional<std::string> ReadString(std::string_view name);
  // REG_DWORD; nullopt when absent or of another type.
  [[nodiscard]] std::optional<uint32_t> ReadInteger(std::string_view name);
  // REG_BINARY; nullopt when absent or of another type (ReadValue reads any type).
  [[nodiscard]] std::optional<std::vector<uint8_t>> ReadBinary(std::string_view name);
  std::vector<std::string> GetValueNames();
  std::vector<std::string> GetKeyNames();

  [[nodiscard]] bool WriteString(std::string_view name, std::string_view value);
  [[nodiscard]] bool WriteExpandString(std::string_view name, std::string_view value);
  [[nodiscard]] bool WriteInteger(std::string_view name, uint32_t value);
  [[nodiscard]] bool WriteBinary(std::string_view name, const std::vector<uint8_t>& data);
  [[nodiscard]] bool WriteValue(std::string_view name, const RegistryValue& value);
  [[nodiscard]] bool DeleteValue(std::string_view name);

 private:
  bool Record(bool ok);
  RegistryKey RootKey() const { return RegistryKey::Root(root_, view_); }

  HKEY root_;
  RegistryView view_ = RegistryView::kNative;
  RegistryKey key_;
  std::string path_;
  LONG lastError_ = ERROR_SUCCESS;
};

}  // namespace sys
