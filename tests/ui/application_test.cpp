/*
 * Drives the application object against a real form through Win32 messages and checks the hidden
 * application window, restoring the main form, form creation, help paths, the message loop with
 * idle tasks, exception routing, hints and the hourglass cursor. Each test starts with a fresh
 * TMainForm that the fixture shows. The test then sends or posts messages and pumps the queue
 * until the expected handler has run. Everything shares the single ui::App() object. TearDown
 * therefore clears the handlers the tests install, detaches the main form and cancels any hint, so
 * nothing reaches into a finished test.
 */
#include "ui/application.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "sys/text.h"
#include "ui/button.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/menu.h"
#include "ui/panel.h"
#include "support/scripted_dialogs.h"
#include "ui/thread_queue.h"
#include "ui/timer.h"
#include "ui/toolbar.h"
#include "support/pump.h"

namespace {

using uitest::PostKey;
using uitest::Pump;
using uitest::PumpUntil;

// ApplyButton starts at x 220, right of Panel2's 200-pixel width, so the mouse can move from the
// button to the label without crossing the panel. Form hints are on, so pop-up hints may appear;
// some tests switch them off.
class TMainForm : public ui::Form {
 public:
  TMainForm() : Form(nullptr, "Tmainform") {
    SetCaption("Main window");
    SetBounds(100, 100, 400, 300);
    SetShowHint(true);
    Panel2.SetBounds(10, 10, 200, 100);
    Panel2.SetHint("Tweak#The description");
    Label1.SetBounds(10, 10, 80, 20);
    ApplyButton.SetBounds(220, 10, 100, 25);
    ApplyButton.SetHint("Apply changes");
  }
  // Members are initialised before the constructor body runs, so the SetBounds calls above find
  // them ready. Panel2 must be declared before Label1, because Label1 takes &Panel2 as its parent.
  ui::Panel Panel2{this, "Panel2"};
  ui::Label Label1{&Panel2, "Label1"};  // no hint of its own: the panel's
  ui::Button ApplyButton{this, "ApplyButton"};
};

class ApplicationTest : public ::testing::Test {
 protected:
  // Runs before each test with the form already constructed as a fixture member.
  void SetUp() override {
    ui::App().SetTitle("Tweak Manager");
    SetCursorPos(0, 0);  // away from where the form appears
    // Starts each test with an empty current hint, so OnHint handlers only hear of changes made in
    // this test.
    ui::App().SetHint({});
    form.Show();
    // Handles the creation and showing messages before the test posts its own, so the test's
    // messages queue behind them.
    Pump();
  }
  void TearDown() override {
    // The handlers are cleared first because their lambdas capture the finished test's locals by
    // reference; CancelHint and the final Pump could otherwise call into them.
    ui::App().OnException = nullptr;
    ui::App().OnHint = nullptr;
    ui::App().OnShowHint = nullptr;
    ui::App().OnRestore = nullptr;
    ui::App().SetMainForm(nullptr);
    ui::App().CancelHint();
    Pump();
  }
  // The user moves the mouse onto a control.
  void MoveMouseOnto(ui::Control& control) {
    RECT r{};
    GetWindowRect(control.Handle(), &r);
    // The real cursor is moved as well as the message posted, so later cursor queries agree with
    // the message. WM_MOUSEMOVE takes client coordinates, so half the window size is used; a
    // 100x25 button gets (50, 12).
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    PostMessageW(control.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM((r.right - r.left) / 2, (r.bottom - r.top) / 2));
    Pump();
  }
  TMainForm form;
};

}  // namespace

TEST_F(ApplicationTest, TheApplicationWindowCarriesTheTitleForTheSingleInstanceCheck) {
  HWND app = ui::App().Handle();
  EXPECT_EQ(GetWindow(app, GW_OWNER), nullptr);
  EXPECT_EQ(GetAncestor(app, GA_PARENT), GetDesktopWindow());
  EXPECT_FALSE(IsWindowVisible(app));
  // A second copy walks the top-level windows and compares the texts of the unowned ones.
  std::vector<HWND> matches;
  // Starting at GW_HWNDFIRST from a top-level window walks every top-level window in z-order. The
  // 257-character buffer holds 256 characters plus the terminator.
  for (HWND w = GetWindow(app, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT)) {
    wchar_t text[257] = {};
    GetWindowTextW(w, text, 257);
    if (!GetWindow(w, GW_OWNER) && sys::Narrow(text) == "Tweak Manager") matches.push_back(w);
  }
  // The application window must be the only unowned top-level window with the title; the form's
  // caption differs, so it never matches.
  EXPECT_EQ(matches, std::vector<HWND>{app});
}

