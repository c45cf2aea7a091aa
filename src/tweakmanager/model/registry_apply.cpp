/*
 * Writes the state of one plug-in control into the registry. Each Apply function first calls
 * OpenForWriting, which sets the shared registry's root and opens or creates the object's key, so
 * every later write or delete in that call lands in that open key. The value type then picks how
 * the control's state is written. A failed write goes through CheckWritten, which throws, and log
 * lines go out only when writing is logged. The bit routines change one bit of a value in whatever
 * key the registry has open, so that key must be opened before they run.
 */
#include "tweakmanager/model/registry_apply.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "sys/text.h"
#include "sys/win32_error.h"

namespace tweakmanager {

namespace keys = plugin_keys;

namespace {

// Drops the line unless writing is logged and a log sink is set.
void LogWrite(const RegistryContext& context, const std::string& line) {
  if (context.logWriting && context.log) context.log(line);
}

// Only these two types are written as text; WriteText picks the expanding write for REG_EXPAND_SZ.
bool IsStringType(std::string_view valType) { return valType == "REG_SZ" || valType == "REG_EXPAND_SZ"; }

// Only backslashes or blanks would name the root itself.
bool IsEmptyKeyPath(std::string_view path) { return path.find_first_not_of("\\ ") == std::string_view::npos; }

// The resolved key and value one Apply call writes to; the key itself stays open in
// context.registry, not here.
struct WriteTarget {
  std::string rootName;
  std::string path;
  std::string valName;
  std::string valType;  // upper-cased; empty when absent
};

// The root is set before OpenKey because OpenKey opens the path below the current root. ValType
// defaults to "", so an object without ValType matches no typed branch in the callers.
std::optional<WriteTarget> OpenForWriting(const RegistryContext& context, std::string_view name) {
  const PluginFile& plugin = context.plugin;
  WriteTarget target;
  target.rootName = plugin.RootKey(name, context.allUsersMode);
  target.path = plugin.ExpandKeyPath(plugin.KeyPath(name, context.allUsersMode));
  LogWrite(context, "Write to registry - Open or create key: " + target.rootName + target.path);
  // An unknown root name writes nothing and leaves the key unopened.
  std::optional<HKEY> root = sys::Registry::RootFromName(target.rootName);
  if (!root) {
    LogWrite(context, "Result: Unknown root key!!!");
    return std::nullopt;
  }
  context.registry.SetRoot(*root);
  if (!context.registry.OpenKey(target.path, true)) {
    // LastError is read right after the failed OpenKey, before any other registry call can replace
    // it.
    LogWrite(context, "Result: Key can't be opened or created - " + sys::ErrorText(context.registry.LastError()));
    return std::nullopt;
  }
  // The value name and type are read only once the key is open.
  target.valName = plugin.ValName(name);
  target.valType = plugin.ValType(name, "");
  return target;
}

void LogValueLine(const RegistryContext& context, const WriteTarget& target) {
  LogWrite(context, "Write to registry - Value: " + target.valName + ":" + target.valType);
}

// Throws with a context text, the value name and the full key name, carrying the registry's last
// error code.
void CheckWritten(bool written, const RegistryContext& context, const WriteTarget& target) {
  if (written) return;
  throw sys::Win32Error(context.Text(125) + " \"" + target.valName + "\"\n" + target.rootName + target.path,
                        context.registry.LastError());
}

void WriteText(const RegistryContext& context, const WriteTarget& target, std::string_view text) {
  sys::Registry& registry = context.registry;
  // Any type other than REG_EXPAND_SZ, REG_SZ included, is written as a plain string; ApplyEdit
  // relies on this whatever its valType.
  bool expand = target.valType == "REG_EXPAND_SZ";
  CheckWritten(expand ? registry.WriteExpandString(target.valName, text) : registry.WriteString(target.valName, text),
               context, target);
}

void DeleteValue(const RegistryContext& context, const WriteTarget& target) {
  // An absent value is as good as deleted; any other failure is the write's.
  if (!context.registry.DeleteValue(target.valName) && context.registry.LastError() != ERROR_FILE_NOT_FOUND)
    CheckWritten(false, context, target);
  // Reached only when the delete succeeded or the value was already absent, because
  // CheckWritten(false) always throws.
  LogWrite(context, "Result: Value is deleted!!!");
}

// Deletes a key below the root with everything in it; refuses a path that would name the root itself. A
// refusal or failure is logged, as a key that cannot be opened is.
[[nodiscard]] bool DeleteKeyBelowRoot(const RegistryContext& context, std::string_view path) {
  if (IsEmptyKeyPath(path)) {
    LogWrite(context, "Result: Key is not deleted: its path is empty!!!");
    return false;
  }
  // A key that is already missing counts as deleted.
  if (context.registry.DeleteKey(path) || context.registry.LastError() == ERROR_FILE_NOT_FOUND) return true;
  LogWrite(context, "Result: Key is not deleted - " + sys::ErrorText(context.registry.LastError()));
  return false;
}

// The 32-bit integer of a plug-in file, sign-extended, as binary bytes.
std::vector<uint8_t> BinaryOf(int32_t n, int bytes) {
  // Widening through int64 repeats the sign bit: n = -2 with 4 bytes gives FE FF FF FF; byte
  // counts are clamped to 0 through 8.
  return LittleEndianBytes(static_cast<uint64_t>(static_cast<int64_t>(n)), bytes);
}

void Notify(const TextSink& notice, const std::string& text) {
  if (notice) notice(text);
}

// Keeps BitMask's shift below 64; it is checked before anything is read.
bool ValidBit(int bit) { return bit >= 0 && bit < 64; }

uint64_t BitMask(int bit) { return uint64_t{1} << bit; }

// Up to 8 bytes of a stored binary value (0 when the value does not exist); nullopt on an error.
std::optional<uint64_t> StoredBinary(sys::Registry& registry, std::string_view name, bool missingIsZero) {
  // Reads from the key the registry has open.
  std::optional<sys::RegistryValue> value = registry.ReadValue(name);
  if (!value) {
    // Only the write routines pass missingIsZero, so a write starts from 0 while a read reports
    // the missing value as an error.
    if (missingIsZero && registry.LastError() == ERROR_FILE_NOT_FOUND) return 0;
    return std::nullopt;
  }
  // More than 8 bytes is an error; fewer bytes read zero-extended.
  if (value->type != REG_BINARY || value->data.size() > kMaxBinaryBytes) return std::nullopt;
  return LittleEndianValue(value->data, kMaxBinaryBytes);
}

std::optional<uint32_t> StoredDword(sys::Registry& registry, std::string_view name, bool missingIsZero) {
  std::optional<sys::RegistryValue> value = registry.ReadValue(name);
  if (!value) {
    if (missingIsZero && registry.LastError() == ERROR_FILE_NOT_FOUND) return 0;
    return std::nullopt;
  }
  // Must be a REG_DWORD of exactly 4 bytes.
  if (value->type != REG_DWORD || value->data.size() != sizeof(uint32_t)) return std::nullopt;
  uint32_t n;
  std::memcpy(&n, value->data.data(), sizeof n);
  return n;
}

}  // namespace

// The name comes from the plug-in's language section, "Noname" when it is missing.
void LogPluginApply(const RegistryContext& context) {
  const PluginFile& plugin = context.plugin;
  LogWrite(context, "Appling plugin: " + plugin.Ini().ReadString(plugin.LanguageName(), keys::kName, "Noname") + " - " +
                        plugin.FileName());
}

// The key is opened or created even when the check box's state then deletes it.
void ApplyCheckBox(const RegistryContext& context, std::string_view name, bool checked) {
  const PluginFile& plugin = context.plugin;
  sys::Registry& registry = context.registry;
  std::optional<WriteTarget> target = OpenForWriting(context, name);
  if (!target) return;

  // Delete_key "1": checked means the key is absent; "0": unchecked means absent.
  if (std::optional<bool> deleteKey = plugin.DeleteKey(name); deleteKey && *deleteKey == checked) {
    // An empty Delete_key_path means the object's own, already expanded key.
    std::string deletePath = plugin.DeleteKeyPath(name);
    std::string deleted = deletePath.empty() ? target->path : plugin.ExpandKeyPath(deletePath);
    // The key actually deleted, which Delete_key_path may name instead of the object's key.
    LogWrite(context, "Write to registry - Delete key: " + target->rootName + deleted);
    (void)DeleteKeyBelowRoot(context, deleted);  // it logs a refusal or failure
    // A delete-key check box never touches a value.
    return;
  }

  LogValueLine(context, *target);
  // ValTrue when checked, ValFalse otherwise; a missing one deletes the value, except for a bit
  // check box.
  std::optional<std::string> chosen = checked ? plugin.ValTrue(name) : plugin.ValFalse(name);
  if (IsStringType(target->valType)) {
    // Returns the void result of DeleteValue, ending the call.
    if (!chosen) return DeleteValue(context, *target);
    WriteText(context, *target, *chosen);
    LogWrite(context, "Result: " + *chosen);
  } else if (target->valType == "REG_DWORD") {
    // A bit check box ignores ValTrue and ValFalse and changes only its bit. A failure goes to the
    // notice instead of throwing.
    if (plugin.BitState(name)) {
      if (std::optional<uint32_t> n =
              WriteDwordBit(registry, context.notice, target->valName, plugin.BitNum(name), checked))
        LogWrite(context, "Result: " + sys::IntToStr(*n));
      return;
    }
    if (!chosen) return DeleteValue(context, *target);
    // A text that is no integer writes 0. "4294967295" parses to -1 and is stored as 0xFFFFFFFF.
    int32_t n = PluginInteger(*chosen).value_or(0);
    CheckWritten(registry.WriteInteger(target->valName, static_cast<uint32_t>(n)), context, *target);
    LogWrite(context, "Result: " + sys::IntToStr(n));
  } else if (target->valType == "REG_BINARY") {
    // Binsize is clamped to 0 through 8 bytes.
    int bytes = BinaryByteCount(plugin.BinSize(name));
    if (plugin.BitState(name)) {
      if (std::optional<uint64_t> n =
              WriteBinaryBit(registry, context.notice, target->valName, plugin.BitNum(name), bytes, checked))
        LogWrite(context, "Result: " + sys::IntToStr(static_cast<int64_t>(*n)));
      return;
    }
    if (!chosen) return DeleteValue(context, *target);
    int32_t n = PluginInteger(*chosen).value_or(0);
    // For example ValTrue "1" with Binsize 4 writes 01 00 00 00.
    CheckWritten(registry.WriteBinary(target->valName, BinaryOf(n, bytes)), context, *target);
    LogWrite(context, "Result: " + sys::IntToStr(n));
  }
}

// For empty text, DeleteValueIfEmpty is checked before DeleteKeyIfEmpty; when neither is set, the
// empty string is written.
void ApplyEdit(const RegistryContext& context, std::string_view name, std::string_view text) {
  const PluginFile& plugin = context.plugin;
  std::optional<WriteTarget> target = OpenForWriting(context, name);
  if (!target) return;
  if (text.empty()) {
    if (plugin.DeleteValueIfEmpty(name)) {
      LogValueLine(context, *target);
      return DeleteValue(context, *target);
    }
    if (plugin.DeleteKeyIfEmpty(name)) {
      // Deletes the object's whole key; success is logged only when it was deleted or was already
      // absent.
      if (DeleteKeyBelowRoot(context, target->path)) LogWrite(context, "Result: Key is deleted!!!");
      return;
    }
  }
  LogValueLine(context, *target);
  WriteText(context, *target, text);
  // A password edit's text never reaches the log in the clear.
  LogWrite(context, "Result: " + (plugin.Password(name) ? std::string(kMaskedText) : std::string(text)));
}

void ApplySpinEdit(const RegistryContext& context, std::string_view name, int64_t shownValue) {
  std::optional<WriteTarget> target = OpenForWriting(context, name);
  if (!target) return;
  // The shown value is divided by the scale: with scale 0.5, a shown 10 is stored as 20.
  int64_t n = StoredValue(shownValue, EffectiveScale(context.plugin, name));
  if (target->valType == "REG_SZ") {
    LogValueLine(context, *target);
    CheckWritten(context.registry.WriteString(target->valName, sys::IntToStr(n)), context, *target);
  } else if (target->valType == "REG_DWORD") {
    LogValueLine(context, *target);
    // Only the low 32 bits of the stored value are written.
    CheckWritten(context.registry.WriteInteger(target->valName, static_cast<uint32_t>(n)), context, *target);
  } else {
    // Any other type writes nothing and logs no result.
    return;
  }
  // Logs the shown value, not the stored one.
  LogWrite(context, "Result: " + sys::IntToStr(shownValue));
}

void ApplyComboBox(const RegistryContext& context, std::string_view name, int itemIndex) {
  const PluginFile& plugin = context.plugin;
  std::string object(name);
  // Every case counts here, not only the first 51.
  std::string valCase = plugin.Ini().ReadString(name, keys::kValCase, "");
  std::vector<std::string> cases = valCase.empty() ? std::vector<std::string>{} : sys::SplitText(valCase, ',');
  // The index checks run before OpenForWriting, so a bad index opens and writes nothing. A missing
  // selection (-1) throws here too.
  if (itemIndex < 0) throw std::runtime_error(context.Text(126) + " \"" + object + "\"");
  if (static_cast<size_t>(itemIndex) >= cases.size())
    throw std::runtime_error(context.Text(127) + " \"" + object + "\" " + std::to_string(itemIndex) + ", " +
                             std::to_string(cases.size()));
  const std::string& value = cases[itemIndex];
  std::string valType = plugin.ValType(name, "");
  // Parsed once for both integer types; string types write the case text as it stands.
  std::optional<int32_t> n = PluginInteger(value);
  if ((valType == "REG_DWORD" || valType == "REG_BINARY") && !n)
    throw std::runtime_error(context.Text(128) + " \"" + object + "\" \"" + value + "\"");

  std::optional<WriteTarget> target = OpenForWriting(context, name);
  if (!target) return;
  sys::Registry& registry = context.registry;
  if (IsStringType(valType)) {
    LogValueLine(context, *target);
    WriteText(context, *target, value);
  } else if (valType == "REG_DWORD") {
    LogValueLine(context, *target);
    CheckWritten(registry.WriteInteger(target->valName, static_cast<uint32_t>(*n)), context, *target);
  } else if (valType == "REG_BINARY") {
    LogValueLine(context, *target);
    CheckWritten(registry.WriteBinary(target->valName, BinaryOf(*n, BinaryByteCount(plugin.BinSize(name)))), context,
                 *target);
  } else {
    // With any other type the key has been opened or created, but no value is written.
    return;
  }
  LogWrite(context, "Result: " + value);
}

// Bit routines

bool ReadDwordBit(sys::Registry& registry, const TextSink& notice, std::string_view name, int bit) {
  // Unlike writing, reading treats a missing value as an error.
  std::optional<uint32_t> value = ValidBit(bit) ? StoredDword(registry, name, false) : std::nullopt;
  if (!value) {
    Notify(notice, "Error reading bit - " + std::string(name));
    return false;
  }
  // True only when that bit is set in the stored value.
  return (*value & BitMask(bit)) == BitMask(bit);
}

std::optional<uint32_t> WriteDwordBit(sys::Registry& registry, const TextSink& notice, std::string_view name, int bit,
                                      bool state) {
  std::optional<uint32_t> value = ValidBit(bit) ? StoredDword(registry, name, true) : std::nullopt;
  if (value) {
    // For example a stored 0x5 with bit 1 and state true becomes 0x7; a missing value starts from
    // 0.
    uint64_t bits = state ? (*value | BitMask(bit)) : (*value & ~BitMask(bit));
    // The result is cut to 32 bits to fit the DWORD.
    uint32_t written = static_cast<uint32_t>(bits);
    // Returns the written number only when the write itself succeeded.
    if (registry.WriteInteger(name, written)) return written;
  }
  // Reached for an invalid bit number, an unreadable value or a failed write.
  Notify(notice, "Error writing bit - " + std::string(name));
  return std::nullopt;
}

bool ReadBinaryBit(sys::Registry& registry, const TextSink& notice, std::string_view name, int bit) {
  std::optional<uint64_t> value = ValidBit(bit) ? StoredBinary(registry, name, false) : std::nullopt;
  if (!value) {
    Notify(notice, "Error reading bit - " + std::string(name));
    return false;
  }
  // A bit beyond the stored bytes reads as 0, because the value is zero-extended.
  return (*value & BitMask(bit)) == BitMask(bit);
}

std::optional<uint64_t> WriteBinaryBit(sys::Registry& registry, const TextSink& notice, std::string_view name, int bit,
                                       int byteCount, bool state) {
  std::optional<uint64_t> value = ValidBit(bit) ? StoredBinary(registry, name, true) : std::nullopt;
  if (value) {
    int bytes = BinaryByteCount(byteCount);
    // Masked to the written byte count. A stored 0x00FF with bit 9 and 2 bytes becomes 0x02FF,
    // written as FF 02, while bit 16 would be masked away.
    uint64_t written = (state ? (*value | BitMask(bit)) : (*value & ~BitMask(bit))) & ByteMask(bytes);
    if (registry.WriteBinary(name, LittleEndianBytes(written, bytes))) return written;
  }
  Notify(notice, "Error writing bit - " + std::string(name));
  return std::nullopt;
}

}  // namespace tweakmanager
