/*
 * Runs the hidden application window and the message loop. Each message first goes through
 * PreTranslate, which tracks the mouse for hover events and hints and offers key presses to the
 * form's shortcuts and dialog keys before normal dispatch. When no message is waiting, idle tasks
 * run; otherwise the loop sleeps. The hidden window's procedure receives the hint timers, the
 * StartTimer timers, deferred releases and restore requests, so all of them run on the loop's
 * thread. Pop-up hints use one tooltip, made at first use and driven by a show timer and a hide
 * timer.
 */
#include "ui/application.h"

#include <commctrl.h>
#include <htmlhelp.h>
#include <windowsx.h>

#include <algorithm>
#include <stdexcept>

#include "sys/text.h"
#include "ui/control.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/shortcut.h"
#include "ui/trayicon.h"

namespace ui {
namespace {

// These are private messages posted to the application window: one defers a restore, the other
// defers a component's deletion.
constexpr UINT kRestoreMessage = WM_APP + 1;
constexpr UINT kReleaseMessage = WM_APP + 2;
// These are the hint timer ids; StartTimer ids begin at 100, so the two sets cannot collide.
constexpr UINT_PTR kHintShowTimer = 1;
constexpr UINT_PTR kHintHideTimer = 2;

TTTOOLINFOW HintTool(HWND owner, const wchar_t* text) {
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;  // understood with and without common controls 6
  // A tracked tooltip is shown only while activated, at the position set by TTM_TRACKPOSITION.
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  tool.hwnd = owner;
  // The id is the same on every call, so each update and activation addresses the one tool added
  // in HintWindow.
  tool.uId = 1;
  tool.lpszText = const_cast<wchar_t*>(text);
  return tool;
}

// The hint of a part of a control, or of the control, or of the nearest parent that has one.
std::string HintOf(Control* control, Component* part = nullptr) {
  if (part) return part->Hint();
  for (Control* c = control; c; c = c->Parent())
    if (!c->Hint().empty()) return c->Hint();
  return {};
}

// The deepest visible child window of hwnd at a point in hwnd's client coordinates, the point
// turned into the child's; disabled children count, as the hint is shown for them too.
HWND DeepestChildAt(HWND hwnd, POINT& point) {
  for (;;) {
    HWND child = ChildWindowFromPointEx(hwnd, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    // The descent stops when no visible child lies under the point.
    if (!child || child == hwnd) return hwnd;
    MapWindowPoints(hwnd, child, &point, 1);
    hwnd = child;
  }
}

HWND HelpOwner() {
  // Help opens over this program's active window when there is one, otherwise over the main form,
  // otherwise over the application window.
  if (Control* c = Control::FromWindowOrAncestor(GetActiveWindow())) return c->Handle();
  return App().MainForm() ? App().MainForm()->Handle() : App().Handle();
}

}  // namespace

Application& App() {
  static Application application;
  return application;
}

std::string ErrorMessage(std::exception_ptr error) {
  try {
    // A null error, or one not derived from std::exception, gives "Unknown error".
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "Unknown error";
}

namespace {

// The help viewer is loaded at its first use; until then there is no help window to close.
bool helpViewerUsed = false;

HWND HtmlHelpCall(HWND owner, const wchar_t* file, UINT command, DWORD_PTR data) {
  // A close request before the first display is skipped, so HH_CLOSE_ALL never loads the viewer on
  // its own.
  if (command == HH_CLOSE_ALL && !helpViewerUsed) return nullptr;
  helpViewerUsed = true;
  return HtmlHelpW(owner, file, command, data);
}

}  // namespace

std::string HtmlHelpPath(const std::string& file, const std::string& topic) {
  if (topic.empty()) return file;
  // For example, "a.chm" with "//p.htm" gives "a.chm::/p.htm", and a topic made only of slashes
  // gives "a.chm::/".
  size_t start = topic.find_first_not_of('/');
  return file + "::/" + (start == std::string::npos ? std::string() : topic.substr(start));
}

bool ShowHtmlHelp(HWND owner, const std::string& file, const std::string& topic) {
  std::wstring path = sys::Widen(HtmlHelpPath(file, topic));
  return HtmlHelpCall(owner, path.c_str(), HH_DISPLAY_TOPIC, 0) != nullptr;
}

Application::Application() : Component(nullptr, "Application") {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  if (!InitCommonControlsEx(&controls)) {
    controls.dwICC = ICC_WIN95_CLASSES;  // common controls before version 6
    InitCommonControlsEx(&controls);
  }
  window_ = CreateWindowExW(0, LayerWindowClass(L"ZarnikApplication", 0), L"", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0,
                            0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!window_) throw Win32Error("CreateWindowEx application window", GetLastError());
  AttachHandler(window_, this);
}

Application::~Application() {
  // Owned components are destroyed first, while the window and the tooltip still exist.
  DestroyComponents();
  // Only the StartTimer timers are killed here; the hint timers go with the window.
  for (auto& [id, action] : timers_) KillTimer(window_, id);
  if (tooltip_) DestroyWindow(tooltip_);
  RemoveHandler(window_);
  DestroyWindow(window_);
}

void Application::SetTitle(const std::string& title) {
  title_ = title;
  SetWindowTextW(window_, sys::Widen(title).c_str());
}

void Application::SetMainForm(Form* form) {
  mainForm_ = form;
  // The main form is unowned: it has the task-bar button, and the other forms stay above it.
  if (form) SetWindowLongPtrW(form->Handle(), GWLP_HWNDPARENT, 0);
}

void Application::FormCreated(Form& form) {
  // The first form to pass through here becomes the main form and loses its owner window.
  if (!mainForm_) SetMainForm(&form);
  // The form is scaled from its recorded resolution to the screen's before its create event runs.
  form.ScaleBy(ScreenPixelsPerInch(), form.PixelsPerInch());
  form.Created();
}

void Application::Run() {
  if (mainForm_ && showMainForm_) mainForm_->Show();
  while (!terminated_) HandleMessage();
  terminated_ = false;  // a later Run starts afresh
}

// Terminate only posts WM_QUIT. ProcessMessage sets terminated_ when that message leaves the
// queue, so Run returns only after the messages queued ahead of it.
void Application::Terminate() { PostQuitMessage(0); }

void Application::EndProcess(UINT exitCode) {
  // This is passed to the tray icon as the longest it may wait for the shell.
  constexpr DWORD kShellWaitMs = 200;
  SetWindowTextW(window_, L"");
  if (trayIcon_) trayIcon_->RemoveBeforeExit(kShellWaitMs);
  ExitProcess(exitCode);
}

bool Application::ProcessMessage(MSG& msg) {
  // Returns false only when the queue is empty; WM_QUIT counts as handled.
  if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (msg.message == WM_QUIT) {
    terminated_ = true;
    return true;
  }
  try {
    // A message consumed as a shortcut or dialog key is neither translated nor dispatched.
    // Exceptions thrown by handlers are shown, not propagated, so the loop keeps running.
    if (!PreTranslate(msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  } catch (...) {
    HandleException(std::current_exception());
  }
  return true;
}

void Application::ProcessMessages() {
  MSG msg;
  while (ProcessMessage(msg)) {
  }
}

void Application::HandleMessage() {
  MSG msg;
  if (ProcessMessage(msg)) return;
  if (!idleTasks_.empty()) {
    // A wait, even of no time, is what tells the system that the process waits for input (the moment
    // WaitForInputIdle reports): idle work comes after it. Work or input may leave messages (repaints):
    // they are looked for before the loop waits for good.
    if (MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE) != WAIT_TIMEOUT) return;
    // When tasks ran, the method returns so their messages are handled before any wait; the loop
    // blocks in WaitMessage only when nothing ran.
    if (RunIdleTasks()) return;
  }
  WaitMessage();
}

bool Application::RunIdleTasks() {
  // A task may cancel, destroy or schedule others while it runs: each is taken off the list first, and
  // those scheduled from now on wait for the next call.
  const uint64_t end = idleScheduled_;
  bool ran = false;
  // Orders below end were handed out before this call, and the list is kept in schedule order, so
  // the first newer task ends the run. Example: A (order 3) and B (4) with end 5; A schedules C
  // (5), B runs, and C waits for the next call.
  while (!idleTasks_.empty() && idleTasks_.front()->order_ < end) {
    IdleTask* task = idleTasks_.front();
    idleTasks_.erase(idleTasks_.begin());
    // The flag is cleared before the task runs so the task can schedule itself again.
    task->scheduled_ = false;
    ran = true;
    try {
      task->work_();
    } catch (...) {
      HandleException(std::current_exception());
    }
  }
  return ran;
}

void IdleTask::Schedule() {
  // scheduled_ is true exactly while the task is in idleTasks_, so a repeated Schedule adds no
  // duplicate and Cancel's find always succeeds.
  if (scheduled_) return;
  scheduled_ = true;
  // Orders only grow, which keeps the vector sorted by order.
  order_ = App().idleScheduled_++;
  App().idleTasks_.push_back(this);
}

void IdleTask::Cancel() {
  if (!scheduled_) return;
  scheduled_ = false;
  std::vector<IdleTask*>& tasks = App().idleTasks_;
  tasks.erase(std::find(tasks.begin(), tasks.end(), this));
}

bool Application::PreTranslate(MSG& msg) {
  switch (msg.message) {
    case WM_MOUSEMOVE: {
      // The point is in msg.hwnd's client coordinates; DeepestChildAt converts it to those of the
      // window under it.
      POINT point{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
      HWND under = DeepestChildAt(msg.hwnd, point);
      MouseMoved(under, point);
      break;
    }
    case WM_MOUSELEAVE:
      MouseLeft(msg.hwnd);
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
      CancelHint();
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      CancelHint();
      Control* control = Control::FromWindowOrAncestor(msg.hwnd);
      Form* form = control ? control->ParentForm() : nullptr;
      // A message with no form, or one whose form is disabled (as under a modal dialog), gets no
      // shortcuts or dialog keys.
      if (!form || !IsWindowEnabled(form->Handle())) break;
      ShortCut shortCut = ShortCutFromKey(msg.wParam, msg.lParam);
      if (!shortCut.Empty() && form->IsShortCut(shortCut)) return true;
      if (form->DialogKey(msg)) return true;
      break;
    }
  }
  return false;
}

void Application::HandleException(std::exception_ptr error) {
  try {
    std::string message = ErrorMessage(error);
    if (OnException) {
      OnException(message);
      return;
    }
    // A message ending in a letter or digit gets a full stop; one ending in '.' or in a character
    // such as ')' or '!' keeps its ending.
    if (!message.empty() && message.back() > '.') message += '.';
    CurrentDialogs().MessageDialog(message, title_, MB_OK | MB_ICONSTOP);
  } catch (...) {
    // The error display itself never fails outward.
  }
}

void Application::Minimize() {
  // When the tray icon does not take the form, the main form is minimised normally; OnMinimize
  // runs in both cases.
  if (trayIcon_ && trayIcon_->MinimizeToTray())
    trayIcon_->HideMainForm();
  else if (mainForm_)
    ShowWindow(mainForm_->Handle(), SW_MINIMIZE);
  if (OnMinimize) OnMinimize();
}

void Application::Restore() {
  // The form is taken back from the tray only when the icon is shown and the form is hidden.
  if (trayIcon_ && trayIcon_->Visible() && mainForm_ && !mainForm_->Visible()) trayIcon_->ShowMainForm();
  if (mainForm_) {
    if (IsIconic(mainForm_->Handle())) ShowWindow(mainForm_->Handle(), SW_RESTORE);
    if (mainForm_->Showing()) SetForegroundWindow(mainForm_->Handle());
  }
  if (OnRestore) OnRestore();
}

void Application::SetHint(const std::string& hint) {
  // OnHint fires only when the text changes, so repeated moves over one control do not repeat it.
  if (hint == hint_) return;
  hint_ = hint;
  if (OnHint) OnHint();
}

void Application::SetShowHint(bool show) {
  showHint_ = show;
  if (!show) CancelHint();
}

void Application::MouseMoved(HWND hwnd, POINT point) {
  Control* control = Control::FromWindowOrAncestor(hwnd);
  // A part is looked up only when the window is the control's own, with the point in its client
  // coordinates.
  Component* part = control && control->Handle() == hwnd ? control->HintPartAt(point.x, point.y) : nullptr;
  // TME_LEAVE requests WM_MOUSELEAVE for hwnd, which PreTranslate turns into MouseLeft.
  TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd, 0};
  if (control) TrackMouseEvent(&track);
  // The old control receives MouseLeave before the new one receives MouseEnter.
  if (control != mouseControl_) {
    Control* old = mouseControl_;
    mouseControl_ = control;
    if (old) old->MouseLeave();
    if (control) control->MouseEnter();
  }
  SetHint(HintOf(control, part));
  Control* hintControl = control;
  while (hintControl && !hintControl->ShowHint()) hintControl = hintControl->Parent();
  if (hintControl != control) part = nullptr;
  // Only a new target or part restarts the pause, so moving within the same control keeps the
  // pending timer or the shown hint. A pause of 0 or less still waits 1 ms.
  if (hintControl != hintControl_ || part != hintPart_) {
    HideHint();
    KillTimer(window_, kHintShowTimer);
    hintControl_ = hintControl;
    hintPart_ = part;
    if (hintControl_ && showHint_) SetTimer(window_, kHintShowTimer, std::max(hintPause_, 1), nullptr);
  }
}

void Application::MouseLeft(HWND hwnd) {
  POINT p{};
  GetCursorPos(&p);
  HWND under = WindowFromPoint(p);
  // WM_MOUSELEAVE also arrives when the mouse passes into another window, such as a child or
  // another control of this program; that case is treated as a move there rather than a leave.
  if (under && Control::FromWindowOrAncestor(under)) {
    ScreenToClient(under, &p);
    HWND child = DeepestChildAt(under, p);
    MouseMoved(child, p);
    return;
  }
  // The mouse is over a foreign window or over nothing, so both the pop-up and the status hint are
  // cleared.
  CancelHint();
  SetHint({});
  if (Control* old = mouseControl_) {
    mouseControl_ = nullptr;
    old->MouseLeave();
  }
}

HWND Application::HintWindow() {
  // Made at the first hint: a start-up needs none.
  if (tooltip_) return tooltip_;
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0,
                             0, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
  TTTOOLINFOW tool = HintTool(window_, L"");
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  return tooltip_;
}

void Application::ActivateHint() {
  // The show timer is killed here, so it fires only once.
  KillTimer(window_, kHintShowTimer);
  if (!hintControl_ || !showHint_) return;
  HintInfo info;
  info.control = hintControl_;
  info.part = hintPart_;
  info.text = HintOf(hintControl_, hintPart_);
  info.hidePause = hintHidePause_;
  GetCursorPos(&info.cursor);
  if (OnShowHint) OnShowHint(info);
  // The handler may veto the hint or empty its text.
  if (!info.canShow || info.text.empty()) return;
  std::wstring text = sys::Widen(info.text);
  TTTOOLINFOW tool = HintTool(window_, text.c_str());
  HWND tooltip = HintWindow();
  // The tooltip wraps its text at this width; a maxWidth of 0 or less wraps at the screen's width.
  SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, info.maxWidth > 0 ? info.maxWidth : GetSystemMetrics(SM_CXSCREEN));
  SendMessageW(tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  // The hint is placed 20 pixels below the cursor, in screen coordinates.
  SendMessageW(tooltip, TTM_TRACKPOSITION, 0, MAKELPARAM(info.cursor.x, info.cursor.y + 20));
  SendMessageW(tooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  hintShown_ = true;
  // A negative pause: the hint stays until the mouse leaves.
  if (info.hidePause >= 0) SetTimer(window_, kHintHideTimer, std::max(info.hidePause, 1), nullptr);
}

void Application::HideHint() {
  KillTimer(window_, kHintHideTimer);
  // hintShown_ is set only after HintWindow has made tooltip_, so tooltip_ exists past this test.
  if (!hintShown_) return;
  hintShown_ = false;
  TTTOOLINFOW tool = HintTool(window_, L"");
  SendMessageW(tooltip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

void Application::CancelHint() {
  KillTimer(window_, kHintShowTimer);
  // Dropping the target as well means the next MouseMoved counts as a change and restarts the
  // pause.
  HideHint();
  hintControl_ = nullptr;
  hintPart_ = nullptr;
}

bool Application::HelpCommand(UINT command, ULONG_PTR data) {
  std::wstring file = sys::Widen(helpFile_);
  switch (command) {
    case HELP_QUIT:
      // Returns true even when no help window was open.
      HtmlHelpCall(nullptr, nullptr, HH_CLOSE_ALL, 0);
      return true;
    case HELP_CONTENTS:
    case HELP_FINDER:
      // An empty help file gives false without calling the viewer; a null window returned by the
      // viewer also gives false.
      return !helpFile_.empty() && HtmlHelpCall(HelpOwner(), file.c_str(), HH_DISPLAY_TOC, 0) != nullptr;
    case HELP_CONTEXT:
      return !helpFile_.empty() && HtmlHelpCall(HelpOwner(), file.c_str(), HH_HELP_CONTEXT, data) != nullptr;
  }
  return false;
}

bool Application::HelpTopic(const std::string& topic) {
  return !helpFile_.empty() && ShowHtmlHelp(HelpOwner(), helpFile_, topic);
}

void Application::Busy(int delta) {
  busy_ += delta;
  // The cursor changes only when the count reaches 0 or rises to 1. For nested holders counting 1,
  // 2, 1, 0, the hourglass is set at 1 and the arrow only at 0.
  if (busy_ == 0 || (busy_ == 1 && delta > 0)) SetCursor(LoadCursorW(nullptr, busy_ ? IDC_WAIT : IDC_ARROW));
}

UINT_PTR Application::StartTimer(UINT interval, std::function<void()> action) {
  // Ids start at 100 and only grow, so no id is reused.
  UINT_PTR id = nextTimer_++;
  timers_[id] = std::move(action);
  ::SetTimer(window_, id, interval, nullptr);
  return id;
}

void Application::StopTimer(UINT_PTR id) {
  // Ids that are unknown or already stopped are ignored.
  if (timers_.erase(id)) KillTimer(window_, id);
}

void Application::Release(Component* component) {
  // Deletion waits for the posted message. The set records that it is still wanted, so
  // CancelRelease or ControlDestroyed stops it, and a component released twice is freed once.
  released_.insert(component);
  PostMessageW(window_, kReleaseMessage, 0, reinterpret_cast<LPARAM>(component));
}

void Application::ControlDestroyed(Control* control) {
  // Every pointer to the dying control is cleared, so no later hint or hover event reaches it.
  if (mouseControl_ == control) mouseControl_ = nullptr;
  if (hintControl_ == control) CancelHint();
  released_.erase(control);
}

void Application::MenuSelected(HMENU menu, UINT item, UINT flags) {
  // WM_MENUSELECT with flags 0xFFFF and a null menu means the menu has closed.
  if (flags == 0xFFFF && !menu) {
    SetHint({});
    return;
  }
  UINT id = item;
  // For a submenu item the value is a position, not a command id, so the id is read by position.
  // An id that maps to no MenuItem gives an empty hint.
  if (flags & MF_POPUP) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID;
    id = GetMenuItemInfoW(menu, item, TRUE, &info) ? info.wID : 0;
  }
  MenuItem* selected = MenuItem::FromCommand(id);
  SetHint(selected ? selected->Hint() : std::string());
}

LRESULT Application::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_WINDOWPOSCHANGING: {
      // Restoring the application window (a second copy starting) restores the main form instead.
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      // Removing SWP_SHOWWINDOW keeps the application window hidden. The restore is posted, so it
      // runs after the positioning is finished.
      if (pos->flags & SWP_SHOWWINDOW) {
        pos->flags &= ~SWP_SHOWWINDOW;
        PostMessageW(window_, kRestoreMessage, 0, 0);
      }
      break;
    }
    case WM_SYSCOMMAND:
      // The system uses the low four bits of wParam, so they are masked off before comparing.
      if ((wParam & 0xFFF0) == SC_RESTORE) {
        Restore();
        return 0;
      }
      break;
    case kRestoreMessage:
      Restore();
      return 0;
    case kReleaseMessage: {
      auto* component = reinterpret_cast<Component*>(lParam);
      // The component is freed only if it is still listed, so a cancelled or already-handled
      // release does nothing.
      if (released_.erase(component)) component->Free();
      return 0;
    }
    case WM_TIMER:
      if (wParam == kHintShowTimer) {
        ActivateHint();
      } else if (wParam == kHintHideTimer) {
        HideHint();
      } else if (auto it = timers_.find(wParam); it != timers_.end()) {
        std::function<void()> action = it->second;  // the action may stop its own timer
        action();
      }
      return 0;
    case WM_MENUSELECT:
      // After the hint is updated, the message still goes on to the default procedure.
      MenuSelected(reinterpret_cast<HMENU>(lParam), LOWORD(wParam), HIWORD(wParam));
      break;
  }
  return DefaultWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace ui
