#include "controlpanel/applet.h"

#include <cpl.h>
#include <shellapi.h>

#include <iterator>

namespace {

HINSTANCE g_module = nullptr;

constexpr char kAppletName[] = "Zarnik Utilities";
static_assert(sizeof(NEWCPLINFOA) == (sizeof(void*) == 8 ? 252 : 244), "the published packed layout");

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
      // The published ANSI layout at this build's size (244 bytes for 32-bit code, 252 here): the
      // smaller of the two the Control Panel accepts, so no caller's buffer is overrun.
      auto* info = reinterpret_cast<NEWCPLINFOA*>(param2);
      if (!info) return 0;
      info->dwSize = sizeof(NEWCPLINFOA);
      info->dwHelpContext = 0;
      info->lData = 0;
      info->hIcon = LoadIconW(g_module, MAKEINTRESOURCEW(ZARNIK_APPLET_ICON));
      lstrcpynA(info->szName, kAppletName, static_cast<int>(std::size(info->szName)));
      lstrcpynA(info->szInfo, kAppletName, static_cast<int>(std::size(info->szInfo)));
      info->szHelpFile[0] = '\0';
      return 0;
    }
    default:
      return 0;
  }
}
