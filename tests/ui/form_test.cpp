/*
 * Exercises ui::Form through real windows: modal runs ended by buttons, keys, close queries and
 * the title bar's close message, modeless closing and freeing, placement, window styles, key
 * preview, tab order and teardown. Most tests post clicks or keys before calling ShowModal, so
 * those messages are handled only inside its message loop; the test then checks the returned
 * ModalResult and the order of the recorded events. TNameForm is the shared dialog: OK is the
 * default button with result Ok, and Cancel is the cancel button with result Cancel. SetUp clears
 * any scripted dialogs, and TearDown pumps the messages still queued.
 */
#include "ui/form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/dialogs.h"
#include "ui/edit.h"
#include "ui/label.h"
#include "ui/listview.h"
#include "ui/memo.h"
#include "ui/panel.h"
#include "ui/treeview.h"
#include "support/scripted_dialogs.h"
#include "support/pump.h"

namespace {

using uitest::PostKey;
using uitest::Pump;
using uitest::PumpUntil;

// A small dialog as the programs write them: members named as the design names them.
class TNameForm : public ui::Form {
 public:
  // The member controls are built before this body runs, since members are initialised first, so
  // the body can already place and caption them.
  explicit TNameForm(ui::Component* owner = nullptr) : Form(owner, "NameForm") {
    SetCaption("Name");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetClientSize(300, 120);
    Label1.SetCaption("Name:");
    Label1.SetBounds(8, 8, 0, 0);
    Edit1.SetBounds(8, 28, 200, 21);
    Memo1.SetBounds(8, 52, 200, 40);
    OkButton.SetCaption("OK");
    OkButton.SetBounds(216, 8, 75, 25);
    OkButton.SetDefault(true);
    OkButton.SetModalResult(ui::ModalResult::Ok);
    CancelButton.SetCaption("Cancel");
    CancelButton.SetBounds(216, 40, 75, 25);
    CancelButton.SetCancel(true);
    CancelButton.SetModalResult(ui::ModalResult::Cancel);
  }

  ui::Label Label1{this, "Label1"};
  ui::Edit Edit1{this, "Edit1"};
  ui::Memo Memo1{this, "Memo1"};
  ui::Button OkButton{this, "OkButton"};
  ui::Button CancelButton{this, "CancelButton"};
};

// Modal runs go through the system dialogs unless a test scripts them.
class FormTest : public ::testing::Test {
 protected:
  // Every test starts with no scripted dialogs installed.
  void SetUp() override { ui::SetDialogs(nullptr); }
  // Handles the messages still queued before the next test starts.
  void TearDown() override { Pump(); }
};

}  // namespace

