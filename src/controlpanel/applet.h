// The Control Panel applet of the suite: one entry, "Zarnik Utilities", that starts the control center.
#pragma once

#include <windows.h>

// Resources of the applet library.
#define ZARNIK_APPLET_ICON 2
#define ZARNIK_APPLET_NAME 1
#define ZARNIK_APPLET_INFO 2

#ifndef RC_INVOKED
extern "C" __declspec(dllexport) LONG APIENTRY CPlApplet(HWND controlPanel, UINT message, LPARAM param1, LPARAM param2);
#endif
