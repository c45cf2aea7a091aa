/*
 * Reads and edits a tool list kept as numbered INI sections, one per tool. Readers collect the
 * sections whose trimmed names are plain positive numbers, in ascending order. ToolEntry answers
 * lookups over a section's raw key pairs without regard to case, while ToolEntryEdit carries the
 * fields that are loaded and saved one by one. Adding takes the number after the highest one, and
 * deleting shifts each later section down by one.
 */
#include "shared/tool_list_file.h"

#include <algorithm>

#include "sys/text.h"

namespace shared {
namespace {

constexpr std::string_view kSeparator = "Separator";
constexpr std::string_view kEnabled = "Enabled";
constexpr std::string_view kSystem = "System";
constexpr std::string_view kNamePrefix = "Name_";
constexpr std::string_view kPath = "Path";

std::string Key(std::string_view prefix, std::string_view suffix) { return std::string(prefix) + std::string(suffix); }

// A section name that the reader finds by a number: decimal digits without a leading zero, from 1.
int SectionNumber(std::string_view name) {
  // At most nine digits keep n below one billion, inside int. A leading zero (such as "01", or "0"
  // itself) or any non-digit gives 0, which callers treat as no number.
  if (name.empty() || name.size() > 9 || name.front() == '0') return 0;
  int n = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::vector<int> NumberedSections(const sys::IniSource& file) {
  std::vector<int> numbers;
  for (const std::string& name : file.ReadSections())
    if (int n = SectionNumber(sys::Trim(name))) numbers.push_back(n);
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

}  // namespace

std::string ToolEntry::Value(std::string_view key) const {
  // Key names match through sys::SameText. With duplicate keys the first one wins, and an absent
  // key reads as empty.
  for (const auto& [name, value] : keys)
    if (sys::SameText(name, key)) return value;
  return {};
}

bool ToolEntry::Has(std::string_view key) const {
  return std::any_of(keys.begin(), keys.end(), [&](const auto& pair) { return sys::SameText(pair.first, key); });
}

// Only the exact text "1" counts as set; any other value, "true" included, does not.
bool ToolEntry::IsSeparator() const { return Value(kSeparator) == "1"; }
bool ToolEntry::IsEnabled() const { return Value(kEnabled) == "1"; }

bool ToolEntry::IsOfferedOn(std::string_view osCode) const {
  return !IsSeparator() && IsEnabled() && sys::Contains(Value(kSystem), osCode);
}

std::optional<std::string> ToolEntry::Name(std::string_view language) const {
  std::string key = Key(kNamePrefix, language);
  // Has tells a key that is present with an empty value from an absent key, which Value alone
  // cannot do.
  if (!Has(key)) return std::nullopt;
  return Value(key);
}

std::string ToolEntry::Caption(std::string_view language) const {
  std::string caption = Value(Key(kNamePrefix, language));
  // An empty or missing caption in the language falls back to the english one.
  return caption.empty() ? Value(Key(kNamePrefix, "english")) : caption;
}

std::string ToolEntry::Command(std::string_view osCode) const {
  // An empty os code, or an empty Path key for that code, falls back to the plain Path key. For
  // example, osCode "A" reads "PathA" first and then "Path".
  std::string command = osCode.empty() ? std::string() : Value(Key(kPath, osCode));
  return command.empty() ? Value(kPath) : command;
}

std::vector<ToolEntry> ReadToolList(const sys::IniSource& file) {
  std::vector<ToolEntry> entries;
  for (int n : NumberedSections(file)) {
    ToolEntry entry;
    entry.number = n;
    std::string section = sys::IntToStr(n);
    for (const std::string& key : file.ReadSection(section))
      entry.keys.emplace_back(key, file.ReadString(section, key, ""));
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<ToolEntry> ReadToolListFile(const std::string& fileName) {
  sys::IniReader reader;
  // A file that cannot be opened reads as an empty list.
  if (!reader.Open(fileName)) return {};
  return ReadToolList(reader);
}

ToolEntryEdit LoadToolEntry(const sys::IniSource& file, int number, const std::vector<std::string>& languages) {
  ToolEntryEdit entry;
  std::string section = sys::IntToStr(number);
  entry.separator = file.ReadBool(section, kSeparator, false);
  // A separator reads no other keys; its other fields keep the values the struct starts with.
  if (entry.separator) return entry;
  // Enabled reads as true when the key is absent, unlike IsEnabled, which needs "1".
  entry.enabled = file.ReadBool(section, kEnabled, true);
  for (const std::string& language : languages)
    entry.names.emplace_back(language, file.ReadString(section, Key(kNamePrefix, language), ""));
  std::string system = file.ReadString(section, kSystem, "");
  for (size_t i = 0; i < kToolSystems.size(); ++i) {
    // Flags and paths are stored by index into kToolSystems, so systems and systemPaths follow
    // that order.
    entry.systems[i] = sys::Contains(system, kToolSystems[i]);
    entry.systemPaths[i] = file.ReadString(section, Key(kPath, kToolSystems[i]), "");
  }
  entry.path = file.ReadString(section, kPath, "");
  return entry;
}

bool SaveToolEntry(sys::IniFile& file, int number, const ToolEntryEdit& entry) {
  std::string section = sys::IntToStr(number);
  // Saving a separator writes only its flag and leaves the section's other keys in place.
  if (entry.separator) return file.WriteString(section, kSeparator, "1");
  bool ok = true;
  // Deleting a key that is not there is no failure worth reporting.
  (void)file.DeleteKey(section, kSeparator);
  ok &= file.WriteString(section, kEnabled, entry.enabled ? "1" : "0");
  for (const auto& [language, caption] : entry.names)
    ok &= file.WriteString(section, Key(kNamePrefix, language), caption);
  std::string system;
  // Joins the checked systems with commas in kToolSystems order. For example, with the first and
  // third checked the text is kToolSystems[0], a comma, then kToolSystems[2].
  for (size_t i = 0; i < kToolSystems.size(); ++i) {
    if (!entry.systems[i]) continue;
    if (!system.empty()) system += ',';
    system += kToolSystems[i];
  }
  // An empty text is still written, so a tool with no system checked stores an empty System key
  // rather than removing it.
  ok &= file.WriteString(section, kSystem, system);
  ok &= file.WriteString(section, kPath, entry.path);
  for (size_t i = 0; i < kToolSystems.size(); ++i) {
    std::string key = Key(kPath, kToolSystems[i]);
    // An absent key is nothing to delete.
    if (entry.systemPaths[i].empty())
      (void)file.DeleteKey(section, key);
    else
      ok &= file.WriteString(section, key, entry.systemPaths[i]);
  }
  return ok;
}

int NextToolNumber(const sys::IniSource& file) {
  std::vector<int> numbers = NumberedSections(file);
  // Takes one past the highest number rather than the first gap: with sections 1, 2 and 5 the next
  // number is 6.
  return numbers.empty() ? 1 : numbers.back() + 1;
}

int AddToolEntry(sys::IniFile& file, const ToolEntryEdit& entry) {
  int number = NextToolNumber(file);
  // Returns 0 when any write failed; the section may then be partly written.
  return SaveToolEntry(file, number, entry) ? number : 0;
}

bool DeleteToolEntry(sys::IniFile& file, int number) {
  // When the section cannot be erased, nothing is renumbered.
  if (!file.EraseSection(sys::IntToStr(number))) return false;
  // The numbers are read after the erase and in ascending order, so each later section moves into
  // the slot just freed. For example, deleting 2 of 1 to 4 moves 3 to 2, then 4 to 3.
  for (int n : NumberedSections(file)) {
    if (n <= number) continue;
    std::string from = sys::IntToStr(n), to = sys::IntToStr(n - 1);
    std::vector<std::pair<std::string, std::string>> values = file.ReadSectionValues(from);
    // Written before the old section goes: a failed write leaves an entry twice rather than not at all.
    for (const auto& [key, value] : values)
      if (!file.WriteString(to, key, value)) return false;
    // A failure stops the shift midway and leaves the later sections at their old numbers.
    if (!file.EraseSection(from)) return false;
  }
  return true;
}

}  // namespace shared
