#include "ui/trayicon.h"

#include <shellapi.h>

#include <algorithm>

#include "sys/text.h"
#include "ui/application.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/imagelist.h"
#include "ui/menu.h"

namespace ui {
namespace {

UINT TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}

UINT NextIconId() {
  static UINT next = 1;
  return next++;
}

}  // namespace

TrayIcon::TrayIcon(Component* owner, std::string name) : Component(owner, std::move(name)), id_(NextIconId()) {
  animation_.SetEnabled(false);
  animation_.SetInterval(100);
  animation_.OnTimer = [this] { NextPicture(); };
  firstAdd_.SetEnabled(false);
  firstAdd_.SetInterval(USER_TIMER_MINIMUM);
  firstAdd_.OnTimer = [this] {
    firstAdd_.SetEnabled(false);
    if (!window_) {
      // A top-level window (not a message-only one), so that the task bar's broadcast reaches it.
      window_ = CreateWindowExW(WS_EX_TOOLWINDOW, LayerWindowClass(L"ZarnikTrayIcon", 0), L"", WS_POPUP, 0, 0, 0, 0,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
      if (!window_) throw Win32Error("CreateWindowEx tray icon window", GetLastError());
      AttachHandler(window_, this);
    }
    if (visible_) Notify(NIM_ADD);
  };
  App().SetTrayIcon(this);
}

TrayIcon::~TrayIcon() {
  BeginDestroy();
  DestroyComponents();
  App().ForgetTrayIcon(this);
  animation_.SetEnabled(false);
  firstAdd_.SetEnabled(false);
  if (added_) Notify(NIM_DELETE);
  SetShownIcon(nullptr, false);
  if (!window_) return;
  RemoveHandler(window_);
  DestroyWindow(window_);
}

void TrayIcon::Notify(DWORD action) {
  if (!window_) {
    // The first add, with the window the shell reports to, waits for a timer: the program's window
    // is shown and painted first, and the shell's answer is no part of the start.
    if (action == NIM_ADD) firstAdd_.SetEnabled(true);
    return;
  }
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window_;
  data.uID = id_;
  if (action != NIM_DELETE) {
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kCallbackMessage;
    data.hIcon = icon_;
    std::wstring tip = sys::Widen(hint_);
    tip.resize(std::min(tip.size(), std::size(data.szTip) - 1));
    std::copy(tip.begin(), tip.end(), data.szTip);
  }
  bool done = Shell_NotifyIconW(action, &data) != FALSE;
  if (action == NIM_ADD) added_ = done;
  if (action == NIM_DELETE) added_ = false;
  // The shell lost the icon (it restarted before telling): add it again.
  if (action == NIM_MODIFY && !done) added_ = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
}

void TrayIcon::RemoveBeforeExit(DWORD maxWaitMs) {
  animation_.SetEnabled(false);
  visible_ = false;
  if (!added_) return;
  added_ = false;
  auto* data = new NOTIFYICONDATAW{};
  data->cbSize = sizeof *data;
  data->hWnd = window_;
  data->uID = id_;
  auto remove = [](void* parameter) -> DWORD {
    auto* request = static_cast<NOTIFYICONDATAW*>(parameter);
    Shell_NotifyIconW(NIM_DELETE, request);
    delete request;
    return 0;
  };
  HANDLE thread = CreateThread(nullptr, 0, remove, data, 0, nullptr);
  if (!thread) {
    remove(data);
    return;
  }
  WaitForSingleObject(thread, maxWaitMs);
  CloseHandle(thread);
}

void TrayIcon::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  Notify(visible ? NIM_ADD : NIM_DELETE);
}

void TrayIcon::SetHint(const std::string& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  if (visible_) Notify(added_ ? NIM_MODIFY : NIM_ADD);
}

void TrayIcon::SetShownIcon(HICON icon, bool owned) {
  HICON old = ownsIcon_ ? icon_ : nullptr;
  icon_ = icon;
  ownsIcon_ = owned;
  if (visible_ && icon_) Notify(added_ ? NIM_MODIFY : NIM_ADD);
  if (old) DestroyIcon(old);  // after the shell has the new one
}

void TrayIcon::SetIcon(HICON icon) {
  iconIndex_ = -1;
  SetShownIcon(icon, false);
}

void TrayIcon::SetImages(ImageList* images) {
  images_ = images;
  if (iconIndex_ >= 0) SetIconIndex(iconIndex_);
}

void TrayIcon::SetIconIndex(int index) {
  HICON icon = images_ ? images_->CreateIcon(index) : nullptr;
  if (!icon) return;
  iconIndex_ = index;
  SetShownIcon(icon, true);
}

void TrayIcon::SetAnimate(bool animate) { animation_.SetEnabled(animate); }

void TrayIcon::SetAnimateInterval(unsigned ms) { animation_.SetInterval(ms); }

void TrayIcon::NextPicture() {
  if (!images_ || images_->Count() == 0) return;
  SetIconIndex((iconIndex_ + 1) % images_->Count());
}

void TrayIcon::HideMainForm() {
  if (Form* form = App().MainForm()) form->Hide();
}

void TrayIcon::ShowMainForm() {
  Form* form = App().MainForm();
  if (!form) return;
  if (form->GetWindowState() == WindowState::Minimized) form->SetWindowState(WindowState::Normal);
  form->Show();
}

LRESULT TrayIcon::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kCallbackMessage && wParam == id_) {
    switch (static_cast<UINT>(lParam)) {
      case WM_LBUTTONUP:
        // The release that ends a double click is no click of its own.
        if (doubleClicked_)
          doubleClicked_ = false;
        else if (OnClick)
          OnClick();
        break;
      case WM_LBUTTONDBLCLK:
        doubleClicked_ = true;
        if (OnDblClick) OnDblClick();
        break;
      case WM_RBUTTONUP:
        if (popupMenu_) {
          POINT p{};
          GetCursorPos(&p);
          // The menu closes when the user clicks elsewhere only if its owner is in the foreground:
          // without an active form that is the application window.
          if (!Control::FromWindowOrAncestor(GetActiveWindow())) SetForegroundWindow(App().Handle());
          popupMenu_->Popup(p.x, p.y);
        }
        break;
    }
    return 0;
  }
  if (message == TaskbarCreatedMessage()) {
    added_ = false;
    if (visible_) Notify(NIM_ADD);
    return 0;
  }
  return DefaultWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace ui
