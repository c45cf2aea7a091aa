// Finding a text in plug-in files: in plug-in names, parameter titles, parameter descriptions and the
// values of the parameter sections. Window-free; the search window walks the folder and shows the hits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sys/ini.h"

namespace tweakmanager {

struct SearchOptions {
  bool caseSensitive = false;
  bool inPluginNames = true;
  bool inParamNames = true;
  bool inSources = false;
  bool inDescriptions = true;
};

struct SearchHit {
  std::string value;    // the matching value as stored
  std::string section;  // the LanguageName or a parameter section
  std::string key;      // "Name" for a plug-in name
  std::string path;     // the plug-in file's full path
};

// The hits of one file, in the order names, titles, descriptions, sources. An empty text finds nothing.
void SearchPluginFile(const sys::IniSource& ini, std::string_view text, const SearchOptions& options,
                      const std::string& languageName, std::vector<SearchHit>& hits);

// The search history with the text added unless it holds exactly that text already.
void AddToHistory(std::vector<std::string>& history, const std::string& text);

}  // namespace tweakmanager
