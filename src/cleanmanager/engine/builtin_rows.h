// The rows designed into the main window's option lists and the history-list chooser. The language
// file may replace their descriptions and captions; the settings store adds the user's rows after them.
#pragma once

#include <span>

namespace cleanmanager {

struct BuiltInRow {
  const char* text;
  const char* description;
};

std::span<const BuiltInRow> RegistryCategoryRows();   // ListView4: the registry check categories
std::span<const BuiltInRow> RegistryExclusionRows();  // ListView9
std::span<const BuiltInRow> FileMaskRows();           // ListView7
std::span<const BuiltInRow> FolderExceptionRows();    // ListView5
std::span<const BuiltInRow> FileExceptionRows();      // ListView6
std::span<const BuiltInRow> HistoryListRows();        // MRUListView

}  // namespace cleanmanager
