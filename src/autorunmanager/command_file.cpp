/*
 * Finds the system folders used to judge commands, lists running processes by their image paths,
 * matches a command's file against them by file name, and formats text from a file's version
 * resource. LoadFolderList fills the FolderList that ExtractCommandFile and IsCommandRunning read.
 * GetProcessList takes one snapshot that the three-argument IsCommandRunning can reuse for many
 * commands, while the two-argument form takes a fresh one on every call.
 */
#include "autorunmanager/command_file.h"

#include <windows.h>
#include <psapi.h>
#include <shlobj.h>

#include <optional>

#include "sys/file_version.h"
#include "sys/files.h"
#include "sys/handles.h"
#include "sys/registry.h"
#include "sys/shell.h"
#include "sys/text.h"

namespace autorun {
namespace {

// An empty folder stays empty, so a folder that was not found still reads as not found after the
// trailing backslash is added.
std::string WithBackslash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

// The process's main module; empty when it cannot be read. The image name is one query; the first
// module's name would be read from the process's memory, several round trips to the server each.
std::string ProcessModule(DWORD id) {
  // A process that refuses either access right yields an empty name, and GetProcessList leaves it
  // out of the list.
  sys::UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id));
  if (!process) return {};
  wchar_t name[MAX_PATH + 1];
  DWORD n = MAX_PATH + 1;
  // On success n holds the count of characters written, without the terminating null, so the view
  // {name, n} takes exactly the path.
  return QueryFullProcessImageNameW(process.Get(), 0, name, &n) ? sys::Narrow({name, n}) : std::string();
}

}  // namespace

FolderList LoadFolderList(sys::Registry& registry) {
  shared::SystemFolders system = shared::QuerySystemFolders();
  FolderList folders;
  folders[kWindowsFolder] = system.windows;
  folders[kUserStartupFolder] = sys::SpecialFolderPath(CSIDL_STARTUP);
  // The registry object keeps this root afterwards. The key is closed whether or not it opened,
  // and a missing BootDir leaves the boot folder empty.
  registry.SetRoot(HKEY_LOCAL_MACHINE);
  if (registry.OpenKey("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Setup", false))
    folders[kBootFolder] = registry.ReadString("BootDir").value_or(std::string());
  registry.CloseKey();
  folders[kCommonStartupFolder] = sys::SpecialFolderPath(CSIDL_COMMON_STARTUP);
  folders[kSystemFolder] = system.system;
  for (std::string& folder : folders) folder = WithBackslash(std::move(folder));
  return folders;
}

std::string ExtractCommandFile(std::string_view command, const FolderList& folders) {
  // The list's folders end in "\", but the search pair is handed them without it.
  shared::SystemFolders search{sys::ExcludeTrailingBackslash(folders[kSystemFolder]),
                               sys::ExcludeTrailingBackslash(folders[kWindowsFolder])};
  return shared::ExtractCommandFile(command, search, shared::CommandFileRules::kAutorun);
}

void GetProcessList(std::vector<std::string>* list) {
  if (!list) return;
  DWORD ids[1024];
  DWORD bytes = 0;
  // At most 1024 ids are read, and bytes / sizeof(DWORD) is how many EnumProcesses filled.
  if (!EnumProcesses(ids, sizeof ids, &bytes)) return;
  for (DWORD i = 0; i < bytes / sizeof(DWORD); ++i) {
    std::string module = ProcessModule(ids[i]);
    if (!module.empty()) list->push_back(std::move(module));
  }
}

bool IsCommandRunning(std::string_view command, const FolderList& folders, const std::vector<std::string>& processes) {
  // Only file names are compared, not folders. A command "notepad" gives the bare name "notepad",
  // which matches a process file "NOTEPAD.EXE"; "tool.exe" matches "tool.exe" alone.
  std::string name = sys::ExtractFileName(ExtractCommandFile(command, folders));
  if (name.empty()) return false;
  const bool bare = sys::ExtractFileExt(name).empty();
  for (const std::string& process : processes) {
    std::string file = sys::ExtractFileName(process);
    if (sys::SameText(file, name)) return true;
    if (bare && (sys::SameText(file, name + ".exe") || sys::SameText(file, name + ".com") ||
                 sys::SameText(file, name + ".bat")))
      return true;
  }
  return false;
}

bool IsCommandRunning(std::string_view command, const FolderList& folders) {
  std::vector<std::string> processes;
  GetProcessList(&processes);
  return IsCommandRunning(command, folders, processes);
}

std::string ReadVersionString(std::string_view file, std::string_view name) {
  std::optional<sys::FileVersionInfo> info = sys::FileVersionInfo::Read(file);
  return info ? info->String(name) : std::string();
}

std::string FileInfoText(std::string_view file, const shared::MessageTable& messages) {
  std::optional<sys::FileVersionInfo> info = sys::FileVersionInfo::Read(file);
  if (!info) return {};
  std::string out;
  if (std::string company = info->String("CompanyName"); !company.empty()) out = messages[19] + ": " + company;
  if (std::string description = info->String("FileDescription"); !description.empty())
    out += ", " + messages[22] + ": " + description;
  if (std::string version = info->String("FileVersion"); !version.empty()) out += ", " + messages[20] + ": " + version;
  if (std::string comments = info->String("Comments"); !comments.empty()) out += ", " + comments;
  if (!out.empty()) out += ".";
  return out;
}

}  // namespace autorun
