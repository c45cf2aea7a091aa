/*
 * Reads and writes a settings struct through its key table: each entry's variant points at a
 * member, and std::visit picks the conversion by that member's type. Reading overwrites a member
 * only with a usable value. Writing skips unchanged keys when the earlier file image is given and
 * rewrites list sections whole. It gathers the other keys by section, so each section is written
 * once.
 */
#include "shared/setting_keys.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "sys/text.h"

namespace shared {
namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// Reads with the chosen integer rule and rejects values outside the key's range. For example, with
// minimum 0 and maximum 10, a stored 11 gives nullopt and the member keeps its value.
std::optional<int> ReadInt(const sys::IniSource& file, const SettingKey& k, IntegerRule integers) {
  std::optional<int32_t> value = integers == IntegerRule::kProfile ? file.ReadProfileIntValue(k.section, k.key)
                                                                   : file.ReadIntegerValue(k.section, k.key);
  if (!value || *value < k.minimum || *value > k.maximum) return std::nullopt;
  return *value;
}

// The text the file holds for the member; a list member is written apart.
std::string TextOf(const SettingKey& k) {
  return std::visit(
      [](auto* member) -> std::string {
        using T = std::remove_pointer_t<decltype(member)>;
        if constexpr (std::is_same_v<T, bool>) return *member ? "1" : "0";
        if constexpr (std::is_same_v<T, int>) return sys::IntToStr(*member);
        // An empty optional gives an empty text, but WriteSettingKeys skips such keys before it
        // asks.
        if constexpr (std::is_same_v<T, std::optional<int>>) return member->has_value() ? sys::IntToStr(**member) : "";
        if constexpr (std::is_same_v<T, std::string>) return *member;
        // A list member falls through to here; WriteSettingKeys handles lists before it calls
        // TextOf.
        return {};
      },
      k.value);
}

// Section names as the profile functions compare them: only the ASCII letters without case.
bool SameSection(std::string_view a, std::string_view b) {
  // Only A to Z are folded, so non-ASCII letters of different case stay distinct. Both ends are
  // passed, so texts of different lengths never match.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return fold(x) == fold(y);
  });
}

}  // namespace

void ReadSettingKeys(const sys::IniSource& file, const std::vector<SettingKey>& keys, IntegerRule integers) {
  for (const SettingKey& k : keys) {
    std::visit(
        [&](auto* member) {
          using T = std::remove_pointer_t<decltype(member)>;
          if constexpr (std::is_same_v<T, bool>) {
            *member = file.ReadBool(k.section, k.key, *member);
          } else if constexpr (std::is_same_v<T, int>) {
            if (std::optional<int> value = ReadInt(file, k, integers)) *member = *value;
          } else if constexpr (std::is_same_v<T, std::optional<int>>) {
            // Assigns the optional itself, so a usable value makes the member engaged.
            if (std::optional<int> value = ReadInt(file, k, integers)) *member = value;
          } else if constexpr (std::is_same_v<T, std::string>) {
            *member = file.ReadString(k.section, k.key, *member);
          } else {
            *member = file.ReadSection(k.section);
          }
        },
        k.value);
  }
}

bool WriteSettingKeys(sys::IniFile& file, const std::vector<SettingKey>& keys, const sys::IniSource* current) {
  // The keys of each section go in one rewrite: a file of thousands of foreign sections costs a full
  // rewrite per profile call.
  std::vector<std::pair<std::string, Values>> changed;
  bool written = true;
  for (const SettingKey& k : keys) {
    if (auto* list = std::get_if<std::vector<std::string>*>(&k.value)) {
      // A list section that already holds exactly these names, in the same order, is left
      // untouched.
      if (current && current->SectionExists(k.section) && current->ReadSection(k.section) == **list) continue;
      Values names;
      for (const std::string& name : **list) names.emplace_back(name, "");
      // The old section is erased first so that names no longer in the list disappear. The write
      // still runs when erasing fails, but the result is then false.
      bool erased = file.EraseSections({k.section});
      written = file.WriteStrings(k.section, names) && erased && written;
      continue;
    }
    if (auto* value = std::get_if<std::optional<int>*>(&k.value); value && !(*value)->has_value()) continue;
    std::string text = TextOf(k);
    // The stored text is compared as text, so a file holding "01" for a member of 1 is rewritten
    // as "1".
    if (current && current->ValueExists(k.section, k.key) && current->ReadString(k.section, k.key, "") == text)
      continue;
    // Sections match without ASCII case, so keys of "Main" and "main" share one batch, written
    // under the spelling seen first.
    auto it =
        std::find_if(changed.begin(), changed.end(), [&](const auto& c) { return SameSection(c.first, k.section); });
    if (it == changed.end()) it = changed.insert(changed.end(), {k.section, {}});
    it->second.emplace_back(k.key, std::move(text));
  }
  // WriteStrings comes before && in the expression, so every batch is still written after an
  // earlier failure.
  for (const auto& [section, values] : changed) written = file.WriteStrings(section, values) && written;
  return written;
}

}  // namespace shared
