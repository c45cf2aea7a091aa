/*
 * Searches one plug-in file for a text and appends the hits in the order names, titles,
 * descriptions, sources. The caller passes in the language section. A value matches when it
 * contains the text, with both sides lower-cased unless the search is case-sensitive.
 */
#include "tweakmanager/model/plugin_search.h"

#include <algorithm>

#include "shared/split_list.h"
#include "sys/text.h"

namespace tweakmanager {

void SearchPluginFile(const sys::IniSource& ini, std::string_view text, const SearchOptions& options,
                      const std::string& languageName, std::vector<SearchHit>& hits) {
  if (text.empty()) return;
  std::string needle = options.caseSensitive ? std::string(text) : sys::LowerCase(text);
  auto matches = [&](const std::string& value) {
    return sys::Contains(options.caseSensitive ? value : sys::LowerCase(value), needle);
  };
  const std::string& path = ini.FileName();
  const std::string& l = languageName;
  if (options.inPluginNames) {
    std::string name = ini.ReadString(l, "name", "");
    // The hit records "Name" as the key, even though the key read is "name".
    if (matches(name)) hits.push_back({name, l, "Name", path});
  }
  auto keysContaining = [&](std::string_view part) {
    for (const std::string& key : ini.ReadSection(l)) {
      // The key filter always lower-cases, whatever caseSensitive says, so both "x_title" and
      // "x_Info" keys are found.
      if (!sys::Contains(sys::LowerCase(key), part)) continue;
      std::string value = ini.ReadString(l, key, "");
      if (matches(value)) hits.push_back({value, l, key, path});
    }
  };
  if (options.inParamNames) keysContaining("_title");
  if (options.inDescriptions) keysContaining("_info");
  if (options.inSources) {
    // Source search looks at every value of every object section listed in [main] objects.
    for (const std::string& section : shared::SplitToList(ini.ReadString("main", "objects", ""), ',')) {
      for (const std::string& key : ini.ReadSection(section)) {
        std::string value = ini.ReadString(section, key, "");
        if (matches(value)) hits.push_back({value, section, key, path});
      }
    }
  }
}

void AddToHistory(std::vector<std::string>& history, const std::string& text) {
  // The comparison is exact, so "Foo" and "foo" are kept as two entries.
  if (std::find(history.begin(), history.end(), text) == history.end()) history.push_back(text);
}

}  // namespace tweakmanager
