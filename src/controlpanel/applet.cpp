#include "controlpanel/applet.h"

#include <cpl.h>
#include <shellapi.h>

#include <iterator>

namespace {

HINSTANCE g_module = nullptr;

constexpr wchar_t kAppletName[] = L"Zarnik Utilities";

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_module = instance;
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

extern "C" LONG APIENTRY CPlApplet(HWND, UINT message, LPARAM, LPARAM param2) {
  switch (message) {
    case CPL_INIT:
      return 1;
    case CPL_GETCOUNT:
      return 1;
    case CPL_INQUIRE: {
      auto* info = reinterpret_cast<CPLINFO*>(param2);
      if (!info) return 0;
      info->idIcon = ZARNIK_APPLET_ICON;
      info->idName = ZARNIK_APPLET_NAME;
      info->idInfo = ZARNIK_APPLET_INFO;
      info->lData = 0;
      return 0;
    }
    case CPL_DBLCLK:
      // Found the way the shell finds any program named without a folder.
      ShellExecuteW(nullptr, L"open", L"ralvinto.exe", nullptr, nullptr, SW_SHOWDEFAULT);
      return 0;
    case CPL_NEWINQUIRE: {
      auto* info = reinterpret_cast<NEWCPLINFOW*>(param2);
      if (!info) return 0;
      // The size of the structure of this build: the published 244 bytes hold only for 32-bit code.
      info->dwSize = sizeof(NEWCPLINFOW);
      info->dwHelpContext = 0;
      info->lData = 0;
      info->hIcon = LoadIconW(g_module, MAKEINTRESOURCEW(ZARNIK_APPLET_ICON));
      lstrcpynW(info->szName, kAppletName, static_cast<int>(std::size(info->szName)));
      lstrcpynW(info->szInfo, kAppletName, static_cast<int>(std::size(info->szInfo)));
      info->szHelpFile[0] = L'\0';
      return 0;
    }
    default:
      return 0;
  }
}
