/*
 * Makes a topmost tooltip window and registers whole controls as tools keyed by their own window
 * handle. TTF_SUBCLASS lets the tooltip watch each control's mouse messages itself. ToolTipWindow
 * owns one such window, together with the font it uses.
 */
#include "ui/tooltip.h"

#include <commctrl.h>

#include "sys/text.h"

namespace ui {

HWND CreateToolTipWindow(HWND owner, HINSTANCE instance) {
  INITCOMMONCONTROLSEX init{sizeof init, ICC_WIN95_CLASSES};
  // Falls back to the plain initialisation when the extended one fails.
  if (!InitCommonControlsEx(&init)) InitCommonControls();
  HWND window =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, nullptr);
  if (window) SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return window;
}

bool SetControlToolTip(HWND toolTip, HWND control, const std::string& text) {
  if (!toolTip || !control) return false;
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = control;
  // The handle is the tool's id (TTF_IDISHWND), so the delete and the add below address the same
  // tool.
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  // A control has one tool: a new text replaces the one before.
  SendMessageW(toolTip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  // Only the removal is wanted, and it counts as success.
  if (text.empty()) return true;
  std::wstring wide = sys::Widen(text);
  tool.lpszText = wide.data();
  return SendMessageW(toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != FALSE;
}

ToolTipWindow::ToolTipWindow(HWND owner) : window_(CreateToolTipWindow(owner, GetModuleHandleW(nullptr))) {}

ToolTipWindow::~ToolTipWindow() {
  // Owned windows are destroyed with their owner, so the handle may already be gone.
  if (window_ && IsWindow(window_)) DestroyWindow(window_);
}

void ToolTipWindow::SetDelays(int initial, int reshow) {
  SendMessageW(window_, TTM_SETDELAYTIME, TTDT_INITIAL, initial);
  SendMessageW(window_, TTM_SETDELAYTIME, TTDT_RESHOW, reshow);
}

void ToolTipWindow::SetTextColor(Color color) { SendMessageW(window_, TTM_SETTIPTEXTCOLOR, ToColorRef(color), 0); }

void ToolTipWindow::SetFont(const Font& font) {
  auto handle = std::make_unique<FontHandle>(font);
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(handle->Get()), TRUE);
  // Stored after WM_SETFONT, so the font held before is released only once the window has the new
  // one.
  font_ = std::move(handle);
}

}  // namespace ui
