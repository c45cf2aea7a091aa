/*
 * Loads and saves the general part of a plug-in file for the editor, keeping untouched values
 * exactly as the file held them. LoadPluginFields fills PluginEditorFields from the [main]
 * section, the language section, the <language>_subjects section and [Execute]. It also records
 * the raw support, flags and date texts in f.loaded. SavePluginFields writes in a fixed order and
 * compares each field with f.loaded to decide whether to write the raw text back or build it anew.
 * A save stops at the first missing required field, leaving the earlier writes in the file.
 */
#include "tweakmanager/model/plugin_editor.h"

#include <windows.h>

#include <cstdio>

#include "shared/date_dots.h"
#include "shared/split_list.h"
#include "sys/text.h"

namespace tweakmanager {
namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The systems list's item is checked by a Support value holding its text, in any case: "2003Server"
// only by that word, "95" by any value that contains 95.
bool SystemChecked(const std::string& lowerSupport, size_t item) {
  // A substring test on lower-cased text. A support of "95,98,2000" checks 95, 98 and 2000 but not
  // NT, while "NT4" would check NT.
  return Contains(lowerSupport, sys::LowerCase(kEditorSystems[item]));
}

// Whether an item of the systems list governs the code: the item's text occurs in it.
bool ShownBySystemsList(const std::string& lowerCode) {
  // Called with one code of the file at a time. "2003" is governed by no item, because none of the
  // item texts ("2003server" included) occurs in it, so a save keeps that code.
  for (size_t i = 0; i < kEditorSystemCount; ++i)
    if (SystemChecked(lowerCode, i)) return true;
  return false;
}

}  // namespace

// Day and month are zero-padded to two digits and the year to four. The 16-byte buffer holds the
// ten characters and the null, and snprintf truncates anything longer.
std::string DateDotsText(std::chrono::year_month_day date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u.%02u.%04d", static_cast<unsigned>(date.day()),
                static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
  return text;
}

std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

std::string JoinWithCommas(const std::vector<std::string>& items) {
  std::string text;
  // {"a","b"} gives "a,b". An empty item still brings its comma, so {"a",""} gives "a,".
  for (size_t i = 0; i < items.size(); ++i) text += (i ? "," : "") + items[i];
  return text;
}

// runRows starts with one empty row so that the run list shows one line to edit. f.loaded stays
// invalid, so a save builds support, flags and date from the fields.
PluginEditorFields ClearedEditorFields(const std::string& language, std::chrono::year_month_day today) {
  PluginEditorFields f;
  f.version = "1.0";
  f.author = kDefaultAuthor;
  f.date = today;
  f.systems.fill(true);
  f.languages = {language};
  f.runRows = {{"", ""}};
  return f;
}

EditorLoadResult LoadPluginFields(const sys::IniSource& ini, const std::string& language,
                                  std::chrono::year_month_day today, PluginEditorFields& f) {
  EditorLoadResult result;
  // Only reported to the caller; reading goes on whether or not [main] exists.
  result.hasMain = ini.SectionExists("main");
  f.objects = shared::SplitToList(ini.ReadString("main", "objects", ""), ',');
  f.name = ini.ReadString(language, "name", "");
  f.version = ini.ReadString("main", "version", "");
  f.author = ini.ReadString("main", "author", "");

  // loaded is reset and marked valid even without a [main] section, so a later save compares
  // against what was actually read, empty texts included.
  f.loaded = {};
  f.loaded.valid = true;
  f.loaded.date = ini.ReadString("main", "date", "");
  // The date field falls back to today when the stored date is empty or fails to parse. A failing
  // date is reported through badDate while the rest is still read. dateValue records the shown
  // date so that a save can tell whether the user changed it.
  f.date = today;
  if (!f.loaded.date.empty()) {
    try {
      f.date = shared::StrToDateDots(f.loaded.date);
    } catch (const shared::ConvertError&) {
      result.badDate = f.loaded.date;
    }
  }
  f.loaded.dateValue = f.date;

  std::string subjects = language + "_subjects";
  // Themes are read by index keys 0 to count-1, not by the key names found. A section with keys 0,
  // 1 and 5 gives three themes, the third read from key 2 and therefore empty.
  size_t count = ini.ReadSection(subjects).size();
  f.themes.clear();
  for (size_t i = 0; i < count; ++i) f.themes.push_back(ini.ReadString(subjects, std::to_string(i), ""));

  f.loaded.support = ini.ReadString("main", "support", "");
  std::string support = sys::LowerCase(f.loaded.support);
  for (size_t i = 0; i < kEditorSystemCount; ++i) f.systems[i] = SystemChecked(support, i);
  f.loaded.systems = f.systems;
  f.loaded.flags = ini.ReadString("main", "flags", "");
  // Any flags text containing "danger", in any case, sets the danger tick.
  f.danger = Contains(sys::LowerCase(f.loaded.flags), "danger");
  f.loaded.danger = f.danger;

  f.restrictions = ini.ReadString(language, "restrictions", "");
  f.info = ini.ReadString(language, "info", "");
  f.languages = shared::SplitToList(ini.ReadString("main", "Languages", ""), ',');

  // A missing or empty [Execute] section keeps the caller's runRows. Otherwise the file's rows
  // replace them, and runKeysFixed records that the keys came from the file.
  std::vector<std::string> keys = ini.ReadSection("Execute");
  if (!keys.empty()) {
    f.runRows.clear();
    for (const std::string& key : keys) f.runRows.emplace_back(key, ini.ReadString("Execute", key, ""));
    f.runKeysFixed = true;
  }
  return result;
}

