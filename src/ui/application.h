// The application object: the hidden application window whose text is the title, the message
// loop with menu shortcuts and dialog keys, hints, help, the hourglass cursor and the default
// error display.
#pragma once

#include <windows.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ui/component.h"
#include "ui/window.h"

namespace ui {

class Control;
class Form;
class IdleTask;
class TrayIcon;

// What the pop-up hint is about to show; the show-hint handler may change it.
struct HintInfo {
  Control* control = nullptr;
  Component* part = nullptr;  // the part of the control under the mouse with a hint of its own (a tool button)
  std::string text;           // starts as the part's or the control's hint (or the nearest parent's)
  int maxWidth = 0;           // pixels; 0 means the screen's width
  int hidePause = 0;          // ms the hint stays; negative: until the mouse leaves
  POINT cursor{};             // screen position of the mouse
  bool canShow = true;
};

class Application : public Component, private WindowHandler {
 public:
  Application();
  ~Application() override;

  // The hidden, unowned top-level window. Its text is the title; when another process restores
  // it (a second copy starting), it stays hidden and the main form is restored and activated.
  HWND Handle() const { return window_; }
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);

  Form* MainForm() const { return mainForm_; }
  void SetMainForm(Form* form);
  // Makes a form owned by the application (T's constructor takes the owner first) and runs its
  // create event; the first form made so becomes the main form.
  template <class T, class... Args>
  T& CreateForm(Args&&... args) {
    T* form = new T(this, std::forward<Args>(args)...);
    FormCreated(*form);
    return *form;
  }

  // Shows the main form (unless told not to) and runs the message loop until Terminate (closing
  // the main form).
  void Run();
  void SetShowMainForm(bool show) { showMainForm_ = show; }
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Ends the process once its message loop is over and its settings are written. A start from now on
  // no longer finds this copy by its title; the notification-area icon leaves the shell (which is
  // waited for a moment at most); the windows go with the process rather than one by one, since
  // taking a shown window down waits for the window manager (2 s each under Wine without one).
  [[noreturn]] void EndProcess(UINT exitCode);
  // Handles every waiting message and returns.
  void ProcessMessages();
  // Handles one message; when none is there, runs the idle tasks, or else waits for one.
  void HandleMessage();
  // Runs the idle tasks scheduled now, in the order they were scheduled (those they schedule wait for
  // the next call); false when none was scheduled.
  bool RunIdleTasks();

  // The default error display: OnException when set, else a message box with the error's text.
  void HandleException(std::exception_ptr error);
  std::function<void(const std::string& message)> OnException;

  // Minimize hides the main form into the notification-area icon when that minimises to the tray;
  // Restore brings it back from there.
  void Minimize();
  void Restore();
  std::function<void()> OnMinimize, OnRestore;

  // The hint of the control under the mouse or of the selected menu item; OnHint when it changes.
  std::string Hint() const override { return hint_; }
  void SetHint(const std::string& hint) override;
  std::function<void()> OnHint;
  std::function<void(HintInfo& info)> OnShowHint;
  int HintPause() const { return hintPause_; }
  void SetHintPause(int ms) { hintPause_ = ms; }
  // ms a pop-up hint stays; a negative pause keeps it until the mouse leaves its control.
  int HintHidePause() const { return hintHidePause_; }
  void SetHintHidePause(int ms) { hintHidePause_ = ms; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool show);
  void CancelHint();
  // The tooltip control that shows the pop-up hint.
  HWND HintWindow();

  // The HTML Help file of the help commands.
  const std::string& HelpFile() const { return helpFile_; }
  void SetHelpFile(const std::string& file) { helpFile_ = file; }
  // HELP_QUIT closes every help window; HELP_CONTENTS/HELP_FINDER open the help file, HELP_CONTEXT
  // a topic by number. False when the help viewer did not open.
  bool HelpCommand(UINT command, ULONG_PTR data);
  // Opens a topic ("about.htm", "mainwindow.htm#z2") of the help file.
  bool HelpTopic(const std::string& topic);

