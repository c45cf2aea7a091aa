/*
 * Binds each TweakSettings member to an ini key (section, name, member pointer and, for some
 * numbers, an allowed range), so reading and writing share one table and one key order. Reading
 * hands the table to shared::ReadSettingKeys and then narrows limitUndo to 0 or 1. Writing works
 * on a copy whose search history has been filtered into entries usable as key names, and passes
 * the previously parsed file so shared::WriteSettingKeys can compare each key against it. The font
 * helpers turn a ui::Font into comma-separated text and back.
 */
#include "tweakmanager/settings.h"

#include <algorithm>
#include <utility>

#include "sys/text.h"

namespace tweakmanager {
namespace {

// Sections other than kPreference: Fonts and ToolBarButtons number their keys from 0, while
// Search_History uses the entries themselves as key names.
constexpr const char* kFonts = "Fonts";
constexpr const char* kToolBarButtons = "ToolBarButtons";
constexpr const char* kSearchHistory = "Search_History";

}  // namespace

// The keys point into s, so the vector is only good while s lives and must be rebuilt for any
// other TweakSettings object. The vector's order is the order the keys are written in.
std::vector<SettingKey> SettingKeys(TweakSettings& s) {
  const char* p = kPreference;
  std::vector<SettingKey> keys = {
      {p, "FirstRun", &s.firstRun},
      {p, "ShowTips", &s.showTips},
  };
  // The placement keys sit between ShowTips and SaveScreenPos, so they keep that place in the
  // written file.
  for (SettingKey& key : shared::PlacementKeys(p, s.placement)) keys.push_back(std::move(key));
  // The two trailing numbers are the allowed range. For example, a stored LogWindowAlphaBlend of
  // 300 is outside 0..255, so logWindowAlpha keeps 255. Keys without a range, such as
  // SearchForm_Left, take any integer. The Search_History key has an empty name because its vector
  // member stands for the whole section.
  keys.insert(keys.end(), {
                              {p, "SaveScreenPos", &s.saveScreenPos},
                              {p, "SplitPos", &s.splitPos},
                              {p, "Col0Width", &s.columnWidths[0], 0, 10000},
                              {p, "Col1Width", &s.columnWidths[1], 0, 10000},
                              {p, "Col2Width", &s.columnWidths[2], 0, 10000},
                              {p, "Col3Width", &s.columnWidths[3], 0, 10000},
                              {p, "SearchForm_Height", &s.searchFormHeight, 50, 10000},
                              {p, "SearchForm_Width", &s.searchFormWidth, 50, 10000},
                              {p, "SearchForm_Left", &s.searchFormLeft},
                              {p, "SearchForm_top", &s.searchFormTop},
                              {p, "SubjForm_Height", &s.subjFormHeight, 50, 10000},
                              {p, "SubjForm_Width", &s.subjFormWidth, 50, 10000},
                              {p, "SearchOptionsVisible", &s.searchOptionsVisible},
                              {p, "SearchDinamic", &s.searchDinamic},
                              {p, "SearchCase", &s.searchCase},
                              {p, "SearchInPlgName", &s.searchInPluginNames},
                              {p, "SearchInParamName", &s.searchInParamNames},
                              {p, "SearchInInfo", &s.searchInInfo},
                              {p, "SearchInSource", &s.searchInSource},
                              {kSearchHistory, "", &s.searchHistory},
                              {p, "flag_only_new", &s.onlyNew},
                              {p, "flag_only_favorites", &s.onlyFavorites},
                              {p, "flag_only_danger", &s.hideDanger},
                              {p, "flag_only_support", &s.onlySupported},
                              {p, "flag_ShowInfo", &s.showInfo},
                              {p, "subject", &s.subject},
                              {p, "notpaths", &s.noPaths},
                              {p, "LastPosition", &s.lastPosition},
                              {p, "recmode", &s.recordMode},
                              {p, "limitUndo", &s.limitUndo},
                              {p, "limitCount", &s.limitCount, 1, 10000},
                              {p, "newdays", &s.newDays, 0, 100000},
                              {p, "langfile", &s.languageFile},
                              {p, "showthemeselector", &s.showThemeSelector},
                              {p, "showadvansedtree", &s.advancedTree},
                              {p, "Remembertema", &s.rememberTheme},
                              {p, "ProfMode", &s.expertMode},
                              {p, "ConfirmShutdown", &s.confirmShutdown},
                              {p, "Allusersmode", &s.allUsersMode},
                              {p, "ShowToolbar", &s.showToolbar},
                              {p, "ShowThemesPanel", &s.showThemesPanel},
                              {p, "Autoapply", &s.autoApply},
                              {p, "ConfirmSupport", &s.confirmSupport},
                              {p, "ConfirmDanger", &s.confirmDanger},
                              {p, "ExtPluginsEditor", &s.externalEditor},
                              {p, "WriteLog", &s.logEnabled},
                              {p, "WritingLog", &s.logWriting},
                              {p, "ReadingLog", &s.logReading},
                              {p, "ShowLogWindow", &s.showLogWindow},
                              {p, "RestrictLogSize", &s.restrictLogSize},
                              {p, "logsize", &s.logSize, 1, 1000000},
                              {p, "ShowPluginInfo", &s.showPluginInfo},
                              {p, "ShowSeachBar", &s.showSearchBar},
                              {p, "LogWindowAlphaBlend", &s.logWindowAlpha, 0, 255},
                              {p, "LogWindowHeight", &s.logWindowHeight, 20, 10000},
                              {p, "LogWindowWidth", &s.logWindowWidth, 50, 20000},
                              {p, "LogWindowScreenX", &s.logWindowLeft},
                              {p, "LogWindowScreenY", &s.logWindowTop},
                              {p, "ToolBarIconSize", &s.toolBarIconSize, 0, 2},
                              {p, "CheckNewVer", &s.checkNewVersion},
                              {p, "CheckNewVer_days", &s.checkNewVersionDays, 0, 8},
                          });
  // There is one key per tool-bar slot, named "0" to "15", including the separator slots that are
  // null in kToolBarControls.
  for (int i = 0; i < kToolBarControlCount; ++i)
    keys.push_back({kToolBarButtons, std::to_string(i), &s.toolBarButtons[i]});
  keys.push_back({p, "ThemesBarPos", &s.themesBarPos, 0, 3});
  keys.push_back({p, "ThemesBarFlatButtons", &s.themesBarFlatButtons});
  // Fonts are stored as raw font text. FontText and ApplyFontText convert between that text and a
  // ui::Font.
  for (int i = 0; i < 4; ++i) keys.push_back({kFonts, std::to_string(i), &s.fonts[i]});
  keys.push_back({p, "InfoSplitterPos", &s.infoSplitterPos, 0, 10000});
  keys.push_back({p, "PluginInfoSplitterPosH", &s.pluginInfoHeight, 0, 10000});
  keys.push_back({p, "HintHidePause", &s.hintHidePause, 0, 1000000});
  keys.push_back({p, "HintPause", &s.hintPause, 0, 100000});
  keys.push_back({p, "UpdateUrl", &s.updateUrl});
  keys.push_back({p, "PluginsTree_pos", &s.treePosition, 0, 1});
  return keys;
}

// The table is built over settings itself, so values read from the file land directly in its
// members, and keys missing from the file leave the defaults alone.
void ReadSettingsFile(const sys::IniSource& file, TweakSettings& settings) {
  shared::ReadSettingKeys(file, SettingKeys(settings));
  // Any number but 1 is "Don't Limited".
  settings.limitUndo = settings.limitUndo == 1 ? 1 : 0;
}

// The copy is needed because settings is const while the table holds non-const pointers. It is
// also needed so the history can be filtered without changing the caller's list.
bool WriteSettingsFile(sys::IniFile& file, const sys::IniSource& current, const TweakSettings& settings) {
  TweakSettings stored = settings;
  stored.searchHistory = StorableHistory(settings.searchHistory);
  return shared::WriteSettingKeys(file, SettingKeys(stored), &current);
}

// Always four parts in a fixed order. For example, name "Tahoma", size 9, bold and not italic
// gives "Tahoma,9,bold,". ApplyFontText reads the parts back by their position.
std::string FontText(const ui::Font& font) {
  return font.name + "," + std::to_string(font.size) + "," + (font.bold ? "bold" : "") + "," +
         (font.italic ? "italic" : "");
}

void ApplyFontText(const std::string& text, ui::Font& font) {
  if (text.empty()) return;
  std::vector<std::string> parts;
  size_t start = 0;
  // Splits at every comma. "Arial,10" gives two parts, and text with no comma gives one.
  for (;;) {
    size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Pads to four parts so that parts[1] to parts[3] can be indexed. Any parts after the fourth are
  // ignored.
  parts.resize(std::max<size_t>(parts.size(), 4));
  font.name = parts[0].empty() ? "MS Sans Serif" : parts[0];
  // A size part of " 12 " trims to 12. A part such as "abc" that is not a number falls back to 8.
  int size = parts[1].empty() ? 8 : sys::StrToIntDef(sys::Trim(parts[1]), 8);
  // Sizes outside 1..200, such as 0 or 250, also become 8.
  font.size = size >= 1 && size <= 200 ? size : 8;
  // Any non-empty third part counts as bold, not only the word "bold"; the same holds for italic.
  font.bold = !parts[2].empty();
  font.italic = !parts[3].empty();
  // Underline is always cleared because the text has no part for it.
  font.underline = false;
}

// Starts from a default-constructed ui::Font, so an empty text returns that default unchanged.
ui::Font FontOfText(const std::string& text) {
  ui::Font font;
  ApplyFontText(text, font);
  return font;
}

std::vector<std::string> StorableHistory(const std::vector<std::string>& entries) {
  std::vector<std::string> kept;
  for (const std::string& entry : entries) {
    // An entry differs from its trimmed form when it has leading or trailing blanks. For example,
    // " abc" is dropped.
    if (entry.empty() || entry != sys::Trim(entry)) continue;
    // In ini syntax "=" separates a key name from its value, a leading ";" starts a comment and
    // "[" opens a section, so none of these can form a key name.
    if (entry.find('=') != std::string::npos || entry.front() == ';' || entry.front() == '[') continue;
    bool duplicate = false;
    // The comparison ignores letter case and the first occurrence wins. For example, "Foo"
    // followed by "foo" keeps only "Foo", and the order is preserved.
    for (const std::string& k : kept) duplicate = duplicate || sys::SameText(k, entry);
    if (!duplicate) kept.push_back(entry);
  }
  return kept;
}

}  // namespace tweakmanager
