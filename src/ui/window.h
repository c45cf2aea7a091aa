// The one window-procedure trampoline. Every window of the layer, native controls and our own
// classes alike, is subclassed onto it; it hands messages to the object that owns the window and
// keeps exceptions from crossing into Win32: they go to Application::HandleException.
#pragma once

#include <windows.h>

#include "sys/win32_error.h"

namespace ui {

class WindowHandler {
 public:
  virtual ~WindowHandler() = default;
  // hwnd is the handler's own window or a helper window it subclassed (radio buttons of a group).
  virtual LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // Called for WM_NCDESTROY after the subclass is removed: the window is gone.
  virtual void WindowDestroyed(HWND hwnd) {}
};

// Routes the window's messages to the handler until RemoveHandler or the window's end.
void AttachHandler(HWND hwnd, WindowHandler* handler);
void RemoveHandler(HWND hwnd);
// What the window would have done without the handler.
LRESULT DefaultWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Registers a window class of the layer once (its procedure is DefWindowProc; handlers do the rest).
const wchar_t* LayerWindowClass(const wchar_t* name, UINT style);

using sys::Win32Error;

}  // namespace ui
