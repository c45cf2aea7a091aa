#include "ui/window.h"

#include <commctrl.h>

#include <exception>

#include "sys/text.h"
#include "ui/application.h"

namespace ui {
namespace {

constexpr UINT_PTR kSubclassId = 0x5A55;  // "ZU"

LRESULT CALLBACK Trampoline(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  auto* handler = reinterpret_cast<WindowHandler*>(data);
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(hwnd, Trampoline, kSubclassId);
    LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
    handler->WindowDestroyed(hwnd);
    return result;
  }
  try {
    return handler->WindowProc(hwnd, message, wParam, lParam);
  } catch (...) {
    App().HandleException(std::current_exception());
    return 0;
  }
}

}  // namespace

void AttachHandler(HWND hwnd, WindowHandler* handler) {
  SetWindowSubclass(hwnd, Trampoline, kSubclassId, reinterpret_cast<DWORD_PTR>(handler));
}

void RemoveHandler(HWND hwnd) { RemoveWindowSubclass(hwnd, Trampoline, kSubclassId); }

LRESULT DefaultWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

const wchar_t* LayerWindowClass(const wchar_t* name, UINT style) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &wc)) return name;
  wc.cbSize = sizeof(wc);
  wc.style = style;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
  if (!wc.hIcon) wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wc.lpszClassName = name;
  RegisterClassExW(&wc);
  return name;
}

Win32Error::Win32Error(const std::string& what, DWORD code)
    : std::runtime_error(what + ": " + sys::ErrorText(code)), code_(code) {}

}  // namespace ui
