// Writing the state of a plug-in's controls back into the registry, and the bit routines.
// Window-free: the plug-in window passes each control's state.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "sys/registry.h"
#include "tweakmanager/model/registry_object.h"

namespace tweakmanager {

// "Appling plugin: " line (when writing is logged).
void LogPluginApply(const RegistryContext& context);

// Each applies one object: opens or creates its key (an unknown root or a key that can be neither opened
// nor created writes nothing and returns) and writes by the plug-in's rules. A value that cannot be
// written throws sys::Win32Error; a combo box without a valid case throws std::runtime_error, before anything
// is written.
void ApplyCheckBox(const RegistryContext& context, std::string_view name, bool checked);
void ApplyEdit(const RegistryContext& context, std::string_view name, std::string_view text);
void ApplySpinEdit(const RegistryContext& context, std::string_view name, int64_t shownValue);
void ApplyComboBox(const RegistryContext& context, std::string_view name, int itemIndex);  // -1: no selection

// Bits of a value in the registry's open key; mask 2 to the power bit. A bit number outside 0 to 63, a
// missing value (reading), a value of another type or a binary value longer than 8 bytes is an error:
// notice gets "Error reading bit - " / "Error writing bit - " + name, reading gives false and writing
// writes nothing. Writing starts from 0 when the value does not exist and returns what it wrote.
bool ReadDwordBit(sys::Registry& registry, const TextSink& notice, std::string_view name, int bit);
[[nodiscard]] std::optional<uint32_t> WriteDwordBit(sys::Registry& registry, const TextSink& notice,
                                                    std::string_view name, int bit, bool state);
bool ReadBinaryBit(sys::Registry& registry, const TextSink& notice, std::string_view name, int bit);
// Writes the first byteCount bytes (above 8 counts as 8).
[[nodiscard]] std::optional<uint64_t> WriteBinaryBit(sys::Registry& registry, const TextSink& notice,
                                                     std::string_view name, int bit, int byteCount, bool state);

}  // namespace tweakmanager
