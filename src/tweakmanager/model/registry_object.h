// Registry objects of a plug-in: where an object's value lives and the state its control starts in.
// Window-free: the plug-in window turns these states into controls.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sys/registry.h"
#include "tweakmanager/model/messages.h"
#include "tweakmanager/model/plugin_format.h"

namespace tweakmanager {

using TextSink = std::function<void(const std::string&)>;

// What reading and applying registry objects work with. The plug-in carries the LanguageName and OsCode.
struct RegistryContext {
  const PluginFile& plugin;
  sys::Registry& registry;  // the shared registry object: root and open key change per object
  bool allUsersMode = false;
  bool profyMode = false;
  bool logReading = false;                                    // LogEnabled && LogReading
  bool logWriting = false;                                    // LogEnabled && LogWriting
  TextSink log = {};                                          // called only for the kinds of logging switched on
  TextSink notice = {};                                       // message boxes of the bit routines
  const shared::MessageTable* messages = &BuiltInMessages();  // the labels of the hints, the failures

  const std::string& Text(int message) const { return (*messages)[message]; }
};

inline constexpr std::string_view kMaskedText = "********";

// An object resolved for reading.
struct RegistryObject {
  std::string name;
  std::string type;          // lower-cased Type
  std::string rootName;      // upper-cased, as the file names it
  std::optional<HKEY> root;  // nullopt: the root name is unknown; the object reads as its defaults
  std::string path;          // placeholder expanded
  bool keyExists = false;
  std::string valName;
  std::string valType;          // upper-cased; when absent "REG_SZ" for an edit, else "REG_DWORD"
  std::string defaultKey;       // "default", or with the OsCode appended when the section has that key
  std::string recommendedText;  // recommendedLabel + " " + recommended, or empty
  bool allUsers = false;        // has an all-users root or path, plain or per system
  std::string hint;             // parts separated by "#"

  std::string KeyName() const { return rootName + path; }
};

// Root, key path, key existence, value name and type, hint. Sets the registry's root for a known root name.
RegistryObject ResolveObject(const RegistryContext& context, std::string_view name);

// "Reading plugin: " line (when reading is logged).
void LogPluginRead(const RegistryContext& context);

// Initial states by control type; the value types log what they read.
bool ReadCheckBox(const RegistryContext& context, const RegistryObject& object);
std::string ReadEdit(const RegistryContext& context, const RegistryObject& object);
int64_t ReadSpinEdit(const RegistryContext& context, const RegistryObject& object);  // shown value, after Scale

struct ComboBoxState {
  int itemIndex = 0;
  std::vector<std::string> items;
};
ComboBoxState ReadComboBox(const RegistryContext& context, const RegistryObject& object);

std::string ReadLabel(const RegistryContext& context, const RegistryObject& object);

struct ButtonState {
  std::string caption;
  std::string command;
};
ButtonState ReadButton(const PluginFile& plugin, std::string_view name);

// Spin edits: shown = stored x Scale, stored = shown / Scale, halves to even; a Scale not above 0 counts as 1.
double EffectiveScale(const PluginFile& plugin, std::string_view name);
int64_t ShownValue(int64_t stored, double scale);
int64_t StoredValue(int64_t shown, double scale);

// Presets: key "Recommended" or "Default" (with the OsCode appended when the section has that). nullopt
// when the object has no such key: the control stays as it is.
inline constexpr std::string_view kPresetRecommended = "Recommended";
inline constexpr std::string_view kPresetDefault = "Default";
std::optional<bool> PresetCheckBox(const PluginFile& plugin, std::string_view name, std::string_view key, bool current);
std::optional<std::string> PresetEdit(const PluginFile& plugin, std::string_view name, std::string_view key);
std::optional<int> PresetComboBox(const PluginFile& plugin, std::string_view name, std::string_view key, int current);
// "RAM*n" gives n x physicalMemoryMb; in shown units.
std::optional<int64_t> PresetSpinEdit(const PluginFile& plugin, std::string_view name, std::string_view key,
                                      int64_t current, uint64_t physicalMemoryMb);
// Total physical memory in whole megabytes.
uint64_t PhysicalMemoryMb();

// Integers of plug-in files: 32-bit, decimal or hex; texts up to 4294967295 wrap to negative.
std::optional<int32_t> PluginInteger(std::string_view text);
// Binary values as little-endian integers of at most 8 bytes; a byte count above 8 counts as 8, below 0 as 0.
inline constexpr int kMaxBinaryBytes = 8;
int BinaryByteCount(int binsize);
uint64_t ByteMask(int byteCount);
uint64_t LittleEndianValue(const std::vector<uint8_t>& data, int byteCount);
std::vector<uint8_t> LittleEndianBytes(uint64_t value, int byteCount);

}  // namespace tweakmanager