TEST_F(ApplicationTest, RestoringTheApplicationWindowRestoresTheMainForm) {
  ui::App().SetMainForm(&form);
  EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER), nullptr);  // the main form has the task-bar button
  bool restored = false;
  ui::App().OnRestore = [&] { restored = true; };
  // Minimising goes through the form's own state, which is the path the restore later has to undo.
  form.SetWindowState(ui::WindowState::Minimized);
  EXPECT_TRUE(IsIconic(form.Handle()));
  // The window manager's own notice of the minimising can come late (a loaded machine) and would
  // minimise the form again after the restore.
  uitest::PumpFor(300);

  // What a second copy does to the first: restore the window and bring it to the front.
  ShowWindow(ui::App().Handle(), SW_RESTORE);
  SetForegroundWindow(ui::App().Handle());
  // The restore arrives at the application window, which passes it on to the main form and raises
  // OnRestore. The checks after it show that only the form comes back; the application window
  // stays hidden.
  EXPECT_TRUE(PumpUntil([&] { return restored; }));
  EXPECT_FALSE(IsWindowVisible(ui::App().Handle()));
  EXPECT_FALSE(IsIconic(form.Handle()));
  EXPECT_EQ(form.GetWindowState(), ui::WindowState::Normal);
}

namespace {

// A form whose handlers are wired in its constructor, as the programs do.
class TSplash : public ui::Form {
 public:
  // The handlers capture the log by reference, so the log must outlive the form. The test frees
  // both forms before its log goes out of scope.
  TSplash(ui::Component* owner, std::vector<std::string>& log) : Form(owner, "Splash") {
    OnCreate = [&log] { log.push_back("create"); };
    OnDestroy = [&log] { log.push_back("destroy"); };
  }
};

}  // namespace

TEST_F(ApplicationTest, CreateFormRunsTheCreateEventAndMakesTheFirstFormTheMainForm) {
  std::vector<std::string> log;
  // CreateForm forwards the log to the TSplash constructor. The first form created becomes the
  // main form.
  TSplash& first = ui::App().CreateForm<TSplash>(log);
  TSplash& second = ui::App().CreateForm<TSplash>(log);
  EXPECT_EQ(ui::App().MainForm(), &first);
  EXPECT_EQ(GetWindow(second.Handle(), GW_OWNER), first.Handle());  // other forms stay above the main form
  // Both forms are named "Splash". Lookup ignores case and returns the first one.
  EXPECT_EQ(ui::App().Find<TSplash>("splash"), &first);
  second.Free();
  first.Free();
  // Freeing the main form also clears the application's MainForm.
  EXPECT_EQ(ui::App().MainForm(), nullptr);
  // Create events follow creation order; destroy events follow the order of the Free calls, second
  // then first.
  EXPECT_EQ(log, (std::vector<std::string>{"create", "create", "destroy", "destroy"}));
}

TEST_F(ApplicationTest, HelpOnAMissingFileOpensNothing) {
  ui::App().SetHelpFile("C:\\nowhere\\zarnikutilities_guide_english.chm");
  EXPECT_FALSE(ui::App().HelpTopic("about.htm"));
  // HELP_QUIT succeeds even though the file is missing, because quitting needs no file.
  EXPECT_TRUE(ui::App().HelpCommand(HELP_QUIT, 0));
  ui::App().SetHelpFile({});
  // With no help file set, a help command has nothing to open and fails.
  EXPECT_FALSE(ui::App().HelpCommand(HELP_CONTENTS, 0));
  // A topic is joined after "::" with one slash, however it begins.
  const struct {
    const char* topic;
    const char* path;
  } cases[] = {{"search.htm", "help_english.chm::/search.htm"},
               {"/search.htm", "help_english.chm::/search.htm"},
               {"settings.htm#z10", "help_english.chm::/settings.htm#z10"},
               {"", "help_english.chm"}};
  for (const auto& c : cases) EXPECT_EQ(ui::HtmlHelpPath("help_english.chm", c.topic), c.path) << c.topic;
}

