// What the plug-in editor shows of a plug-in file's general part, and how it reads and writes it:
// version, author, date, systems, flags, languages, themes, name, restrictions, description, the
// parameter list and the run list. Texts go to the section of one language only.
#pragma once

#include <array>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "sys/ini.h"

namespace tweakmanager {

// The systems list of the editor, in its order.
inline constexpr const char* kEditorSystems[] = {"95", "98", "ME", "NT", "2000", "XP", "2003Server", "LH"};
inline constexpr size_t kEditorSystemCount = std::size(kEditorSystems);
inline constexpr const char* kDefaultAuthor = "Zarnik Utilities";

struct PluginEditorFields {
  std::vector<std::string> objects;  // [main] objects
  std::string name, version, author;
  std::chrono::year_month_day date{};
  std::array<bool, kEditorSystemCount> systems{};
  bool danger = false;
  std::vector<std::string> themes;  // [<language>_subjects] 0..n-1
  std::string restrictions, info;
  std::vector<std::string> languages;                        // [main] Languages
  std::vector<std::pair<std::string, std::string>> runRows;  // [Execute]
  bool runKeysFixed = false;                                 // the run keys came from the file

  // What the file held as loaded: a value the user left as it was is written back unchanged, so
  // that an edit changes the file only where it was edited.
  struct Loaded {
    bool valid = false;
    std::string support, flags, date;
    std::array<bool, kEditorSystemCount> systems{};
    bool danger = false;
    std::chrono::year_month_day dateValue{};
  } loaded;
};

// The fields of a new plug-in: version "1.0", the built-in author, today, every system, the one language.
PluginEditorFields ClearedEditorFields(const std::string& language, std::chrono::year_month_day today);

struct EditorLoadResult {
  bool hasMain = true;  // the file has a [main] section
  std::string badDate;  // the stored date when it is no dd.mm.yyyy date (the field shows today)
};
// Reads the general part over fields (cleared by the caller). Every field is read even when the
// date is bad.
EditorLoadResult LoadPluginFields(const sys::IniSource& ini, const std::string& language,
                                  std::chrono::year_month_day today, PluginEditorFields& fields);

enum class EditorSaveStop { None, NoVersion, NoSystem, NoTheme, NoName, WriteFailed };
// Writes in the editor's order; a failed check stops there and what was written before stays.
[[nodiscard]] EditorSaveStop SavePluginFields(sys::IniFile& ini, const std::string& language,
                                              const PluginEditorFields& fields);

// "dd.mm.yyyy".
std::string DateDotsText(std::chrono::year_month_day date);
// Line breaks (CR, LF) become blanks: a value is one line of the file.
std::string OneLine(std::string text);
// Items joined by "," with no comma after the last; empty for no items.
std::string JoinWithCommas(const std::vector<std::string>& items);

}  // namespace tweakmanager
