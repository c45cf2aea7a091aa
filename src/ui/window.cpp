#include "ui/window.h"

#include <exception>
#include <unordered_map>

#include "ui/application.h"

namespace ui {
namespace {

// The window procedure each hooked window had before, beside its handler. Windows get their
// messages on the thread that made them, so one table per thread needs no lock. (Kept apart from
// the common controls' subclass chain: under Wine its property lookup is a server call, which
// cost about 0.1 ms on every message.)
struct Hook {
  WindowHandler* handler = nullptr;
  WNDPROC original = nullptr;
};

std::unordered_map<HWND, Hook>& Hooks() {
  thread_local std::unordered_map<HWND, Hook> hooks;
  return hooks;
}

LRESULT CALLBACK Trampoline(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = Hooks().find(hwnd);
  if (it == Hooks().end()) return DefWindowProcW(hwnd, message, wParam, lParam);
  Hook hook = it->second;  // the entry may go while the handler runs
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hook.original));
    Hooks().erase(it);
    LRESULT result = CallWindowProcW(hook.original, hwnd, message, wParam, lParam);
    hook.handler->WindowDestroyed(hwnd);
    return result;
  }
  try {
    return hook.handler->WindowProc(hwnd, message, wParam, lParam);
  } catch (...) {
    App().HandleException(std::current_exception());
    return 0;
  }
}

}  // namespace

void AttachHandler(HWND hwnd, WindowHandler* handler) {
  auto [it, added] = Hooks().try_emplace(hwnd);
  it->second.handler = handler;
  if (added)
    it->second.original =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Trampoline)));
}

void RemoveHandler(HWND hwnd) {
  auto it = Hooks().find(hwnd);
  if (it == Hooks().end()) return;
  if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == Trampoline)
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.original));
  Hooks().erase(it);
}

LRESULT DefaultWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = Hooks().find(hwnd);
  if (it == Hooks().end() || !it->second.original) return DefWindowProcW(hwnd, message, wParam, lParam);
  return CallWindowProcW(it->second.original, hwnd, message, wParam, lParam);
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

}  // namespace ui