TEST_F(ApplicationTest, RunEndsWhenTheMainFormCloses) {
  ui::App().SetMainForm(&form);
  bool queried = false;
  // The close request is asked of the form before it closes. Run must end only because of this
  // close.
  form.OnCloseQuery = [&](bool&) { queried = true; };
  PostMessageW(form.Handle(), WM_CLOSE, 0, 0);
  ui::App().Run();
  EXPECT_TRUE(queried);
  EXPECT_FALSE(ui::App().Terminated());  // a later run starts afresh
}

TEST_F(ApplicationTest, IdleTasksRunOnceTheLoopFindsNoMessageWaiting) {
  std::vector<std::string> ran;
  ui::UiThreadQueue queue;
  ui::IdleTask later([&] { ran.push_back("later"); });
  ui::IdleTask idle([&] {
    ran.push_back("idle");
    later.Schedule();  // waits for the next time the loop is idle
  });
  // A task is destroyed while still scheduled, so its work must never run.
  auto dropped = std::make_unique<ui::IdleTask>([&] { ran.push_back("dropped"); });
  idle.Schedule();
  dropped->Schedule();
  // Scheduling a task that is already scheduled runs it only once.
  idle.Schedule();
  dropped.reset();
  // The posted message is handled before any idle task, because idle tasks wait until no message
  // is queued.
  ASSERT_TRUE(queue.Post([&] { ran.push_back("message"); }));
  // While a task is scheduled the loop does not wait.
  for (int i = 0; i < 100 && idle.Scheduled(); ++i) ui::App().HandleMessage();
  EXPECT_EQ(ran, (std::vector<std::string>{"message", "idle"}));
  // The task scheduled from inside the idle task was not run in the same idle pass.
  EXPECT_TRUE(later.Scheduled());
  // RunIdleTasks reports whether it ran anything: true for the pending task, false once none
  // remain.
  EXPECT_TRUE(ui::App().RunIdleTasks());
  EXPECT_FALSE(ui::App().RunIdleTasks());
  EXPECT_EQ(ran, (std::vector<std::string>{"message", "idle", "later"}));
}

TEST_F(ApplicationTest, ExceptionsInHandlersReachTheErrorDisplay) {
  std::vector<std::string> errors;
  ui::App().OnException = [&](const std::string& message) { errors.push_back(message); };
  // Three failures come from three routes: a button click, a menu shortcut and a timer.
  form.ApplyButton.OnClick = [] { throw std::runtime_error("click failed"); };
  ui::Timer timer(&form, "Timer1");
  timer.SetInterval(10);
  timer.OnTimer = [&] {
    // The timer is disabled before throwing, so the error is reported once rather than every 10
    // ms.
    timer.SetEnabled(false);
    throw std::runtime_error("tick failed");
  };
  ui::PopupMenu menu(&form, "PopupMenu1");
  ui::MenuItem item(menu, "Item1", "Item");
  item.SetShortCut("F9");
  // A thrown value that is not a std::exception is reported as "Unknown error".
  item.OnClick = [] { throw 42; };

  SendMessageW(form.ApplyButton.Handle(), BM_CLICK, 0, 0);  // inside the window procedure
  PostKey(form.ApplyButton.Handle(), VK_F9);                // inside the message loop
  EXPECT_TRUE(PumpUntil([&] { return errors.size() == 3; }));
  // The click is sent synchronously, so it comes first. The F9 key is handled next, and the 10 ms
  // timer tick last.
  EXPECT_EQ(errors, (std::vector<std::string>{"click failed", "Unknown error", "tick failed"}));

  // Without a handler the message box shows the text with a full stop, titled by the application.
  ui::App().OnException = nullptr;
  ui::ScriptedDialogs dialogs;
  // The expected text is the application title, a line break, then the message with a full stop.
  // IDOK is the answer given to the box.
  dialogs.ExpectMessage("Tweak Manager\nclick failed.", IDOK);
  ui::DialogsScope scope(dialogs);
  SendMessageW(form.ApplyButton.Handle(), BM_CLICK, 0, 0);
  EXPECT_TRUE(dialogs.Satisfied()) << ::testing::PrintToString(dialogs.Failures());
}

