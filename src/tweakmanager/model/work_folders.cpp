/*
 * Builds the work folder paths from the executable's location and creates them.
 */
#include "tweakmanager/model/work_folders.h"

#include "sys/files.h"

namespace tweakmanager {
namespace {

// An existing folder is fine; a missing one shows when files go there.
void CreateFolder(const std::string& path) { (void)sys::CreateDirectory(path); }

}  // namespace

std::string ProgramFolderOf(std::string_view executablePath) {
  // A drive colon counts as a separator, so "C:tm.exe" gives "C:\".
  size_t end = executablePath.find_last_of("\\/:");
  if (end == std::string_view::npos) return {};
  std::string folder(executablePath.substr(0, end + 1));
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder + '\\';
}

WorkFolders CreateWorkFolders(std::string_view executablePath) {
  WorkFolders folders;
  const std::string& base = folders.programFolder = ProgramFolderOf(executablePath);
  folders.pluginsFolder = base + "Plugins";
  folders.skinsFolder = base + "Skins";
  folders.updateFolder = base + "Update";
  folders.logsFolder = base + "Logs";
  folders.languageFolder = base + "Language";
  folders.undoFolder = base + "Undo\\Telquara";
  for (const std::string* path : {&folders.pluginsFolder, &folders.skinsFolder, &folders.updateFolder,
                                  &folders.logsFolder, &folders.languageFolder})
    CreateFolder(*path);
  // Undo must exist before Undo\Telquara, since each call creates one level only.
  CreateFolder(base + "Undo");
  CreateFolder(folders.undoFolder);
  return folders;
}

}  // namespace tweakmanager