EditorSaveStop SavePluginFields(sys::IniFile& ini, const std::string& language, const PluginEditorFields& f) {
  bool written = true;
  // Every later write goes through this lambda. A failure is remembered in written but does not
  // stop the save, and CR or LF in keys and values become blanks.
  auto write = [&](const std::string& section, const std::string& key, const std::string& value) {
    written = ini.WriteString(section, OneLine(key), OneLine(value)) && written;
  };
  // A missing version stops the save before anything is written.
  if (f.version.empty()) return EditorSaveStop::NoVersion;
  // A read-only file is not written, whatever the platform lets its owner do.
  DWORD attributes = GetFileAttributesW(sys::Widen(ini.FileName()).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    return EditorSaveStop::WriteFailed;
  // The first write shows whether the file can be written at all.
  if (!ini.WriteString("main", "version", OneLine(f.version))) return EditorSaveStop::WriteFailed;
  write("main", "author", f.author);
  const PluginEditorFields::Loaded& loaded = f.loaded;
  // The stored date text is written back unchanged while the shown date still equals what the load
  // produced, so a date the user left alone is not reformatted.
  bool keepDate = loaded.valid && !loaded.date.empty() && f.date == loaded.dateValue;
  write("main", "date", keepDate ? loaded.date : DateDotsText(f.date));

  std::vector<std::string> systems;
  for (size_t i = 0; i < kEditorSystemCount; ++i)
    if (f.systems[i]) systems.push_back(kEditorSystems[i]);
  // With no system ticked, the save stops after version, author and date were already written.
  if (systems.empty()) return EditorSaveStop::NoSystem;
  bool keepSupport = loaded.valid && !loaded.support.empty() && f.systems == loaded.systems;
  // When the ticks changed, the support list is built from the ticked items, and then codes of the
  // loaded support that no item governs are appended. A loaded "95,2003" with only XP ticked
  // becomes "XP,2003".
  if (!keepSupport && loaded.valid) {
    // A code of the file that no item of the list shows (such as "2003") stays.
    for (const std::string& code : shared::SplitToList(loaded.support, ','))
      if (!sys::Trim(code).empty() && !ShownBySystemsList(sys::LowerCase(code))) systems.push_back(code);
  }
  write("main", "support", keepSupport ? loaded.support : JoinWithCommas(systems));
  bool keepFlags = loaded.valid && f.danger == loaded.danger;
  // Flags keep their loaded text while the danger tick is unchanged, so other words in them
  // survive. Changing the tick replaces the whole value with "danger" or with an empty text.
  write("main", "flags", keepFlags ? loaded.flags : f.danger ? "danger" : "");
  write("main", "Languages", JoinWithCommas(f.languages));

  if (f.themes.empty()) return EditorSaveStop::NoTheme;
  // The section keeps its place in the file: the rows go to their keys, other keys go.
  std::string subjects = language + "_subjects";
  // Rows are written to keys 0 to n-1, and then keys that do not match one of those numbers are
  // deleted. A failed deletion marks the save as failed, but the loop goes on.
  for (size_t i = 0; i < f.themes.size(); ++i) write(subjects, std::to_string(i), f.themes[i]);
  for (const std::string& key : ini.ReadSection(subjects)) {
    bool kept = false;
    for (size_t i = 0; i < f.themes.size() && !kept; ++i) kept = sys::SameText(key, std::to_string(i));
    if (!kept) written = ini.DeleteKey(subjects, key) && written;
  }

  // The name is the last required field, checked only after the themes were written.
  if (f.name.empty()) return EditorSaveStop::NoName;
  write(language, "name", f.name);
  write(language, "info", f.info);
  write(language, "restrictions", f.restrictions);
  write("main", "objects", JoinWithCommas(f.objects));
  // Rows with a blank key are skipped, and [Execute] keys missing from runRows are left in the
  // file as they are.
  for (const auto& [key, value] : f.runRows)
    if (!sys::Trim(key).empty()) write("Execute", key, value);
  return written ? EditorSaveStop::None : EditorSaveStop::WriteFailed;
}

}  // namespace tweakmanager