  bool BusyCursor() const { return busy_ > 0; }

  // Timers run on the application window; the action runs on every tick.
  UINT_PTR StartTimer(UINT interval, std::function<void()> action);
  void StopTimer(UINT_PTR id);

  // Deletes a component once the current message is handled.
  void Release(Component* component);
  void CancelRelease(Component* component) { released_.erase(component); }

  // Bookkeeping of the layer.
  void ControlDestroyed(Control* control);
  // The notification-area icon, which takes the minimised main form when asked to.
  void SetTrayIcon(TrayIcon* icon) { trayIcon_ = icon; }
  void ForgetTrayIcon(TrayIcon* icon) {
    if (trayIcon_ == icon) trayIcon_ = nullptr;
  }
  void MenuSelected(HMENU menu, UINT item, UINT flags);

 private:
  friend class HourglassCursor;
  friend class IdleTask;
  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void FormCreated(Form& form);
  bool ProcessMessage(MSG& msg);
  bool PreTranslate(MSG& msg);
  void MouseMoved(HWND hwnd, POINT point);
  void MouseLeft(HWND hwnd);
  void ActivateHint();
  void HideHint();
  void Busy(int delta);

  HWND window_ = nullptr;
  HWND tooltip_ = nullptr;
  std::string title_;
  Form* mainForm_ = nullptr;
  bool terminated_ = false;
  bool showMainForm_ = true;
  std::string hint_;
  int hintPause_ = 500;
  int hintHidePause_ = 2500;
  bool showHint_ = true;
  Control* mouseControl_ = nullptr;
  Control* hintControl_ = nullptr;
  Component* hintPart_ = nullptr;
  bool hintShown_ = false;
  std::string helpFile_;
  int busy_ = 0;
  std::map<UINT_PTR, std::function<void()>> timers_;
  UINT_PTR nextTimer_ = 100;
  std::set<Component*> released_;
  TrayIcon* trayIcon_ = nullptr;
  std::vector<IdleTask*> idleTasks_;  // in the order scheduled
  uint64_t idleScheduled_ = 0;
};

// Work for the moment the message loop (or a modal form's) next finds no message waiting: the windows
// are painted, no input is pending, and the process counts as waiting for input (a program's start is
// over). Scheduled, it runs once on the window thread; a task destroyed first is dropped.
class IdleTask {
 public:
  explicit IdleTask(std::function<void()> work) : work_(std::move(work)) {}
  ~IdleTask() { Cancel(); }
  IdleTask(const IdleTask&) = delete;
  IdleTask& operator=(const IdleTask&) = delete;

  // Scheduled again before it ran, it still runs once.
  void Schedule();
  void Cancel();
  bool Scheduled() const { return scheduled_; }

 private:
  friend class Application;
  std::function<void()> work_;
  bool scheduled_ = false;
  uint64_t order_ = 0;
};

// The application object of the process, made on first use.
Application& App();

// Shows the hourglass while it lives; nests.
class HourglassCursor {
 public:
  HourglassCursor() { App().Busy(1); }
  ~HourglassCursor() { App().Busy(-1); }
  HourglassCursor(const HourglassCursor&) = delete;
  HourglassCursor& operator=(const HourglassCursor&) = delete;
};

// Opens a topic of an HTML Help file ("file.chm", "page.htm#anchor"; no topic: the file's default).
bool ShowHtmlHelp(HWND owner, const std::string& file, const std::string& topic);
// What the help viewer is given for a topic: "file.chm::/page.htm" (one slash, however the topic
// begins); the file alone without a topic.
std::string HtmlHelpPath(const std::string& file, const std::string& topic);

// The text of an error as the error display shows it.
std::string ErrorMessage(std::exception_ptr error);

}  // namespace ui
