/*
 * Implements the exports of main.dll; defining ZARNIK_MAINDLL_BUILD before the header makes the
 * header mark them dllexport. DllMain records the module handle, and ModuleFolder uses it to find
 * ralvinto.ini beside the library. Incoming ANSI text is converted to UTF-8 for internal work and
 * widened at the system boundary. get_lang_name and getos return pointers into the file-level
 * strings g_language and g_osName, so each call overwrites what the previous one returned.
 */
#define ZARNIK_MAINDLL_BUILD
#include "maindll/maindll.h"

#include <windows.h>

#include <optional>
#include <string>

#include "sys/command_line.h"
#include "sys/file_version.h"
#include "sys/suite_mutex.h"
#include "sys/text.h"

namespace {

HMODULE g_module = nullptr;
std::string g_language;
std::string g_osName;

std::wstring ModuleFolder() {
  wchar_t path[MAX_PATH * 4];
  // On failure n is 0, so the string and the folder come out empty.
  DWORD n = GetModuleFileNameW(g_module, path, static_cast<DWORD>(std::size(path)));
  std::wstring folder(path, n);
  size_t slash = folder.find_last_of(L"\\/");
  // The folder keeps its trailing separator, e.g. "C:\Zarnik\main.dll" gives "C:\Zarnik\", so a
  // file name can be appended directly.
  folder = slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash + 1);
  return folder;
}

// A language name becomes part of file paths: anything that could leave the Language folder
// is not a language name.
bool IsSafeLanguageName(const std::string& name) {
  return !name.empty() && name.find_first_of("\\/:") == std::string::npos && name.find("..") == std::string::npos;
}

struct OsVersion {
  // A failed query leaves platform 0, which OsCodeOf reports as "Unknown".
  DWORD major = 0, minor = 0, platform = 0;
  BYTE productType = VER_NT_WORKSTATION;
};

OsVersion QueryVersion() {
  OsVersion v;
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOEXW*);
  OSVERSIONINFOEXW info{};
  info.dwOSVersionInfoSize = sizeof info;
  // RtlGetVersion reports the real version whatever compatibility manifest the calling executable
  // has, unlike GetVersionEx.
  auto rtl = reinterpret_cast<RtlGetVersionFn>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion"));
  if (!rtl || rtl(&info) != 0) return v;
  v.major = info.dwMajorVersion;
  v.minor = info.dwMinorVersion;
  v.platform = info.dwPlatformId;
  v.productType = info.wProductType;
  return v;
}

