/*
 * Manages top-level windows, owned by the main form or, before a main form exists, by the
 * application window. Showing takes two steps: SetVisible records the form in FormsBeingShown
 * while OnShow runs off screen, then PutOnScreen applies the position, a deferred window state and
 * a stale menu bar. ShowModal goes through CurrentDialogs; RunModal disables the thread's other
 * windows and runs messages until modalResult_ is set, then lets CloseModal confirm the close or
 * reset it to None. DialogKey handles Tab, Enter and Escape, and IsShortCut searches the main
 * menu, the popups of the focused control's chain and then the components the form owns.
 */
#include "ui/form.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "ui/action.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/dialogs.h"
#include "ui/menu.h"

namespace ui {
namespace {

// Bits of the live window's state that ApplyStyles keeps across a style change.
constexpr DWORD kKeptStyles = WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE | WS_DISABLED | WS_CLIPCHILDREN;

struct Styles {
  DWORD style, exStyle;
};

Styles StylesFor(BorderStyle border, bool systemMenu, bool minimize, bool maximize) {
  // Every form gets WS_CLIPCHILDREN and WS_EX_CONTROLPARENT, whatever its border.
  Styles s{WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
  switch (border) {
    case BorderStyle::Sizeable:
      s.style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
      break;
    case BorderStyle::Single:
      s.style |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
      break;
    case BorderStyle::Dialog:
      s.style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
      s.exStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
      break;
    case BorderStyle::None:
      s.style |= WS_POPUP;
      break;
    case BorderStyle::ToolWindow:
      s.style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
      s.exStyle |= WS_EX_TOOLWINDOW;
      break;
    case BorderStyle::SizeToolWindow:
      s.style |= WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
      s.exStyle |= WS_EX_TOOLWINDOW;
      break;
  }
  // Without a system menu, the minimize and maximize boxes are dropped too.
  if (!systemMenu) s.style &= ~(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  if (!minimize) s.style &= ~WS_MINIMIZEBOX;
  if (!maximize) s.style &= ~WS_MAXIMIZEBOX;
  return s;
}

// Every enabled, visible top-level window of the thread but one is disabled while a form is modal.
std::vector<HWND> DisableThreadWindows(HWND except) {
  struct Walk {
    HWND except;
    std::vector<HWND> disabled;
  } walk{except, {}};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM data) -> BOOL {
        auto* w = reinterpret_cast<Walk*>(data);
        // Only windows that are visible and enabled are disabled and recorded, so a window already
        // disabled stays disabled when the list is re-enabled.
        if (hwnd != w->except && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
          EnableWindow(hwnd, FALSE);
          w->disabled.push_back(hwnd);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&walk));
  return walk.disabled;
}

template <class T>
T* FindControl(const Control& root, const std::function<bool(T&)>& test) {
  for (Control* c : root.Controls()) {
    if (auto* t = dynamic_cast<T*>(c); t && test(*t)) return t;
    if (T* found = FindControl<T>(*c, test)) return found;
  }
  return nullptr;
}

// The popup menus that controls under root show.
void CollectControlPopups(const Control& root, std::vector<const PopupMenu*>& popups) {
  for (Control* c : root.Controls()) {
    // Collects the popups of every descendant, not only of direct children.
    if (c->GetPopupMenu()) popups.push_back(c->GetPopupMenu());
    CollectControlPopups(*c, popups);
  }
}

// A popup menu of a control answers its shortcuts where it would open: on the focused control or its
// parents (elsewhere is another list's menu); the others answer anywhere on the form.
bool OwnedPopupShortCut(const Component& owner, const ShortCut& shortCut,
                        const std::vector<const PopupMenu*>& elsewhere) {
  for (Component* c : owner.Components()) {
    if (auto* popup = dynamic_cast<PopupMenu*>(c);
        popup && std::find(elsewhere.begin(), elsewhere.end(), popup) == elsewhere.end() && popup->IsShortCut(shortCut))
      return true;
    if (auto* action = dynamic_cast<Action*>(c); action && action->HandleShortCut(shortCut)) return true;
    // Menus are not searched inside; every other component is searched recursively for the popups
    // and actions it owns.
    if (!dynamic_cast<Menu*>(c) && OwnedPopupShortCut(*c, shortCut, elsewhere)) return true;
  }
  return false;
}

}  // namespace

namespace {

// The forms whose OnShow runs now, not on the screen yet.
std::vector<Form*>& FormsBeingShown() {
  static std::vector<Form*> forms;
  return forms;
}

}  // namespace

Form::Form(Component* owner, std::string name) : Form(owner, std::move(name), BorderStyle::Sizeable) {}

Form::Form(Component* owner, std::string name, BorderStyle border)
    : PaintedControl(owner, nullptr, std::move(name)), borderStyle_(border) {
  // A form has no parent window to take a font from.
  parentFont_ = false;
  Form* main = App().MainForm();
  // The first form, created before any main form exists, is owned by the application window.
  HWND ownerWindow = main ? main->Handle() : App().Handle();
  Styles s = StylesFor(borderStyle_, systemMenu_, minimizeBox_, maximizeBox_);
  CreateHandle(LayerWindowClass(L"ZarnikForm", CS_DBLCLKS), s.style, s.exStyle, 320, 240, ownerWindow);
}

Form::~Form() {
  // A form destroyed during its OnShow must not stay in the list.
  std::erase(FormsBeingShown(), this);
  if (menu_) SetMenu(nullptr);
  App().CancelRelease(this);
  // The main form pointer is cleared when the main form itself is destroyed.
  if (App().MainForm() == this) App().SetMainForm(nullptr);
}

void Form::Created() {
  // Runs OnCreate at most once.
  if (created_) return;
  created_ = true;
  if (OnCreate) OnCreate();
}

void Form::Destroying() {
  if (destroyed_) return;
  destroyed_ = true;
  if (OnDestroy) {
    // Exceptions from OnDestroy go to HandleException and do not leave Destroying.
    try {
      OnDestroy();
    } catch (...) {
      App().HandleException(std::current_exception());
    }
  }
}

void Form::ApplyStyles() {
  Styles s = StylesFor(borderStyle_, systemMenu_, minimizeBox_, maximizeBox_);
  DWORD kept = static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE)) & kKeptStyles;
  // The new border styles are combined with the kept state bits; the layered, topmost and
  // app-window extended bits are kept the same way.
  SetWindowLongW(Handle(), GWL_STYLE, static_cast<LONG>(s.style | kept));
  DWORD exKept =
      static_cast<DWORD>(GetWindowLongW(Handle(), GWL_EXSTYLE)) & (WS_EX_TOPMOST | WS_EX_APPWINDOW | WS_EX_LAYERED);
  SetWindowLongW(Handle(), GWL_EXSTYLE, static_cast<LONG>(s.exStyle | exKept));
  // SWP_FRAMECHANGED makes the window recompute its frame for the new styles.
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Form::SetBorderStyle(BorderStyle style) {
  borderStyle_ = style;
  ApplyStyles();
}

void Form::SetBorderIcons(bool systemMenu, bool minimize, bool maximize) {
  systemMenu_ = systemMenu;
  minimizeBox_ = minimize;
  maximizeBox_ = maximize;
  ApplyStyles();
}

void Form::SetStayOnTop(bool stayOnTop) {
  stayOnTop_ = stayOnTop;
  // Wine keeps an owned window topmost; without its owner for the moment it lets go.
  HWND owner = stayOnTop ? nullptr : GetWindow(Handle(), GW_OWNER);
  if (owner) SetWindowLongPtrW(Handle(), GWLP_HWNDPARENT, 0);
  SetWindowPos(Handle(), stayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (owner) SetWindowLongPtrW(Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

void Form::SetClientSize(int width, int height) {
  // Adds the frame to the client size: with Width 336 and ClientWidth 320, SetClientSize(400, …)
  // makes the width 416.
  SetBounds(Left(), Top(), width + Width() - ClientWidth(), height + Height() - ClientHeight());
}

void Form::SetMinSize(int width, int height) { minSize_ = {width, height}; }

void Form::ChangeScale(int multiplier, int divider) {
  // The new client size is computed from the current one before anything is scaled: 120/96 turns a
  // client width of 320 into 400.
  int width = MulDiv(ClientWidth(), multiplier, divider), height = MulDiv(ClientHeight(), multiplier, divider);
  // The children's own pixel sizes (ScaleValue) are for the new resolution already.
  pixelsPerInch_ = MulDiv(pixelsPerInch_, multiplier, divider);
  minSize_ = {MulDiv(minSize_.cx, multiplier, divider), MulDiv(minSize_.cy, multiplier, divider)};
  ScaleChildren(multiplier, divider);
  {
    // AnchorsHeld lives only in this scope, so it is released before AlignControls lays the form
    // out again.
    AnchorsHeld held(*this);
    SetClientSize(width, height);
  }
  AlignControls();
}

void Form::ApplyPosition() {
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  Form* main = App().MainForm();
  // A designed position is left as it is.
  if (position_ == FormPosition::Designed) return;
  if (position_ == FormPosition::MainFormCenter && main && main != this && main->Showing())
    GetWindowRect(main->Handle(), &area);
  // Centres the form on the area: a 320 by 240 form on a 1920 by 1080 screen goes to 800, 420. The
  // main form's rectangle is used only when that form is showing and is not this one.
  SetBounds(area.left + (area.right - area.left - Width()) / 2, area.top + (area.bottom - area.top - Height()) / 2,
            Width(), Height());
}

void Form::PutOnScreen() {
  // The position is applied only on the first showing; later shows keep where the form was.
  if (!positioned_) ApplyPosition();
  positioned_ = true;
  // A minimized or maximized state takes priority over showing without activation.
  int command = windowState_ == WindowState::Minimized   ? SW_SHOWMINIMIZED
                : windowState_ == WindowState::Maximized ? SW_SHOWMAXIMIZED
                : showInactive_                          ? SW_SHOWNA
                                                         : SW_SHOW;
  // The menu bar changed while the window was hidden: it is measured once, before it shows.
  if (menuBarStale_) {
    menuBarStale_ = false;
    DrawMenuBar(Handle());
  }
  ShowWindow(Handle(), command);
}

// Measuring a menu bar costs about a millisecond and a half here (the window's frame is computed anew),
// and a language's captions change a bar several times before its window first shows.
void Form::MenuBarChanged() {
  if (IsWindowVisible(Handle()))
    DrawMenuBar(Handle());
  else
    menuBarStale_ = true;
}

void Form::ShowFormsBeingShown() {
  // Iterates over a copy of the list.
  for (Form* form : std::vector<Form*>(FormsBeingShown()))
    if (!IsWindowVisible(form->Handle())) form->PutOnScreen();
}

void Form::SetVisible(bool visible) {
  if (visible == visible_) return;
  if (visible) {
    visible_ = true;
    // Off the screen while its OnShow runs, so that what it changes is not drawn step by step.
    FormsBeingShown().push_back(this);
    if (OnShow) {
      try {
        OnShow();
      } catch (...) {
        App().HandleException(std::current_exception());
      }
    }
    // Removed from the list before PutOnScreen, which then shows it.
    std::erase(FormsBeingShown(), this);
    PutOnScreen();
  } else {
    // The live state is saved before hiding, so the next show brings it back.
    windowState_ = GetWindowState();
    if (OnHide) {
      try {
        OnHide();
      } catch (...) {
        App().HandleException(std::current_exception());
      }
    }
    // visible_ is cleared only after OnHide, so the form still counts as visible inside that
    // handler.
    visible_ = false;
    ShowWindow(Handle(), SW_HIDE);
  }
}

void Form::Show() {
  SetVisible(true);
  BringToFront();
  // Show also activates the form; ShowInactive below does not.
  SetForegroundWindow(Handle());
}

void Form::ShowInactive() {
  showInactive_ = true;
  SetVisible(true);
  // showInactive_ holds only during this one SetVisible call, where PutOnScreen turns it into
  // SW_SHOWNA.
  showInactive_ = false;
  BringToFront();
}

// A form being shown is not on the screen yet while its OnShow runs: a state set there is shown with it.
bool Form::OnScreen() const { return visible_ && IsWindowVisible(Handle()); }

WindowState Form::GetWindowState() const {
  // Off the screen, the stored state is returned.
  if (!OnScreen()) return windowState_;
  if (IsIconic(Handle())) return WindowState::Minimized;
  if (IsZoomed(Handle())) return WindowState::Maximized;
  return WindowState::Normal;
}

void Form::SetWindowState(WindowState state) {
  windowState_ = state;
  // Before the first showing (the show event included) the state waits for it: a window shown
  // normal and then maximized loses the maximized state to the window manager's late placement.
  if (OnScreen())
    ShowWindow(Handle(), state == WindowState::Minimized   ? SW_MINIMIZE
                         : state == WindowState::Maximized ? SW_MAXIMIZE
                                                           : SW_RESTORE);
}

void Form::SetOpacity(int alpha) {
  // Clamped to 0..255; 255 removes the layered style altogether.
  opacity_ = std::clamp(alpha, 0, 255);
  if (opacity_ == 255) {
    ChangeStyle(0, WS_EX_LAYERED, true);
    return;
  }
  ChangeStyle(WS_EX_LAYERED, 0, true);
  SetLayeredWindowAttributes(Handle(), 0, static_cast<BYTE>(opacity_), LWA_ALPHA);
}

bool Form::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(canClose);
  return canClose;
}

void Form::KeepOpen(Control& field) {
  // In a modal form, resetting the result to None keeps the modal loop running. The field becomes
  // the active control even when it cannot take focus now.
  if (modal_) modalResult_ = ModalResult::None;
  activeControl_ = &field;
  if (!field.CanFocus() || !IsWindowVisible(Handle())) return;
  // A message box of the refusal may have handed the activation to another window.
  if (GetActiveWindow() != Handle()) SetActiveWindow(Handle());
  field.SetFocus();
  // Fields that accept EM_SETSEL get their whole text selected.
  if (SendMessageW(field.Handle(), WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
    SendMessageW(field.Handle(), EM_SETSEL, 0, -1);
}

void Form::Close() {
  if (modal_) {
    // A modal form only sets Cancel here; RunModal then calls CloseModal, which runs CloseQuery
    // and OnClose.
    modalResult_ = ModalResult::Cancel;
    return;
  }
  if (!CloseQuery()) return;
  CloseAction action = CloseAction::Hide;
  if (OnClose) OnClose(action);
  if (action == CloseAction::None) return;
  // Closing the main form terminates the application, whatever action other than None OnClose
  // chose.
  if (App().MainForm() == this) {
    App().Terminate();
    return;
  }
  switch (action) {
    case CloseAction::Minimize:
      SetWindowState(WindowState::Minimized);
      break;
    case CloseAction::Free:
      Hide();
      // The form is hidden before it is handed to App().Release.
      App().Release(this);
      break;
    default:
      Hide();
      break;
  }
}

ModalResult Form::ShowModal() { return CurrentDialogs().ShowModal(*this); }

void Form::CloseModal() {
  try {
    // A refusal, either from CloseQuery or from OnClose choosing None, resets the result to None
    // so the modal loop goes on. Free releases the form, and an exception also counts as a
    // refusal.
    CloseAction action = CloseAction::None;
    if (CloseQuery()) {
      action = CloseAction::Hide;
      if (OnClose) OnClose(action);
    }
    if (action == CloseAction::None) modalResult_ = ModalResult::None;
    if (action == CloseAction::Free) App().Release(this);
  } catch (...) {
    modalResult_ = ModalResult::None;
    App().HandleException(std::current_exception());
  }
}

ModalResult Form::RunModal(const std::function<ModalResult(Form&)>& act) {
  // Throws std::logic_error for a form that is already modal or visible.
  if (modal_ || visible_) throw std::logic_error("Cannot make a visible window modal");
  // Mouse capture is released before the form runs modally.
  if (GetCapture()) ReleaseCapture();
  // Forms still inside their OnShow are put on the screen before the modal loop starts.
  ShowFormsBeingShown();
  HWND previous = GetActiveWindow();
  modal_ = true;
  modalResult_ = ModalResult::None;
  std::vector<HWND> disabled = DisableThreadWindows(Handle());
  // Restore's destructor runs on every way out, an exception from act or from message handling
  // included.
  struct Restore {
    Form& form;
    std::vector<HWND>& disabled;
    HWND previous;
    ~Restore() {
      // Owners come back before the form goes, so that activation returns to them.
      for (HWND h : disabled) EnableWindow(h, TRUE);
      form.Hide();
      form.modal_ = false;
      // The window that was active before comes back only if it still exists and is visible.
      if (previous && IsWindow(previous) && IsWindowVisible(previous)) SetActiveWindow(previous);
    }
  } restore{*this, disabled, previous};
  Show();
  if (act) {
    // With act, the callback runs in place of the message loop. Messages pending after it are
    // processed; a result not already set is taken from act, with None becoming Cancel. CloseModal
    // then runs once, and if it refuses, None is returned.
    ModalResult result = act(*this);
    App().ProcessMessages();
    if (modalResult_ == ModalResult::None) modalResult_ = result == ModalResult::None ? ModalResult::Cancel : result;
    CloseModal();
    return modalResult_;
  }
  do {
    while (modalResult_ == ModalResult::None) {
      App().HandleMessage();
      // Once the application terminates, the loop is given Cancel.
      if (App().Terminated()) modalResult_ = ModalResult::Cancel;
    }
    CloseModal();
  } while (modalResult_ == ModalResult::None);
  return modalResult_;
}

void Form::SetMenu(MainMenu* menu) {
  if (menu_ == menu) return;
  // The old menu is detached before the new one is attached; a null menu removes the menu bar.
  if (menu_) menu_->AttachTo(nullptr);
  menu_ = menu;
  if (menu_) menu_->AttachTo(this);
  ::SetMenu(Handle(), menu_ ? menu_->Handle() : nullptr);
}

void Form::SetActiveControl(Control* control) {
  // Focus is given now only if the form is the active window; otherwise the control is stored and
  // FocusActiveControl focuses it when the form is activated.
  if (control && control->CanFocus() && GetActiveWindow() == Handle())
    control->SetFocus();
  else
    activeControl_ = control;
}

void Form::FocusChanged(Control* control) {
  if (control == activeControl_) return;
  Control* old = activeControl_;
  activeControl_ = control;
  if (old && old->OnExit) old->OnExit();
  // The old control's OnExit runs before the new control's OnEnter; focus moving to the same
  // control raises neither. control is dereferenced, so it must not be null.
  if (control->OnEnter) control->OnEnter();
}

void Form::ControlRemoved(Control* control) {
  // Clears the pointers that refer to a control being removed.
  if (activeControl_ == control) activeControl_ = nullptr;
  if (closeButton_ == control) closeButton_ = nullptr;
}

bool Form::FocusActiveControl() {
  if (activeControl_ && activeControl_->CanFocus()) {
    activeControl_->SetFocus();
    return true;
  }
  // Falls back to the first tab stop, and returns false when the form has none.
  if (HWND first = GetNextDlgTabItem(Handle(), nullptr, FALSE)) {
    ::SetFocus(first);
    return true;
  }
  return false;
}

void Form::SelectNext(bool forward) {
  HWND focus = GetFocus();
  // Focus outside this form counts as none, so the search starts from the first item.
  if (focus && !IsChild(Handle(), focus)) focus = nullptr;
  HWND next = GetNextDlgTabItem(Handle(), focus, !forward);
  if (!next) return;
  ::SetFocus(next);
  if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(next, EM_SETSEL, 0, -1);
}

// The main menu is searched first, then the popups on the focused control's chain, which are also
// taken out of elsewhere. Last come the components the form owns, minus the popups still in
// elsewhere. With two lists that each have a popup and focus on the first, the second list's popup
// does not answer.
bool Form::IsShortCut(const ShortCut& shortCut) {
  if (menu_ && menu_->IsShortCut(shortCut)) return true;
  std::vector<const PopupMenu*> elsewhere;
  CollectControlPopups(*this, elsewhere);
  for (Control* c = Control::FromWindowOrAncestor(GetFocus()); c && c != this; c = c->Parent())
    if (PopupMenu* popup = c->GetPopupMenu()) {
      if (popup->IsShortCut(shortCut)) return true;
      std::erase(elsewhere, popup);
    }
  return OwnedPopupShortCut(*this, shortCut, elsewhere);
}

Button* Form::DefaultButton() const {
  // The first default button, in depth-first order, that can take focus.
  return FindControl<Button>(*this, [](Button& b) { return b.Default() && b.CanFocus(); });
}

Button* Form::CancelButton() const {
  return FindControl<Button>(*this, [](Button& b) { return b.Cancel() && b.CanFocus(); });
}

bool Form::DialogKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN) return false;
  ShiftState shift = CurrentShiftState();
  // Key combinations with Ctrl or Alt are left for shortcuts.
  if (shift.ctrl || shift.alt) return false;
  Control* focused = Control::FromWindowOrAncestor(GetFocus());
  if (focused && focused->ParentForm() != this) focused = nullptr;
  // A focused control that wants the key keeps it.
  if (focused && focused->WantsKey(msg.wParam)) return false;
  switch (msg.wParam) {
    case VK_TAB:
      SelectNext(!shift.shift);
      return true;
    case VK_RETURN: {
      // Enter clicks the focused button; failing that, the default button.
      Button* button = dynamic_cast<Button*>(focused);
      if (!button) button = DefaultButton();
      if (!button) return false;
      button->Click();
      return true;
    }
    case VK_ESCAPE: {
      Button* button = CancelButton();
      // When no cancel button is found, Escape falls back to closeButton_ if it can take focus.
      if (!button && closeButton_ && closeButton_->CanFocus()) button = closeButton_;
      if (!button) return false;
      button->Click();
      return true;
    }
  }
  return false;
}

LRESULT Form::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == Handle()) {
    switch (message) {
      case WM_CLOSE:
        // The window's close box clicks closeButton_ when it can take focus, so it acts like that
        // button.
        if (closeButton_ && closeButton_->CanFocus())
          closeButton_->Click();
        else
          Close();
        return 0;
      case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
          if (OnDeactivate) OnDeactivate();
        } else {
          if (OnActivate) OnActivate();
          // A nonzero HIWORD means the form is minimized; focus is set only when it is not, and
          // returning 0 skips the default focus handling.
          if (!HIWORD(wParam) && FocusActiveControl()) return 0;
        }
        break;
      case WM_SETFOCUS:
        if (FocusActiveControl()) return 0;
        break;
      case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        // minSize_ can only raise the system's minimum tracking size, never lower it.
        info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, minSize_.cx);
        info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, minSize_.cy);
        return 0;
      }
      case WM_SYSCOMMAND:
        // Minimising the main form minimises the application (which may hide it into the tray).
        if ((wParam & 0xFFF0) == SC_MINIMIZE && App().MainForm() == this) {
          App().Minimize();
          return 0;
        }
        break;
    }
  }
  return PaintedControl::WindowProc(hwnd, message, wParam, lParam);
}

}  // namespace ui
