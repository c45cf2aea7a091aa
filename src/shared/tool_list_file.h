// The tool list file (telquara_tools.ini, systemtools.cfg): sections "1", "2", ... one tool or menu
// separator each, in menu order, with the keys Separator, Enabled, System, Name_<language>, Path and
// Path<OsCode>.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sys/ini.h"

namespace shared {

// The systems a tool can be offered for, in the order the editor shows and writes them.
inline constexpr std::array<std::string_view, 7> kToolSystems = {"95", "98", "ME", "NT", "2000", "XP", "2003"};

// One entry as the file holds it.
struct ToolEntry {
  int number = 0;                                         // its section number
  std::vector<std::pair<std::string, std::string>> keys;  // in file order; empty for a missing section

  // The key's value ("" when missing); names compare ignoring case.
  std::string Value(std::string_view key) const;
  bool Has(std::string_view key) const;

  bool IsSeparator() const;                         // Separator is "1"
  bool IsEnabled() const;                           // Enabled is "1"
  bool IsOfferedOn(std::string_view osCode) const;  // not a separator, enabled, osCode occurs in System
  // Name_<language>; nullopt when that key is missing.
  std::optional<std::string> Name(std::string_view language) const;
  // Name_<language> when non-empty, else Name_english.
  std::string Caption(std::string_view language) const;
  // Path<osCode> when non-empty, else Path.
  std::string Command(std::string_view osCode) const;
};

// One entry per numbered section of the file, in number order; gaps in the numbering are skipped.
std::vector<ToolEntry> ReadToolList(const sys::IniSource& file);
// The same from a file read once; a missing file gives no entries.
std::vector<ToolEntry> ReadToolListFile(const std::string& fileName);

// What the tool editor shows and saves for one entry.
struct ToolEntryEdit {
  bool separator = false;
  bool enabled = true;
  std::vector<std::pair<std::string, std::string>> names;  // language, caption in that language
  std::array<bool, kToolSystems.size()> systems{};         // checked, in kToolSystems order
  std::string path;
  std::array<std::string, kToolSystems.size()> systemPaths;  // Path95 ... Path2003
};

// Entry n for the editor, with one name row for each of the languages. A separator shows no names, no
// systems, no commands and is enabled.
ToolEntryEdit LoadToolEntry(const sys::IniSource& file, int number, const std::vector<std::string>& languages);
// Writes entry n. A separator writes only Separator "1" (other keys of the section stay); a tool deletes
// Separator and writes Enabled, its names, System, Path and the non-empty system commands (deleting the
// empty ones). False when a write failed.
[[nodiscard]] bool SaveToolEntry(sys::IniFile& file, int number, const ToolEntryEdit& entry);
// The number after the highest numbered section (1 in an empty file), so an added entry never lands on an
// existing one, gaps in the numbering or not.
int NextToolNumber(const sys::IniSource& file);
// Saves the entry as a new section numbered NextToolNumber; returns that number, or 0 when a write failed.
[[nodiscard]] int AddToolEntry(sys::IniFile& file, const ToolEntryEdit& entry);
// Erases section n and moves every higher-numbered section down by one, so the numbering stays without a
// new gap. False when a write failed.
[[nodiscard]] bool DeleteToolEntry(sys::IniFile& file, int number);

}  // namespace shared
