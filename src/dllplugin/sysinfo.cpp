// A dll plug-in of the tweak manager: StartPlagin shows what the system is, in a message box owned by
// the calling program's active window.
#include <windows.h>

#include <string>

namespace {

std::wstring Number(unsigned long long n) { return std::to_wstring(n); }

std::wstring WindowsVersion() {
  // The version the system reports to programs without a compatibility manifest of their own.
  using RtlGetVersionProc = LONG(WINAPI*)(OSVERSIONINFOW*);
  OSVERSIONINFOW info{};
  // RtlGetVersion needs the structure size filled in before the call; a nonzero status counts as
  // failure.
  info.dwOSVersionInfoSize = sizeof info;
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  // ntdll is only looked up by handle, never loaded; a missing module or export leaves get null
  // and the result "unknown".
  auto get = ntdll ? reinterpret_cast<RtlGetVersionProc>(GetProcAddress(ntdll, "RtlGetVersion")) : nullptr;
  if (!get || get(&info) != 0) return L"unknown";
  std::wstring text = Number(info.dwMajorVersion) + L"." + Number(info.dwMinorVersion) + L" (build " +
                      Number(info.dwBuildNumber) + L")";
  // The service-pack text is appended only when reported, e.g. 6.1, build 7601 with "Service Pack
  // 1" gives "6.1 (build 7601) Service Pack 1".
  if (info.szCSDVersion[0]) text += std::wstring(L" ") + info.szCSDVersion;
  return text;
}

std::wstring ComputerName() {
  wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  return GetComputerNameW(name, &size) ? name : L"";
}

std::wstring WindowsFolder() {
  wchar_t folder[MAX_PATH] = {};
  UINT n = GetWindowsDirectoryW(folder, MAX_PATH);
  // A result of MAX_PATH or more is the size the call needed, with the buffer left unfilled; that
  // case and failure (0) both give an empty folder.
  return n > 0 && n < MAX_PATH ? folder : L"";
}

std::wstring Report() {
  SYSTEM_INFO system{};
  // GetNativeSystemInfo reports the machine's own processors even to a 32-bit process under WOW64.
  GetNativeSystemInfo(&system);
  MEMORYSTATUSEX memory{};
  memory.dwLength = sizeof memory;
  GlobalMemoryStatusEx(&memory);
  // Example: 8,000,000 ms since boot give 133 minutes, shown as "2 h 13 min"; memory figures below
  // are whole megabytes, remainder dropped.
  unsigned long long minutes = GetTickCount64() / 60000;
  return L"Windows version: " + WindowsVersion() + L"\r\nComputer name: " + ComputerName() + L"\r\nWindows folder: " +
         WindowsFolder() + L"\r\nProcessors: " + Number(system.dwNumberOfProcessors) + L"\r\nPhysical memory: " +
         Number(memory.ullTotalPhys / (1024 * 1024)) + L" MB, " + Number(memory.ullAvailPhys / (1024 * 1024)) +
         L" MB free\r\nRunning for: " + Number(minutes / 60) + L" h " + Number(minutes % 60) + L" min";
}

}  // namespace

extern "C" __declspec(dllexport) int WINAPI StartPlagin(int mode) {
  if (mode != 1) return 0;
  // MessageBoxW blocks until the user closes the box, so the call returns 1 only then.
  MessageBoxW(GetActiveWindow(), Report().c_str(), L"System information", MB_OK | MB_ICONINFORMATION);
  return 1;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
