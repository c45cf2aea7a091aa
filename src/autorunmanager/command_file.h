// How the autorun manager judges a command line: the system folders it searches, the file a command
// names, whether that file runs now and the text made from its version resource.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "shared/language.h"
#include "shared/path_checks.h"

namespace sys {
class Registry;
}

namespace autorun {

// The entries of the FolderList; each non-empty entry ends in "\", one that was not found is empty.
enum FolderIndex {
  kWindowsFolder = 0,
  kUserStartupFolder = 1,
  kBootFolder = 2,
  kCommonStartupFolder = 3,
  kSystemFolder = 4,
};
using FolderList = std::array<std::string, 5>;

// The Windows folder, both Startup folders, the boot folder ("BootDir" of the Setup key, read through
// the registry object, whose root becomes HKEY_LOCAL_MACHINE) and the System folder.
FolderList LoadFolderList(sys::Registry& registry);

// The file a command starts, in the autorun manager's form of the rules; empty when the command is
// not to be judged. A bare name is looked up in the System and the Windows folder of the list.
std::string ExtractCommandFile(std::string_view command, const FolderList& folders);

// Appends the full module path of every running process that can be queried; nothing without a list.
void GetProcessList(std::vector<std::string>* list);

// Whether a process runs whose file name is that of the command's file (ignoring case; a name without
// extension also matches with ".exe", ".com" or ".bat"). Lists the processes afresh on every call.
bool IsCommandRunning(std::string_view command, const FolderList& folders);
// The same against a list already taken, for callers that judge many commands at once.
bool IsCommandRunning(std::string_view command, const FolderList& folders, const std::vector<std::string>& processes);

// A string of the file's version resource in its first translation; empty when there is none.
std::string ReadVersionString(std::string_view file, std::string_view name);
// "Company: x, Name: y, Version: z, comments." from the version resource (messages 19, 22, 20);
// empty for a file without version information.
std::string FileInfoText(std::string_view file, const shared::MessageTable& messages);

}  // namespace autorun
