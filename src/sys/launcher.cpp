/*
 * Carries out the Launcher calls over Win32. Shell verbs go through ShellExecuteW, or through
 * ShellExecuteExW with the item's ID list when the verb is "properties". Command lines start
 * through CreateProcessW, and StartAndWait keeps that process handle to wait on it. ExitWindows
 * enables the shutdown privilege in the process token before calling ExitWindowsEx. A file-local
 * SystemLauncher is what CurrentLauncher returns until SetLauncher points it at another instance.
 */
#include "sys/launcher.h"

#include "sys/handles.h"
#include "sys/text.h"

namespace sys {
namespace {

// Empty texts become null pointers, so the shell uses its defaults (default verb, no parameters,
// current folder) rather than an empty string.
const wchar_t* OrNull(const std::wstring& text) { return text.empty() ? nullptr : text.c_str(); }

// CreateProcess with the command line as WinExec takes it; the process handle when wanted.
bool CreateCommandProcess(const std::string& commandLine, int showCommand, HANDLE* process) {
  std::wstring command = Widen(commandLine);
  if (command.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  // With STARTF_USESHOWWINDOW, the new program's first ShowWindow uses showCommand, as WinExec's
  // second argument would.
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(showCommand);
  PROCESS_INFORMATION info = {};
  // The command line goes in as a writable buffer because CreateProcessW may change it. The null
  // application name makes it take the program from the line's first token.
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
    return false;
  CloseHandle(info.hThread);
  UniqueHandle owned(info.hProcess);
  if (process) *process = owned.Release();
  return true;
}

bool EnableShutdownPrivilege() {
  HANDLE raw;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &raw)) return false;
  UniqueHandle token(raw);
  TOKEN_PRIVILEGES privileges = {};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  // AdjustTokenPrivileges also reports success when the token lacks the privilege, setting
  // ERROR_NOT_ALL_ASSIGNED instead, so the last error is checked too.
  bool ok = LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid) &&
            AdjustTokenPrivileges(token.Get(), FALSE, &privileges, 0, nullptr, nullptr) &&
            GetLastError() == ERROR_SUCCESS;
  return ok;
}

SystemLauncher systemLauncher;
Launcher* currentLauncher = &systemLauncher;

}  // namespace

bool SystemLauncher::ShellExecute(const std::string& verb, const std::string& file, const std::string& parameters,
                                  const std::string& folder, int showCommand) {
  std::wstring v = Widen(verb), f = Widen(file), p = Widen(parameters), d = Widen(folder);
  if (SameText(verb, "properties")) {
    // The properties sheet is a shell extension of the item, reached through its ID list.
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    // SEE_MASK_FLAG_NO_UI keeps the shell from showing its own error dialogs; failure comes back
    // only as FALSE.
    info.fMask = SEE_MASK_INVOKEIDLIST | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = v.c_str();
    info.lpFile = f.c_str();
    info.lpParameters = OrNull(p);
    info.lpDirectory = OrNull(d);
    info.nShow = showCommand;
    return ShellExecuteExW(&info) != FALSE;
  }
  HINSTANCE result = ShellExecuteW(nullptr, OrNull(v), f.c_str(), OrNull(p), OrNull(d), showCommand);
  // ShellExecuteW returns a value above 32 on success; 32 or below is an error code.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

bool SystemLauncher::Start(const std::string& commandLine, int showCommand) {
  return CreateCommandProcess(commandLine, showCommand, nullptr);
}

bool SystemLauncher::StartAndWait(const std::string& commandLine, int showCommand) {
  HANDLE raw = nullptr;
  if (!CreateCommandProcess(commandLine, showCommand, &raw)) return false;
  UniqueHandle process(raw);
  // The wait has no timeout and the exit code is not read, so true means only that the program
  // started and ended.
  WaitForSingleObject(process.Get(), INFINITE);
  return true;
}

bool SystemLauncher::ExitWindows(unsigned flags) {
  // Without the privilege the call below fails on its own and says why.
  EnableShutdownPrivilege();
  return ExitWindowsEx(flags, SHTDN_REASON_MAJOR_OTHER | SHTDN_REASON_FLAG_PLANNED) != FALSE;
}

Launcher& CurrentLauncher() { return *currentLauncher; }

Launcher* SetLauncher(Launcher* launcher) {
  Launcher* previous = currentLauncher;
  // Returning the previous launcher lets a test put back whatever was installed before it.
  currentLauncher = launcher ? launcher : &systemLauncher;
  return previous;
}

}  // namespace sys
