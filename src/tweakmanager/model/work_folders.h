// The folders beside the tweak manager.
#pragma once

#include <string>
#include <string_view>

namespace tweakmanager {

struct WorkFolders {
  std::string programFolder;  // ends in exactly one backslash (empty for a bare file name)
  std::string pluginsFolder;  // the others without a trailing backslash
  std::string skinsFolder;
  std::string updateFolder;
  std::string logsFolder;
  std::string languageFolder;
  std::string undoFolder;  // Undo\Telquara
};

// Folder part of an executable's full name, ending in exactly one backslash when non-empty.
std::string ProgramFolderOf(std::string_view executablePath);

// Forms the folders under the executable's folder and creates each that is missing (one level at a
// time; a folder that cannot be created is not reported).
WorkFolders CreateWorkFolders(std::string_view executablePath);

}  // namespace tweakmanager