TEST_F(ApplicationTest, HintsFollowTheMouse) {
  std::vector<std::string> hints;
  ui::App().OnHint = [&] { hints.push_back(ui::App().Hint()); };
  std::vector<std::string> entered;
  form.ApplyButton.OnMouseEnter = [&] { entered.push_back("enter ApplyButton"); };
  form.ApplyButton.OnMouseLeave = [&] { entered.push_back("leave ApplyButton"); };
  MoveMouseOnto(form.ApplyButton);
  MoveMouseOnto(form.Label1);
  // Each change of hint raises OnHint. Label1 has no hint of its own, so hovering it reports
  // Panel2's text unchanged, '#' included.
  EXPECT_EQ(hints, (std::vector<std::string>{"Apply changes", "Tweak#The description"}));
  // Moving onto the label leaves the button, so the button gets exactly one enter and one leave.
  EXPECT_EQ(entered, (std::vector<std::string>{"enter ApplyButton", "leave ApplyButton"}));
}

TEST_F(ApplicationTest, ThePopUpHintShowsWhatTheShowHintHandlerMakesOfIt) {
  // A 1 ms pause makes the pop-up appear almost at once.
  ui::App().SetHintPause(1);
  ui::HintInfo seen;
  bool asked = false;
  ui::App().OnShowHint = [&](ui::HintInfo& info) {
    // The info is copied before it is changed, so the test can check what the handler was given.
    seen = info;
    asked = true;
    info.text = "Tweak\r\n\r\nThe description";
    // The handler rewrites the text and width; the pop-up must show the rewritten text.
    info.maxWidth = 400;
  };
  MoveMouseOnto(form.Label1);
  ASSERT_TRUE(PumpUntil([&] { return asked; }));
  EXPECT_EQ(seen.control, &form.Label1);
  EXPECT_EQ(seen.text, "Tweak#The description");
  EXPECT_TRUE(IsWindowVisible(ui::App().HintWindow()));
  wchar_t text[128] = {};
  TTTOOLINFOW tool{};
  // The pop-up's tool is registered on the application window with id 1, so the text is read back
  // through that pair. TTTOOLINFOW_V2_SIZE is the structure size the query is given.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = ui::App().Handle();
  tool.uId = 1;
  tool.lpszText = text;
  SendMessageW(ui::App().HintWindow(), TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&tool));
  EXPECT_EQ(sys::Narrow(text), "Tweak\r\n\r\nThe description");

  // A click hides it.
  PostMessageW(form.Label1.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
  Pump();
  EXPECT_FALSE(IsWindowVisible(ui::App().HintWindow()));
}

TEST_F(ApplicationTest, AHintHidesAfterItsPauseOrWithANegativeOneStaysUntilTheMouseLeaves) {
  ui::App().SetHintPause(1);
  bool asked = false;
  ui::App().OnShowHint = [&](ui::HintInfo&) { asked = true; };
  // With 50 ms the hint is gone well before the 400 ms pump ends. With -1 it is still visible.
  for (int hidePause : {50, -1}) {
    ui::App().SetHintHidePause(hidePause);
    asked = false;
    MoveMouseOnto(form.ApplyButton);
    ASSERT_TRUE(PumpUntil([&] { return asked; }));
    uitest::PumpFor(400);
    EXPECT_EQ(IsWindowVisible(ui::App().HintWindow()) != FALSE, hidePause < 0) << hidePause;
    // Cancelling and moving onto the label resets the state, so the next round enters the button
    // afresh.
    ui::App().CancelHint();
    MoveMouseOnto(form.Label1);
  }
  // Puts back a 2500 ms hide pause, because TearDown does not reset it.
  ui::App().SetHintHidePause(2500);
}

