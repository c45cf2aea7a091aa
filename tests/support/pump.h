// Helpers for tests on real windows: pumping the queue, keys as the user types them.
#pragma once

#include <windows.h>

#include <functional>

#include "ui/application.h"
#include "ui/graphics.h"
#include "ui/imagelist.h"

namespace uitest {

// Adds a picture filled with one colour to an image list; returns its index.
inline int AddSwatch(ui::ImageList& images, ui::Color color) {
  HDC screen = GetDC(nullptr);
  HBITMAP image = CreateCompatibleBitmap(screen, images.Width(), images.Height());
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, image);
  RECT all{0, 0, images.Width(), images.Height()};
  HBRUSH brush = CreateSolidBrush(ui::ToColorRef(color));
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  SelectObject(dc, old);
  DeleteDC(dc);
  int index = ImageList_Add(images.Handle(), image, nullptr);
  DeleteObject(image);
  return index;
}

// Handles every waiting message.
inline void Pump() { ui::App().ProcessMessages(); }

// Handles every waiting message and then, as the message loop does once none is left, the idle tasks;
// until neither is left.
inline void PumpIdle() {
  do Pump();
  while (ui::App().RunIdleTasks());
}

// Pumps until the condition holds; the bound only keeps a broken test from hanging.
inline bool PumpUntil(const std::function<bool()>& condition, DWORD boundMs = 5000) {
  DWORD start = GetTickCount();
  for (;;) {
    Pump();
    if (condition()) return true;
    if (GetTickCount() - start > boundMs) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

// Whether a close of the main form went through, which ends the message loop; the loop's next run
// starts afresh.
inline bool CloseEndedTheLoop() {
  Pump();
  bool ended = ui::App().Terminated();
  if (ended) {
    ui::App().SetShowMainForm(false);
    ui::App().Run();
    ui::App().SetShowMainForm(true);
  }
  return ended;
}

// Pumps for a while: for notices of an outside party (the window manager) that nothing here can wait on.
inline void PumpFor(DWORD ms) {
  PumpUntil([] { return false; }, ms);
}

// A key pressed and released on a window, through the message loop.
inline void PostKey(HWND hwnd, WORD key) {
  PostMessageW(hwnd, WM_KEYDOWN, key, 1);
  PostMessageW(hwnd, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
}

// A press and release of the left button at a client point of a window, as the user clicks;
// the queue is pumped.
inline void Click(HWND hwnd, POINT point) {
  PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
  PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
  Pump();
}

// Whether a colour shows anywhere in a part of a window's client area (nullptr: all of it), as the
// screen has it now.
inline bool ShowsColor(HWND hwnd, COLORREF color, const RECT* area = nullptr) {
  RECT r{};
  if (area)
    r = *area;
  else
    GetClientRect(hwnd, &r);
  HDC dc = GetDC(hwnd);
  bool found = false;
  for (int y = r.top; y < r.bottom && !found; ++y)
    for (int x = r.left; x < r.right && !found; ++x) found = GetPixel(dc, x, y) == color;
  ReleaseDC(hwnd, dc);
  return found;
}

// Characters typed into a window.
inline void PostText(HWND hwnd, const wchar_t* text) {
  for (; *text; ++text) PostMessageW(hwnd, WM_CHAR, *text, 1);
}

// Holds modifier keys down in the thread's key state while it lives.
class HeldKeys {
 public:
  explicit HeldKeys(std::initializer_list<BYTE> keys) {
    GetKeyboardState(saved_);
    BYTE state[256];
    GetKeyboardState(state);
    for (BYTE k : keys) state[k] = 0x80;
    SetKeyboardState(state);
  }
  ~HeldKeys() { SetKeyboardState(saved_); }

 private:
  BYTE saved_[256];
};

}  // namespace uitest
