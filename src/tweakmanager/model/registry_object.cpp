/*
 * Reads a plug-in object's registry state for its window control, converts spin values between
 * stored and shown form, reads preset values, and holds the integer and byte helpers that
 * registry_apply.cpp also uses. ResolveObject runs first and fixes the object's root, expanded key
 * path, key existence, value name and type, default key and hint in a RegistryObject. Each Read
 * function then reopens that key read-only on the shared registry through OpenForReading and falls
 * back to the default key's value when something is missing. keyExists is taken once, at
 * resolution, so a key created later is not seen until the object is resolved again. Log lines go
 * out only when reading is logged.
 */
#include "tweakmanager/model/registry_object.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "sys/text.h"
#include "tweakmanager/model/registry_apply.h"

namespace tweakmanager {

namespace keys = plugin_keys;

namespace {

// Drops the line unless reading is logged and a log sink is set.
void LogRead(const RegistryContext& context, const std::string& line) {
  if (context.logReading && context.log) context.log(line);
}

// A password edit's value never reaches the log in the clear.
std::string Loggable(const RegistryContext& context, const RegistryObject& object, const std::string& text) {
  return context.plugin.Password(object.name) ? std::string(kMaskedText) : text;
}

bool IsStringType(std::string_view valType) { return valType == "REG_SZ" || valType == "REG_EXPAND_SZ"; }

// The bytes are taken as UTF-16 text; an odd trailing byte is dropped by the division, and every
// trailing NUL is stripped before narrowing. Any type but the two string types gives nullopt.
std::optional<std::string> AsText(const sys::RegistryValue& value) {
  if (value.type != REG_SZ && value.type != REG_EXPAND_SZ) return std::nullopt;
  std::wstring text(value.data.size() / sizeof(wchar_t), L'\0');
  if (!text.empty()) std::memcpy(text.data(), value.data.data(), text.size() * sizeof(wchar_t));
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return sys::Narrow(text);
}

std::optional<uint32_t> AsDword(const sys::RegistryValue& value) {
  // Must be a REG_DWORD of exactly 4 bytes.
  if (value.type != REG_DWORD || value.data.size() != sizeof(uint32_t)) return std::nullopt;
  uint32_t n;
  std::memcpy(&n, value.data.data(), sizeof n);
  return n;
}

// The mismatch line names the type the plug-in expects.
std::string TypeMismatch(std::string_view valType) { return "Result: value type is't " + std::string(valType) + "!!!"; }

// Opens the object's key for reading; false when its root is unknown or the key is missing.
bool OpenForReading(const RegistryContext& context, const RegistryObject& object, bool logged) {
  // ReadLabel passes logged false and reads without any log lines.
  if (logged) LogRead(context, "Read from registry - Openkey: " + object.KeyName());
  if (!object.root) {
    if (logged) LogRead(context, "Result: Unknown root key!!!");
    return false;
  }
  context.registry.SetRoot(*object.root);
  // A key that did not exist at resolution is not opened at all.
  if (object.keyExists && context.registry.OpenKeyReadOnly(object.path)) return true;
  if (logged) LogRead(context, "Result: Key not found!!!");
  return false;
}

std::optional<sys::RegistryValue> ReadLoggedValue(const RegistryContext& context, const RegistryObject& object) {
  LogRead(context, "Read from registry - Value: " + object.valName + ":" + object.valType);
  std::optional<sys::RegistryValue> value = context.registry.ReadValue(object.valName);
  if (!value) LogRead(context, "Result: Value not found!!!");
  return value;
}

// A string first, then a DWORD; anything else is taken as up to 8 little-endian bytes read as a
// signed number.
std::string ValueText(const sys::RegistryValue& value) {
  if (std::optional<std::string> text = AsText(value)) return *text;
  if (std::optional<uint32_t> n = AsDword(value)) return sys::IntToStr(*n);
  return sys::IntToStr(static_cast<int64_t>(LittleEndianValue(value.data, kMaxBinaryBytes)));
}

// The default key is the one SystemKey chose during resolution.
std::string DefaultText(const PluginFile& plugin, const RegistryObject& object, std::string_view fallback) {
  return plugin.Ini().ReadString(object.name, object.defaultKey, fallback);
}

// ValTrue as an integer; a text that is no integer counts as the default key's integer, else 1.
int32_t ValTrueInteger(const PluginFile& plugin, const RegistryObject& object, const std::string& valTrue) {
  // For example, valTrue "abc" with Default "5" gives 5; when both are non-integers the result is
  // 1.
  if (std::optional<int32_t> n = PluginInteger(valTrue)) return *n;
  return PluginInteger(DefaultText(plugin, object, "")).value_or(1);
}

// Expects the object's key to be open already; a missing value gives the fallback.
bool ReadCheckBoxValue(const RegistryContext& context, const RegistryObject& object, bool fallback) {
  const PluginFile& plugin = context.plugin;
  std::optional<sys::RegistryValue> value = ReadLoggedValue(context, object);
  if (!value) return fallback;
  std::optional<std::string> valTrue = plugin.ValTrue(object.name);
  // A bit check box compares its bit, not ValTrue.
  bool bitState = plugin.BitState(object.name);
  if (IsStringType(object.valType)) {
    std::optional<std::string> text = AsText(*value);
    if (!text) {
      LogRead(context, TypeMismatch(object.valType));
      return fallback;
    }
    LogRead(context, "Result: " + *text);
    // A string check box without ValTrue keeps the fallback.
    if (!valTrue) return fallback;
    if (plugin.CaseSensitive(object.name)) return *text == *valTrue;
    return sys::LowerCase(*text) == sys::LowerCase(*valTrue);
  }
  if (object.valType == "REG_DWORD") {
    std::optional<uint32_t> n = AsDword(*value);
    if (!n) {
      LogRead(context, TypeMismatch("REG_DWORD"));
      // A stored value of another type reads as unchecked when the box has ValTrue or a bit, and
      // as the fallback otherwise.
      return valTrue || bitState ? false : fallback;
    }
    LogRead(context, "Result: " + sys::IntToStr(*n));
    // ReadDwordBit reads the value again from the open key.
    if (bitState) return ReadDwordBit(context.registry, context.notice, object.valName, plugin.BitNum(object.name));
    if (!valTrue) return fallback;
    // ValTrue "-1" matches a stored 0xFFFFFFFF.
    return *n == static_cast<uint32_t>(ValTrueInteger(plugin, object, *valTrue));
  }
  if (object.valType == "REG_BINARY") {
    if (value->type != REG_BINARY) {
      LogRead(context, TypeMismatch("REG_BINARY"));
      return valTrue || bitState ? false : fallback;
    }
    int bytes = BinaryByteCount(plugin.BinSize(object.name));
    // Only the first Binsize bytes count: 01 00 00 00 00 with Binsize 4 gives 1.
    uint64_t n = LittleEndianValue(value->data, bytes);
    LogRead(context, "Result: " + sys::IntToStr(static_cast<int64_t>(n)));
    if (bitState) return ReadBinaryBit(context.registry, context.notice, object.valName, plugin.BitNum(object.name));
    if (!valTrue) return fallback;
    uint64_t expected = static_cast<uint64_t>(static_cast<int64_t>(ValTrueInteger(plugin, object, *valTrue)));
    // The expected number is cut to Binsize bytes, so ValTrue "-1" with Binsize 2 expects 0xFFFF.
    return n == (expected & ByteMask(bytes));
  }
  // Any other value type keeps the fallback.
  return fallback;
}

}  // namespace

RegistryObject ResolveObject(const RegistryContext& context, std::string_view name) {
  const PluginFile& plugin = context.plugin;
  RegistryObject object;
  object.name = std::string(name);
  object.type = plugin.Type(name);
  if (std::optional<std::string> recommended = plugin.Recommended(name))
    object.recommendedText = context.Text(57) + " " + *recommended;
  object.rootName = plugin.RootKey(name, context.allUsersMode);
  object.root = sys::Registry::RootFromName(object.rootName);
  object.path = plugin.ExpandKeyPath(plugin.KeyPath(name, context.allUsersMode));
  // Key existence is checked only for a known root; otherwise keyExists stays as the
  // RegistryObject default.
  if (object.root) {
    context.registry.SetRoot(*object.root);
    object.keyExists = context.registry.KeyExists(object.path);
  }
  object.valName = plugin.ValName(name);
  // An edit defaults to REG_SZ and every other type to REG_DWORD.
  object.valType = plugin.ValType(name, object.type == "edit" ? "REG_SZ" : "REG_DWORD");
  object.defaultKey = plugin.SystemKey(name, keys::kDefault);
  object.allUsers = plugin.IsAllUsersObject(name);

  std::string info = plugin.ObjectInfo(name);
  // Hint parts are separated by '#'. A delete-key check box leaves out the value and type, since
  // it works on the key alone.
  if (context.profyMode) {
    object.hint = info + "#" + context.Text(41) + " " + object.KeyName();
    if (!(object.type == "checkbox" && plugin.DeleteKey(name)))
      object.hint += " - " + object.valName + ":" + object.valType;
    object.hint += "#" + object.recommendedText;
  } else {
    object.hint = info + "#" + object.recommendedText;
  }
  return object;
}

void LogPluginRead(const RegistryContext& context) {
  const PluginFile& plugin = context.plugin;
  LogRead(context, "Reading plugin: " + plugin.Ini().ReadString(plugin.LanguageName(), keys::kName, "Noname") + " - " +
                       plugin.FileName());
}

bool ReadCheckBox(const RegistryContext& context, const RegistryObject& object) {
  const PluginFile& plugin = context.plugin;
  bool open = OpenForReading(context, object, true);
  // The fallback is the default key read as a bool, false when absent.
  bool fallback = plugin.Ini().ReadBool(object.name, object.defaultKey, false);
  if (!object.root) return fallback;
  // Key existence decides, even when the key could not be opened: Delete_key "1" is checked when
  // the key is absent.
  if (std::optional<bool> deleteKey = plugin.DeleteKey(object.name))
    return *deleteKey ? !object.keyExists : object.keyExists;
  if (plugin.ReadsValueExists(object.name)) {
    // Here a missing key means unchecked, not the fallback.
    if (!open) return false;
    std::optional<sys::RegistryValue> value = ReadLoggedValue(context, object);
    if (value) LogRead(context, "Result: " + ValueText(*value));
    return value.has_value();
  }
  if (!open) return fallback;
  return ReadCheckBoxValue(context, object, fallback);
}

std::string ReadEdit(const RegistryContext& context, const RegistryObject& object) {
  std::string text = DefaultText(context.plugin, object, "");
  if (!OpenForReading(context, object, true)) return text;
  std::optional<sys::RegistryValue> value = ReadLoggedValue(context, object);
  if (!value) return text;
  std::optional<std::string> stored = AsText(*value);
  if (!stored) {
    LogRead(context, TypeMismatch(object.valType));
    // A stored value of another type gives empty text, not the default.
    return {};
  }
  LogRead(context, "Result: " + Loggable(context, object, *stored));
  return *stored;
}

int64_t ReadSpinEdit(const RegistryContext& context, const RegistryObject& object) {
  const PluginFile& plugin = context.plugin;
  // Starts from the default key's integer, or 0.
  int64_t n = PluginInteger(DefaultText(plugin, object, "")).value_or(0);
  bool known = object.valType == "REG_SZ" || object.valType == "REG_DWORD";
  if (OpenForReading(context, object, true) && known) {
    if (std::optional<sys::RegistryValue> value = ReadLoggedValue(context, object)) {
      if (object.valType == "REG_SZ") {
        if (std::optional<std::string> text = AsText(*value)) {
          LogRead(context, "Result: " + *text);
          if (std::optional<int32_t> stored = PluginInteger(*text)) n = *stored;
        } else {
          LogRead(context, TypeMismatch("REG_SZ"));
        }
      } else if (std::optional<uint32_t> stored = AsDword(*value)) {
        LogRead(context, "Result: " + sys::IntToStr(*stored));
        // The DWORD is read as signed, so 0xFFFFFFFF shows as -1; a REG_SZ that is no integer
        // keeps the default.
        n = static_cast<int32_t>(*stored);
      } else {
        LogRead(context, TypeMismatch("REG_DWORD"));
      }
    }
  }
  // The stored value is multiplied by the scale: a stored 2048 with scale 0.5 shows as 1024.
  return ShownValue(n, EffectiveScale(plugin, object.name));
}

ComboBoxState ReadComboBox(const RegistryContext& context, const RegistryObject& object) {
  const PluginFile& plugin = context.plugin;
  ComboBoxState state;
  state.items = plugin.Items(object.name);
  // The default index comes from the default key ("0" when absent); a non-integer gives 0.
  state.itemIndex = PluginInteger(DefaultText(plugin, object, "0")).value_or(0);
  std::vector<std::string> cases = plugin.ValCase(object.name);
  bool known = object.valType == "REG_SZ" || object.valType == "REG_DWORD" || object.valType == "REG_BINARY";
  if (!OpenForReading(context, object, true) || !known) return state;
  std::optional<sys::RegistryValue> value = ReadLoggedValue(context, object);
  if (!value) return state;

  // The first matching case sets the index; with no match the default index stays.
  auto firstCase = [&](const std::function<bool(const std::string&)>& matches) {
    for (size_t i = 0; i < cases.size(); ++i)
      if (matches(cases[i])) {
        state.itemIndex = static_cast<int>(i);
        return;
      }
  };
  if (object.valType == "REG_DWORD") {
    std::optional<uint32_t> n = AsDword(*value);
    if (!n) {
      LogRead(context, TypeMismatch("REG_DWORD"));
      return state;
    }
    LogRead(context, "Result: " + sys::IntToStr(*n));
    firstCase([&](const std::string& c) {
      std::optional<int32_t> k = PluginInteger(c);
      return k && static_cast<uint32_t>(*k) == *n;
    });
  } else if (object.valType == "REG_SZ") {
    std::optional<std::string> text = AsText(*value);
    if (!text) {
      LogRead(context, TypeMismatch("REG_SZ"));
      return state;
    }
    LogRead(context, "Result: " + *text);
    // Text cases are compared exactly, with regard to case.
    firstCase([&](const std::string& c) { return c == *text; });
  } else {
    if (value->type != REG_BINARY) {
      LogRead(context, TypeMismatch("REG_BINARY"));
      return state;
    }
    int bytes = BinaryByteCount(plugin.BinSize(object.name));
    // A value larger than Binsize reads as 0.
    uint64_t n = value->data.size() > static_cast<size_t>(bytes) ? 0 : LittleEndianValue(value->data, bytes);
    LogRead(context, "Result: " + sys::IntToStr(static_cast<int64_t>(n)));
    firstCase([&](const std::string& c) {
      std::optional<int32_t> k = PluginInteger(c);
      // The case is cut to Binsize bytes first, so "-1" with Binsize 1 matches a stored FF.
      return k && (static_cast<uint64_t>(static_cast<int64_t>(*k)) & ByteMask(bytes)) == n;
    });
  }
  return state;
}

std::string ReadLabel(const RegistryContext& context, const RegistryObject& object) {
  // Silent: gives empty text on any failure or when the value is not a string.
  if (!OpenForReading(context, object, false)) return {};
  std::optional<sys::RegistryValue> value = context.registry.ReadValue(object.valName);
  if (!value) return {};
  return AsText(*value).value_or(std::string());
}

ButtonState ReadButton(const PluginFile& plugin, std::string_view name) {
  // The caption falls back to "Button".
  return {plugin.Title(name, "Button"), plugin.Run(name)};
}

// Scale

double EffectiveScale(const PluginFile& plugin, std::string_view name) {
  double scale = plugin.Scale(name);
  // A zero, negative, NaN or infinite scale counts as 1.
  return std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

namespace {

int64_t RoundToInt64(double value) {
  // 9.2e18 lies just inside the int64 limit of about 9.223e18, so both casts stay defined.
  constexpr double kLimit = 9.2e18;  // inside the int64 range
  // A NaN fails both comparisons and ends here as the lower limit.
  if (!(value > -kLimit)) return static_cast<int64_t>(-kLimit);
  if (!(value < kLimit)) return static_cast<int64_t>(kLimit);
  // Ties go to the even number: 2.5 gives 2.
  return sys::RoundHalfEven(value);
}

}  // namespace

int64_t ShownValue(int64_t stored, double scale) {
  // Scale 1 skips the double, keeping full int64 precision.
  return scale == 1.0 ? stored : RoundToInt64(static_cast<double>(stored) * scale);
}

int64_t StoredValue(int64_t shown, double scale) {
  // For example, shown 3 with scale 2 gives 1.5, which rounds to 2.
  return scale == 1.0 ? shown : RoundToInt64(static_cast<double>(shown) / scale);
}

// Presets

namespace {

std::optional<std::string> PresetText(const PluginFile& plugin, std::string_view name, std::string_view key) {
  std::string k = plugin.SystemKey(name, key);
  // An absent key gives nullopt, which is not the same as a key that is present but empty.
  if (!plugin.Ini().ValueExists(name, k)) return std::nullopt;
  return plugin.Ini().ReadString(name, k, "");
}

}  // namespace

std::optional<bool> PresetCheckBox(const PluginFile& plugin, std::string_view name, std::string_view key,
                                   bool current) {
  std::optional<std::string> text = PresetText(plugin, name, key);
  if (!text) return std::nullopt;
  int64_t n;
  // Any nonzero integer checks the box; a text that is no integer keeps the current state.
  return sys::TryStrToInt64(*text, n) ? n != 0 : current;
}

std::optional<std::string> PresetEdit(const PluginFile& plugin, std::string_view name, std::string_view key) {
  return PresetText(plugin, name, key);
}

std::optional<int> PresetComboBox(const PluginFile& plugin, std::string_view name, std::string_view key, int current) {
  std::optional<std::string> text = PresetText(plugin, name, key);
  if (!text) return std::nullopt;
  return PluginInteger(*text).value_or(current);
}

std::optional<int64_t> PresetSpinEdit(const PluginFile& plugin, std::string_view name, std::string_view key,
                                      int64_t current, uint64_t physicalMemoryMb) {
  std::optional<std::string> text = PresetText(plugin, name, key);
  if (!text) return std::nullopt;
  // An empty preset keeps the current value.
  if (text->empty()) return current;
  if (size_t at = text->find("RAM*"); at != std::string::npos) {
    // "RAM*" is cut out and the rest is multiplied by the memory size: "RAM*2" with 8192 MB gives
    // 16384.
    std::string rest = text->substr(0, at) + text->substr(at + 4);
    std::optional<int32_t> n = PluginInteger(rest);
    return n ? *n * static_cast<int64_t>(physicalMemoryMb) : current;
  }
  return PluginInteger(*text).value_or(current);
}

uint64_t PhysicalMemoryMb() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  // On failure the size is 0, so RAM presets then give 0.
  if (!GlobalMemoryStatusEx(&status)) return 0;
  return status.ullTotalPhys / (1024 * 1024);
}

// Integers and bytes

std::optional<int32_t> PluginInteger(std::string_view text) {
  int64_t n;
  // Accepts INT32_MIN through UINT32_MAX; values above INT32_MAX wrap, so "4294967295" gives -1
  // and "3000000000" gives -1294967296.
  if (!sys::TryStrToInt64(text, n) || n < INT32_MIN || n > static_cast<int64_t>(UINT32_MAX)) return std::nullopt;
  return static_cast<int32_t>(static_cast<uint32_t>(n));
}

// Clamps to 0 through kMaxBinaryBytes, which is 8.
int BinaryByteCount(int binsize) { return binsize < 0 ? 0 : binsize > kMaxBinaryBytes ? kMaxBinaryBytes : binsize; }

uint64_t ByteMask(int byteCount) {
  int bytes = BinaryByteCount(byteCount);
  // A full 8 bytes takes the all-ones mask without a 64-bit shift; 2 bytes give 0xFFFF and 0 bytes
  // give 0.
  return bytes >= kMaxBinaryBytes ? ~uint64_t{0} : (uint64_t{1} << (8 * bytes)) - 1;
}

uint64_t LittleEndianValue(const std::vector<uint8_t>& data, int byteCount) {
  uint64_t value = 0;
  size_t bytes = std::min(data.size(), static_cast<size_t>(BinaryByteCount(byteCount)));
  // Byte i fills bits 8i upward; bytes past the count are ignored and shorter data zero-extends.
  for (size_t i = 0; i < bytes; ++i) value |= uint64_t{data[i]} << (8 * i);
  return value;
}

std::vector<uint8_t> LittleEndianBytes(uint64_t value, int byteCount) {
  std::vector<uint8_t> data(BinaryByteCount(byteCount));
  // Lowest byte first: 0x0102 with 2 bytes gives 02 01.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(value >> (8 * i));
  return data;
}

}  // namespace tweakmanager