TEST_F(FormTest, ShowModalReturnsTheModalResultOfTheClickedButton) {
  TNameForm form;
  std::vector<std::string> events;
  form.OnShow = [&] { events.push_back("show"); };
  form.OnCloseQuery = [&](bool& canClose) { events.push_back("closequery"); };
  form.OnClose = [&](ui::CloseAction& action) { events.push_back("close"); };
  form.CancelButton.OnClick = [&] { events.push_back("cancel click"); };
  // Posted before ShowModal, the click waits for its loop; the expected order shows OnShow first,
  // then the click, the close query and the close.
  PostMessageW(form.CancelButton.Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(form.ShowModal(), ui::ModalResult::Cancel);
  EXPECT_EQ(events, (std::vector<std::string>{"show", "cancel click", "closequery", "close"}));
  // The modal run hides the form without destroying it, so the second ShowModal below reuses the
  // same window.
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(IsWindowVisible(form.Handle()));

  PostMessageW(form.OkButton.Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(form.ShowModal(), ui::ModalResult::Ok);
}

TEST_F(FormTest, EnterClicksTheDefaultButtonAndEscapeTheCancelButton) {
  TNameForm form;
  form.SetActiveControl(&form.Edit1);
  // Enter in the edit goes to the default OK button, which ends the run with Ok.
  PostKey(form.Edit1.Handle(), VK_RETURN);
  EXPECT_EQ(form.ShowModal(), ui::ModalResult::Ok);

  // The memo keeps Enter for a new line; Escape still cancels.
  form.SetActiveControl(&form.Memo1);
  // Posting Escape from OnChange ends the run only after Enter has changed the memo, which proves
  // the memo kept Enter.
  form.Memo1.OnChange = [&] { PostKey(form.Memo1.Handle(), VK_ESCAPE); };
  PostKey(form.Memo1.Handle(), VK_RETURN);
  EXPECT_EQ(form.ShowModal(), ui::ModalResult::Cancel);
  EXPECT_EQ(form.Memo1.Text(), "\r\n");
}

TEST_F(FormTest, CloseQueryCanKeepAModalFormOpen) {
  TNameForm form;
  int asked = 0;
  // The first query refuses (asked becomes 1) and the second allows, so OK's close is refused and
  // the title bar's close then ends the run with Cancel.
  form.OnCloseQuery = [&](bool& canClose) { canClose = ++asked > 1; };
  PostMessageW(form.OkButton.Handle(), BM_CLICK, 0, 0);
  PostMessageW(form.Handle(), WM_CLOSE, 0, 0);  // the title bar's close button
  EXPECT_EQ(form.ShowModal(), ui::ModalResult::Cancel);
  EXPECT_EQ(asked, 2);
}

TEST_F(FormTest, ARefusedEntryKeepsTheDialogOpenWithTheTextAndTheFocusInItsField) {
  TNameForm form;
  // With no modal result on OK, only its OnClick handler can end the run.
  form.OkButton.SetModalResult(ui::ModalResult::None);
  int refusals = 0;
  bool focusedAfterRefusal = false;
  // The first click finds "refused" and is turned down; the handler corrects the text and clicks
  // again, and the second click sets Ok.
  form.OkButton.OnClick = [&] {
    if (form.Edit1.Text() == "taken") {
      form.SetModalResult(ui::ModalResult::Ok);
      return;
    }
    ++refusals;
    // KeepOpen moves the focus into the named field, which the next line records.
    form.KeepOpen(form.Edit1);
    focusedAfterRefusal = form.Edit1.Focused();
    // The user corrects the text and confirms again.
    form.Edit1.SetText("taken");
    PostMessageW(form.OkButton.Handle(), BM_CLICK, 0, 0);
  };
  form.Edit1.SetText("refused");
  // The focus starts in the memo, so focus found in Edit1 afterwards can only come from KeepOpen.
  form.SetActiveControl(&form.Memo1);
  PostMessageW(form.OkButton.Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(form.ShowModal(), ui::ModalResult::Ok);
  EXPECT_EQ(refusals, 1);
  EXPECT_TRUE(focusedAfterRefusal);

  // Refused from the close query: the text stays, selected for the correction.
  form.OnCloseQuery = [&](bool& canClose) {
    canClose = form.Edit1.Text() != "again";
    if (canClose) return;
    form.KeepOpen(form.Edit1);
    DWORD start = 0, end = 0;
    SendMessageW(form.Edit1.Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_TRUE(form.Edit1.Focused());
    // KeepOpen selects the whole text: "again" has 5 characters, so the selection runs from 0 to
    // 5.
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(DWORD{0}, DWORD{5}));
    PostMessageW(form.CancelButton.Handle(), BM_CLICK, 0, 0);
    form.Edit1.SetText("kept");
  };
  form.Edit1.SetText("again");
  form.SetActiveControl(&form.Memo1);
  // The handler from the first half is removed so that OK now just carries its modal result Ok
  // into the close query.
  form.OkButton.OnClick = nullptr;
  form.OkButton.SetModalResult(ui::ModalResult::Ok);
  PostMessageW(form.OkButton.Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(form.ShowModal(), ui::ModalResult::Cancel);
  EXPECT_EQ(form.Edit1.Text(), "kept");
}

// With no cancel button, SetCloseButton routes both Escape and the title bar's close message
// through OK's click, so each run returns Ok and counts one click.
TEST_F(FormTest, EscapeAndTheCaptionsCloseButtonCloseADialogWithoutCancelThroughItsOneButton) {
  TNameForm form;
  form.CancelButton.SetCancel(false);
  form.CancelButton.Hide();
  int clicks = 0;
  form.OkButton.OnClick = [&] { ++clicks; };
  form.SetCloseButton(&form.OkButton);
  form.SetActiveControl(&form.Edit1);
  PostKey(form.Edit1.Handle(), VK_ESCAPE);
  EXPECT_EQ(form.ShowModal(), ui::ModalResult::Ok);
  PostMessageW(form.Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(form.ShowModal(), ui::ModalResult::Ok);
  EXPECT_EQ(clicks, 2);
  // Without one the close gives Cancel, as before.
  form.SetCloseButton(nullptr);
  PostMessageW(form.Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(form.ShowModal(), ui::ModalResult::Cancel);
  EXPECT_EQ(clicks, 2);
}

TEST_F(FormTest, ModelessCloseRunsTheCloseHandlersAndTheirAction) {
  TNameForm form;
  form.Show();
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  // CloseAction::None refuses the close, and the form stays on the screen.
  form.OnClose = [](ui::CloseAction& action) { action = ui::CloseAction::None; };
  SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  form.OnClose = nullptr;
  SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  // With no handler the close hides the form, but the window still exists.
  EXPECT_TRUE(IsWindow(form.Handle()));  // hidden, not destroyed

  // A form that frees itself on close is deleted once the message is handled.
  auto* owned = new TNameForm(&ui::App());
  bool destroyed = false;
  owned->OnDestroy = [&] { destroyed = true; };
  owned->OnClose = [](ui::CloseAction& action) { action = ui::CloseAction::Free; };
  HWND handle = owned->Handle();
  owned->Show();
  // Close returns before the form is freed; the deletion happens only while the queue is pumped.
  owned->Close();
  EXPECT_FALSE(destroyed);
  Pump();
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(IsWindow(handle));
  // The freed form is no longer found under its owner.
  EXPECT_EQ(ui::App().Find("NameForm"), nullptr);
}

TEST_F(FormTest, ScreenCentredFormWithClientSize) {
  TNameForm form;
  form.SetPosition(ui::FormPosition::ScreenCenter);
  form.SetClientSize(400, 200);
  EXPECT_EQ(form.ClientWidth(), 400);
  EXPECT_EQ(form.ClientHeight(), 200);
  form.Show();
  int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // Halving the widths rounds down, so the centre is allowed to be one pixel off.
  EXPECT_NEAR(form.Left() + form.Width() / 2, screenWidth / 2, 1);
  EXPECT_NEAR(form.Top() + form.Height() / 2, screenHeight / 2, 1);
  // Later showings keep where the user put it.
  form.Hide();
  // Bounds set while hidden must outlast the next Show instead of being centred again.
  form.SetBounds(10, 20, form.Width(), form.Height());
  form.Show();
  EXPECT_EQ(form.Left(), 10);
}

TEST_F(FormTest, StylesOfBorderAndStayOnTop) {
  TNameForm form;
  form.SetBorderStyle(ui::BorderStyle::None);
  EXPECT_FALSE(GetWindowLongW(form.Handle(), GWL_STYLE) & WS_CAPTION);
  form.SetBorderStyle(ui::BorderStyle::ToolWindow);
  EXPECT_TRUE(GetWindowLongW(form.Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  form.SetStayOnTop(true);
  EXPECT_TRUE(GetWindowLongW(form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  form.SetStayOnTop(false);
  EXPECT_FALSE(GetWindowLongW(form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);

  // Translucency: layered below 255 with that alpha, a plain window again at 255; kept across
  // a change of border.
  form.SetOpacity(128);
  BYTE alpha = 0;
  DWORD flags = 0;
  EXPECT_TRUE(GetWindowLongW(form.Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
  ASSERT_TRUE(GetLayeredWindowAttributes(form.Handle(), nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 128);
  EXPECT_TRUE(flags & LWA_ALPHA);
  form.SetBorderStyle(ui::BorderStyle::Single);
  EXPECT_TRUE(GetWindowLongW(form.Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
  // 300 is past the byte range: the opacity is clamped to 255, which drops the layered style.
  form.SetOpacity(300);
  EXPECT_EQ(form.Opacity(), 255);
  EXPECT_FALSE(GetWindowLongW(form.Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
}

// Above every window of the suite, the active one included, and the activation stays where it was;
// a plain window shown inactive comes above the active one too.
TEST_F(FormTest, AFormShownInactiveComesOnTopWithoutTheActivation) {
  TNameForm active, splash, plain;
  active.Show();
  Pump();
  ASSERT_EQ(GetActiveWindow(), active.Handle());
  splash.SetBorderStyle(ui::BorderStyle::None);
  splash.SetStayOnTop(true);
  // Both forms are shown without activation; walking the windows below each one in z-order must
  // reach the active form.
  for (ui::Form* form : {&splash, &plain}) {
    form->ShowInactive();
    Pump();
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    EXPECT_EQ(GetActiveWindow(), active.Handle());
    bool above = false;
    for (HWND w = GetWindow(form->Handle(), GW_HWNDNEXT); w && !above; w = GetWindow(w, GW_HWNDNEXT))
      above = w == active.Handle();
    EXPECT_TRUE(above) << form->Name();
  }
  // Only the splash asked to stay on top, and its window carries the topmost style.
  EXPECT_TRUE(GetWindowLongW(splash.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(FormTest, KeyPreviewSeesKeysBeforeTheControl) {
  TNameForm form;
  std::vector<std::string> keys;
  form.SetKeyPreview(true);
  form.OnKeyDown = [&](WORD& key, ui::ShiftState) {
    keys.push_back("form " + std::to_string(key));
    // Setting the key to 0 in the form's preview handler stops it, so the edit never hears F1
    // (112) but does hear F2 (113).
    if (key == VK_F1) key = 0;  // help: the control never sees it
  };
  form.Edit1.OnKeyDown = [&](WORD& key, ui::ShiftState) { keys.push_back("edit " + std::to_string(key)); };
  form.Show();
  form.Edit1.SetFocus();
  PostKey(form.Edit1.Handle(), VK_F1);
  PostKey(form.Edit1.Handle(), VK_F2);
  Pump();
  EXPECT_EQ(keys, (std::vector<std::string>{"form 112", "form 113", "edit 113"}));
}

TEST_F(FormTest, TabMovesThroughTheTabStopsWithEnterAndExitEvents) {
  TNameForm form;
  std::vector<std::string> events;
  for (ui::Control* c : std::vector<ui::Control*>{&form.Edit1, &form.Memo1, &form.OkButton}) {
    // Each lambda captures its own control pointer so that the event names the control that fired.
    c->OnEnter = [&events, c] { events.push_back("enter " + c->Name()); };
    c->OnExit = [&events, c] { events.push_back("exit " + c->Name()); };
  }
  form.Show();
  form.Edit1.SetFocus();
  PostKey(form.Edit1.Handle(), VK_TAB);
  Pump();
  EXPECT_TRUE(form.Memo1.Focused());
  PostKey(form.Memo1.Handle(), VK_TAB);  // the memo passes Tab on
  Pump();
  EXPECT_TRUE(form.OkButton.Focused());
  {
    // Shift is held inside this block only, so that this Tab moves backwards.
    uitest::HeldKeys shift{VK_SHIFT};
    PostKey(form.OkButton.Handle(), VK_TAB);
    Pump();
  }
  EXPECT_TRUE(form.Memo1.Focused());
  EXPECT_EQ(events, (std::vector<std::string>{"enter Edit1", "exit Edit1", "enter Memo1", "exit Memo1",
                                              "enter OkButton", "exit OkButton", "enter Memo1"}));
}

// Creation order gives the form's direct children tab orders 0 to 3 (Bottom, Search, Tree,
// Window), which is why Tree starts at 2.
TEST_F(FormTest, TabOrderFollowsTheOrderSetAndReachesIntoPanels) {
  ui::Form form(nullptr, "TabForm");
  ui::Panel bottom(&form, &form, "Bottom"), search(&form, &form, "Search");
  ui::Edit find(&form, &search, "Find");
  ui::Button apply(&form, &bottom, "Apply");
  ui::Edit tree(&form, "Tree");
  ui::Panel window(&form, &form, "Window");
  ui::Edit value(&form, &window, "Value");
  EXPECT_EQ(tree.TabOrder(), 2);
  // After these moves the order is Tree 0, Window 1, Bottom 2, Search 3, and the value 99 is
  // clamped to the last place.
  tree.SetTabOrder(0);
  window.SetTabOrder(1);
  search.SetTabOrder(99);  // past the end: the last place
  EXPECT_EQ(bottom.TabOrder(), 2);
  EXPECT_EQ(search.TabOrder(), 3);
  form.Show();
  tree.SetFocus();
  std::vector<std::string> round;
  for (int i = 0; i < 4; ++i) {
    PostKey(GetFocus(), VK_TAB);
    Pump();
    round.push_back(ui::Control::FromHandle(GetFocus())->Name());
  }
  // Tab goes into each panel's child in turn: Window's Value, Bottom's Apply, Search's Find, then
  // round to Tree.
  EXPECT_EQ(round, (std::vector<std::string>{"Value", "Apply", "Find", "Tree"}));
}

TEST_F(FormTest, ControlsPutFirstInTheTabOrderTakeThePlacesSetOneByOneWould) {
  ui::Form form(nullptr, "TabForm");
  ui::Panel a(&form, &form, "A"), b(&form, &form, "B"), c(&form, &form, "C"), d(&form, &form, "D");
  // The listed controls take places 0, 1 and 2 in the order given, and B is pushed behind them to
  // 3.
  ui::PutFirstInTabOrder({&c, &a, &d});
  EXPECT_EQ((std::vector<int>{c.TabOrder(), a.TabOrder(), d.TabOrder(), b.TabOrder()}), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(FormTest, AStateSetWhileTheFormIsBeingShownComesOnTheScreenWithIt) {
  ui::Form form(nullptr, "Placed");
  bool onScreenDuringShow = true;
  ui::WindowState stateDuringShow = ui::WindowState::Normal;
  // The last state set wins, so Maximized is the state the window is shown with.
  form.OnShow = [&] {
    form.SetWindowState(ui::WindowState::Normal);
    form.SetWindowState(ui::WindowState::Maximized);
    onScreenDuringShow = IsWindowVisible(form.Handle());
    stateDuringShow = form.GetWindowState();
  };
  form.Show();
  Pump();
  // During OnShow the window is not yet visible, yet the state already reads Maximized.
  EXPECT_FALSE(onScreenDuringShow);
  EXPECT_EQ(stateDuringShow, ui::WindowState::Maximized);
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  EXPECT_TRUE(IsZoomed(form.Handle()));
  EXPECT_EQ(form.GetWindowState(), ui::WindowState::Maximized);
  form.SetWindowState(ui::WindowState::Normal);
  EXPECT_FALSE(IsZoomed(form.Handle()));
}

TEST_F(FormTest, AFormThatAsksTheUserWhileBeingShownComesOnTheScreenFirst) {
  ui::Form form(nullptr, "Asking");
  TNameForm question(&form);
  bool onScreenWhileAsked = false;
  question.OnShow = [&] { onScreenWhileAsked = IsWindowVisible(form.Handle()); };
  // The Cancel click is queued before the nested modal run starts, so the question closes as soon
  // as its loop runs.
  PostMessageW(question.CancelButton.Handle(), BM_CLICK, 0, 0);
  form.OnShow = [&] { question.ShowModal(); };
  form.Show();
  Pump();
  EXPECT_TRUE(onScreenWhileAsked);
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  // After the nested run the asking form is enabled again.
  EXPECT_TRUE(IsWindowEnabled(form.Handle()));
}

// A form takes its child windows along when it goes: none of their events runs on the way out, and no
// control is left under their handles.
TEST_F(FormTest, DestroyingAFormTakesItsChildWindowsAlongWithoutTheirEvents) {
  auto* form = new ui::Form(nullptr, "Going");
  auto* panel = new ui::Panel(form, form, "Panel1");
  panel->SetAlign(ui::Align::Client);
  auto* list = new ui::ListView(form, panel, "List");
  list->SetCheckBoxes(true);
  list->AddColumn("Name", 100);
  for (const char* row : {"a", "b", "c"}) list->SetChecked(list->AddItem(row), true);
  list->SetItemIndex(1);
  auto* tree = new ui::TreeView(form, panel, "Tree");
  ui::TreeItem top = tree->Add(nullptr, "top");
  tree->SetSelected(tree->Add(top, "child"));
  auto* edit = new ui::Edit(form, panel, "Edit");
  edit->SetText("text");
  form->Show();
  Pump();
  std::vector<std::string> events;
  // The handlers go on only after the setup, so the selections, checks and text set above record
  // nothing.
  list->OnItemChecked = [&](int) { events.push_back("checked"); };
  list->OnSelectItem = [&](int, bool) { events.push_back("selected"); };
  tree->OnChanging = [&](ui::TreeItem, bool&) { events.push_back("changing"); };
  tree->OnSelect = [&](ui::TreeItem) { events.push_back("select"); };
  edit->OnChange = [&] { events.push_back("change"); };
  edit->OnExit = [&] { events.push_back("exit"); };
  edit->SetFocus();
  // Drops whatever the focus change above recorded, so that only events raised by the deletion are
  // counted.
  events.clear();
  std::vector<HWND> windows = {form->Handle(), panel->Handle(), list->Handle(), tree->Handle(), edit->Handle()};
  // Deleting the form destroys every child window with it, and each handle then maps to no
  // control.
  delete form;
  EXPECT_EQ(events, std::vector<std::string>{});
  for (HWND h : windows) {
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(ui::Control::FromHandle(h), nullptr);
  }
}