TEST_F(ApplicationTest, FormsWithoutShowHintShowNoPopUpHint) {
  form.SetShowHint(false);
  ui::App().SetHintPause(1);
  bool asked = false;
  ui::App().OnShowHint = [&](ui::HintInfo&) { asked = true; };
  bool timerRan = false;
  ui::Timer later(&form, "Later");
  later.SetInterval(50);
  // The 50 ms timer bounds the wait and gives the 1 ms hint pause ample time to run out.
  later.OnTimer = [&] { timerRan = true; };
  MoveMouseOnto(form.ApplyButton);
  PumpUntil([&] { return timerRan; });
  // The form's ShowHint is off, so OnShowHint is never asked even though the pause has passed.
  EXPECT_FALSE(asked);
  EXPECT_EQ(ui::App().Hint(), "Apply changes");  // the hint handler still hears of it
}

TEST_F(ApplicationTest, HourglassCursorNests) {
  HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
  {
    ui::HourglassCursor outer;
    {
      // The busy cursor nests. Ending the inner one leaves the outer one still in effect.
      ui::HourglassCursor inner;
      EXPECT_EQ(GetCursor(), wait);
    }
    EXPECT_TRUE(ui::App().BusyCursor());
    // A WM_SETCURSOR over the client area is sent, and the form must keep the wait cursor while
    // busy rather than set its own.
    SendMessageW(form.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(form.Handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), wait);
  }
  EXPECT_FALSE(ui::App().BusyCursor());
  // Only when the last hourglass ends does the form's normal cursor come back.
  EXPECT_NE(GetCursor(), wait);
}

TEST_F(ApplicationTest, ToolButtonsShowTheirHintsAfterTheHintPauseEvenOnAFormWithoutHints) {
  form.SetShowHint(false);
  // The form is given both as owner and as parent.
  ui::ToolBar bar(&form, &form, "ToolBar1");
  bar.SetBounds(0, 150, 300, 30);
  // The separator sits between the two buttons so they are not adjacent.
  ui::ToolButton undo(&form, &bar, "ToolButton14"), gap(&form, &bar, "ToolButton4", ui::ToolButtonStyle::Separator),
      search(&form, &bar, "ToolButton17");
  undo.SetHint("Cancel last change");
  search.SetHint("Search...");
  // 150 ms is the pause each pop-up must wait before showing.
  ui::App().SetHintPause(150);
  std::vector<std::pair<ui::Component*, std::string>> shown;
  std::vector<DWORD> waited;
  DWORD entered = 0;
  ui::App().OnShowHint = [&](ui::HintInfo& info) {
    // info.part names the tool button under the mouse, while the hint text is that button's.
    shown.emplace_back(info.part, info.text);
    waited.push_back(GetTickCount() - entered);
  };
  auto moveOnto = [&](ui::ToolButton& button) {
    RECT r{};
    // The button's rectangle is looked up by its command id in the bar's client coordinates, then
    // turned into screen coordinates for the cursor.
    SendMessageW(bar.Handle(), TB_GETRECT, button.Command(), reinterpret_cast<LPARAM>(&r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    POINT screen = p;
    ClientToScreen(bar.Handle(), &screen);
    SetCursorPos(screen.x, screen.y);
    // The time is taken just before the move, so each entry in waited is the delay between moving
    // and showing.
    entered = GetTickCount();
    PostMessageW(bar.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
  };
  moveOnto(undo);
  ASSERT_TRUE(PumpUntil([&] { return shown.size() == 1; }));
  EXPECT_EQ(ui::App().Hint(), "Cancel last change");  // the hint handler hears of the button too
  EXPECT_TRUE(IsWindowVisible(ui::App().HintWindow()));
  moveOnto(search);
  ASSERT_TRUE(PumpUntil([&] { return shown.size() == 2; }));
  EXPECT_EQ(shown, (std::vector<std::pair<ui::Component*, std::string>>{{&undo, "Cancel last change"},
                                                                        {&search, "Search..."}}));
  // 140 rather than 150 leaves room for the coarse resolution of GetTickCount.
  for (DWORD ms : waited) EXPECT_GE(ms, 140u);
  // With hints off on the bar itself, the buttons show no pop-up.
  bar.SetShowHint(false);
  ui::App().CancelHint();
  moveOnto(undo);
  Pump();
  // Sleeping longer than the 150 ms pause, then pumping, gives any hint timer the chance to fire;
  // none may.
  Sleep(200);
  Pump();
  EXPECT_EQ(shown.size(), 2u);
}