// Versions after 2003 map to the nearest code the plug-ins know: "XP" for workstations,
// "2003" for servers.
std::string OsCodeOf(const OsVersion& v) {
  if (v.platform == VER_PLATFORM_WIN32_WINDOWS) {
    if (v.major == 4 && v.minor == 0) return "95";
    if (v.major == 4 && v.minor == 10) return "98";
    if (v.major == 4 && v.minor == 90) return "ME";
    return "Windows " + std::to_string(v.major) + "." + std::to_string(v.minor);
  }
  if (v.platform != VER_PLATFORM_WIN32_NT) return "Unknown";
  // Any product type other than workstation, such as domain controller or server, counts as
  // server.
  bool server = v.productType != VER_NT_WORKSTATION;
  if (v.major == 4) return "NT";
  if (v.major == 5 && v.minor == 0) return "2000";
  if (v.major == 5 && v.minor == 1) return "XP";
  if (v.major == 5 && v.minor == 2) return server ? "2003" : "XP";
  if (v.major > 5) return server ? "2003" : "XP";
  // Earlier NT releases fall through here, e.g. major 3, minor 51 gives "Windows NT 3.51".
  return "Windows NT " + std::to_string(v.major) + "." + std::to_string(v.minor);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_module = instance;
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

ZARNIK_MAINDLL_API int __stdcall mutex() {
  // The suite's mutex, held by the process until it ends.
  static HANDLE handle = sys::CreateSuiteMutex();
  return handle != nullptr;
}

ZARNIK_MAINDLL_API const char* __stdcall get_lang_name() {
  std::wstring file = ModuleFolder() + L"ralvinto.ini";
  wchar_t buffer[256];
  // A missing file or key gives the empty default, which then fails the name check and becomes
  // "english".
  GetPrivateProfileStringW(L"main", L"language", L"", buffer, static_cast<DWORD>(std::size(buffer)), file.c_str());
  std::string name = sys::Trim(sys::Narrow(buffer));
  if (!IsSafeLanguageName(name)) name = "english";
  // The stored copy is in the ANSI code page the callers expect; the returned pointer stays valid
  // until the next call replaces g_language.
  g_language = sys::Utf8ToAnsi(name);
  return g_language.c_str();
}

ZARNIK_MAINDLL_API const char* __stdcall getos(uint8_t* isNt) {
  OsVersion v = QueryVersion();
  // isNt is optional; a null pointer only skips this report.
  if (isNt) *isNt = v.platform == VER_PLATFORM_WIN32_NT;
  g_osName = OsCodeOf(v);
  return g_osName.c_str();
}

ZARNIK_MAINDLL_API int __stdcall ShowAboutForm(const char* programPath) {
  std::string path = programPath ? sys::AnsiToUtf8(programPath) : std::string();
  // name is the text after the last backslash or slash, or the whole path without one; a null
  // programPath leaves both empty.
  std::string name = path.substr(path.find_last_of("\\/") == std::string::npos ? 0 : path.find_last_of("\\/") + 1);
  // The program's own description and version, from its version resource, beside its icon.
  std::optional<sys::FileVersionInfo> info = sys::FileVersionInfo::Read(path);
  std::string description = info ? info->String("FileDescription") : "";
  std::string version = info ? info->String("FileVersion") : "";
  // Example: description "Tweak Manager", name "telquara.exe" and version "1.2" give "Tweak
  // Manager (telquara.exe)\nVersion 1.2" followed by the suite lines.
  std::string text = (description.empty() ? name : description + " (" + name + ")") +
                     (version.empty() ? "" : "\nVersion " + version) +
                     "\n\nZarnik Utilities\nA suite of utilities that maintain and tune a Windows installation.";
  std::wstring wide = sys::Widen(text);
  MSGBOXPARAMSW box{};
  box.cbSize = sizeof box;
  box.hwndOwner = GetActiveWindow();
  // The icon is looked up in the calling executable, not in this library, so the box can show the
  // program's own icon group 1.
  box.hInstance = GetModuleHandleW(nullptr);
  box.lpszText = wide.c_str();
  box.lpszCaption = L"About Zarnik Utilities";
  bool ownIcon = FindResourceW(box.hInstance, MAKEINTRESOURCEW(1), RT_GROUP_ICON) != nullptr;
  // MB_USERICON is set only when that resource exists; otherwise the standard information icon is
  // used.
  box.dwStyle = MB_OK | (ownIcon ? MB_USERICON : MB_ICONINFORMATION);
  box.lpszIcon = MAKEINTRESOURCEW(1);
  MessageBoxIndirectW(&box);
  return 0;
}

ZARNIK_MAINDLL_API int __stdcall WinExecAndWait(const char* commandLine, int showMode) {
  if (!commandLine) return -1;
  // CreateProcessW may write into the command line, so a modifiable buffer is passed.
  std::wstring command = sys::Widen(sys::AnsiToUtf8(commandLine));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(showMode);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return -1;
  // Blocks the calling thread, without pumping messages, until the child ends.
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

ZARNIK_MAINDLL_API uint8_t __stdcall FindCmdLineSwitch(const char* name, const uint8_t* introducers) {
  if (!name || !introducers) return 0;
  // The name goes from ANSI to UTF-8 before it is compared with the process's arguments.
  return sys::HasSwitch(sys::CommandLineArguments(), sys::AnsiToUtf8(name), introducers);
}
