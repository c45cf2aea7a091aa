/*
 * Drives the UI controls through a visible form and checks what they report back. Each
 * ControlsTest builds a fresh TOptionsForm, then shows it and pumps messages in SetUp, so the
 * controls have windows before the test body runs. TOptionsForm writes each OnChange and OnClick
 * of its four controls into events as "change Name" or "click Name", and the tests compare that
 * list with what they expect. User input is either posted as keys and text and then pumped, or
 * sent directly, as BM_CLICK is, which runs at once. Styles, pixels, fonts and the clipboard are
 * then read back through the Win32 API.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "sys/text.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/edit.h"
#include "ui/expanel.h"
#include "ui/form.h"
#include "ui/imagelist.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/panel.h"
#include "ui/radiogroup.h"
#include "ui/splitter.h"
#include "ui/timer.h"
#include "support/pump.h"

namespace {

using uitest::PostKey;
using uitest::PostText;
using uitest::Pump;
using uitest::PumpUntil;

// A form with four recording controls: the radio group has seven items in two columns, and index 5
// is "Windows XP".
class TOptionsForm : public ui::Form {
 public:
  TOptionsForm() : Form(nullptr, "OptionsForm") {
    SetClientSize(400, 300);
    Edit1.SetBounds(8, 8, 150, 21);
    Memo1.SetBounds(8, 40, 150, 60);
    CheckBox1.SetBounds(8, 110, 150, 17);
    CheckBox1.SetCaption("Show tips next time");
    RadioGroup1.SetBounds(170, 8, 220, 120);
    RadioGroup1.SetCaption("Support systems");
    RadioGroup1.SetColumns(2);
    RadioGroup1.SetItems(
        {"Windows 95", "Windows 98", "Windows ME", "Windows NT", "Windows 2000", "Windows XP", "Windows 2003 Server"});
    // The loop variable c is captured by value, so each lambda names its own control. events
    // belongs to the form, so the handlers are only valid while the form lives.
    for (ui::Control* c : std::vector<ui::Control*>{&Edit1, &Memo1, &CheckBox1, &RadioGroup1}) {
      c->OnChange = [this, c] { events.push_back("change " + c->Name()); };
      c->OnClick = [this, c] { events.push_back("click " + c->Name()); };
    }
  }

  // Returns the first child of the radio group that has the Button class and this exact caption,
  // or null if there is none. The caption is widened because FindWindowExW takes wide text.
  HWND RadioButton(const char* text) const {
    return FindWindowExW(RadioGroup1.Handle(), nullptr, L"Button", sys::Widen(text).c_str());
  }

  // Event names in firing order. Values that code sets are expected to add nothing.
  std::vector<std::string> events;
  ui::Edit Edit1{this, "Edit1"};
  ui::Memo Memo1{this, "Memo1"};
  ui::CheckBox CheckBox1{this, "CheckBox1"};
  ui::RadioGroup RadioGroup1{this, "RadioGroup1"};
};

class ControlsTest : public ::testing::Test {
 protected:
  // Showing the form and pumping lets its creation and layout messages finish before any test
  // reads sizes or handles.
  void SetUp() override {
    form.Show();
    Pump();
  }
  TOptionsForm form;
};

}  // namespace

TEST_F(ControlsTest, ValuesSetByCodeFireNoEvents) {
  form.Edit1.SetText("typed by code");
  form.Memo1.SetLines({"one", "two"});
  form.Memo1.AddLine("three");
  form.CheckBox1.SetChecked(true);
  // Index 5 is valid for seven items. The two-item list that follows must pull it back to the last
  // index, which is 1.
  form.RadioGroup1.SetItemIndex(5);
  form.RadioGroup1.SetItems({"a", "b"});
  Pump();
  EXPECT_TRUE(form.events.empty());
  EXPECT_EQ(form.Memo1.Lines(), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(form.RadioGroup1.ItemIndex(), 1);  // kept within the new items
}

TEST_F(ControlsTest, TheUsersActionsFireTheirEvents) {
  form.Edit1.SetFocus();
  // Each posted character changes the text, so this gives two "change Edit1" entries.
  PostText(form.Edit1.Handle(), L"ab");
  Pump();
  EXPECT_EQ(form.Edit1.Text(), "ab");
  bool doubleClicked = false;
  form.Edit1.OnDblClick = [&] { doubleClicked = true; };
  // SendMessageW runs the handler before it returns. OnDblClick is not one of the handlers that
  // record into events.
  SendMessageW(form.Edit1.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
  EXPECT_TRUE(doubleClicked);

  // BM_CLICK toggles the check and is expected to record only "click CheckBox1", with no change
  // entry.
  SendMessageW(form.CheckBox1.Handle(), BM_CLICK, 0, 0);
  EXPECT_TRUE(form.CheckBox1.Checked());

  SendMessageW(form.RadioButton("Windows XP"), BM_CLICK, 0, 0);
  EXPECT_EQ(form.RadioGroup1.ItemIndex(), 5);
  SendMessageW(form.RadioButton("Windows XP"), BM_CLICK, 0, 0);  // the same item again: no change
  // The arrow key is posted, so it needs the pump below. It moves the check to the next button,
  // index 6, and records a second click.
  PostKey(form.RadioButton("Windows XP"), VK_DOWN);
  Pump();
  EXPECT_EQ(form.RadioGroup1.ItemIndex(), 6);
  EXPECT_EQ(SendMessageW(form.RadioButton("Windows 2003 Server"), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(form.RadioButton("Windows XP"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(form.events, (std::vector<std::string>{"change Edit1", "change Edit1", "click CheckBox1",
                                                   "click RadioGroup1", "click RadioGroup1"}));
}

TEST_F(ControlsTest, ColoursComeFromTheControlOrItsParent) {
  // The label sits on a white panel and has no colour of its own, so its effective colour is the
  // panel's white.
  ui::Panel splash(&form, "SplashPanel");
  splash.SetColor(ui::clWhite);
  ui::Label label(&splash, "Label1");
  EXPECT_EQ(label.EffectiveColor(), ui::clWhite);  // drawn on the panel's white
  label.SetCaption("Hi to all!!!");
  // The panel hands the label its drawing (labels have no control identifier).
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, label.Width(), label.Height());
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  // Fields in order: control type, id 0, item 0, a draw-everything action, state 0, the label's
  // window, the memory DC, the whole label rectangle, and no item data. The panel has to find the
  // label by its window handle.
  DRAWITEMSTRUCT item{
      ODT_STATIC, 0, 0, ODA_DRAWENTIRE, 0, label.Handle(), memory, {0, 0, label.Width(), label.Height()}, 0};
  EXPECT_EQ(SendMessageW(splash.Handle(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item)), TRUE);
  // The bottom-right corner pixel is expected to be the background, which here is white.
  EXPECT_EQ(GetPixel(memory, label.Width() - 1, label.Height() - 1), RGB(255, 255, 255));
  // The old bitmap goes back into the DC first, because GDI cannot delete a bitmap that is still
  // selected into a DC.
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  // With no colour set, an edit reports the window colour and a check box reports the button face
  // colour.
  EXPECT_EQ(form.Edit1.EffectiveColor(), ui::clWindow);
  EXPECT_EQ(form.CheckBox1.EffectiveColor(), ui::clBtnFace);

  // The parent hands the colour messages of a native control back to it.
  form.Edit1.SetColor(ui::clYellow);
  ui::Font font = form.Edit1.GetFont();
  font.color = ui::clRed;
  form.Edit1.SetFont(font);
  HDC dc = GetDC(form.Edit1.Handle());
  // The message goes to the form, which is expected to pass it to the edit. The edit returns its
  // own brush and sets the DC's background and text colours.
  auto brush = reinterpret_cast<HBRUSH>(SendMessageW(form.Handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                                     reinterpret_cast<LPARAM>(form.Edit1.Handle())));
  EXPECT_EQ(brush, ui::ColorBrush(ui::clYellow));
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 0));
  EXPECT_EQ(GetTextColor(dc), RGB(255, 0, 0));
  ReleaseDC(form.Edit1.Handle(), dc);
}

TEST_F(ControlsTest, EditLimitsWhatTheUserTypes) {
  // With a limit of 3, only "abc" of the six posted characters is kept.
  form.Edit1.SetMaxLength(3);
  form.Edit1.SetFocus();
  PostText(form.Edit1.Handle(), L"abcdef");
  Pump();
  EXPECT_EQ(form.Edit1.Text(), "abc");

  form.Edit1.SetText("");
  // A read-only edit ignores the posted "x", so the text stays empty.
  form.Edit1.SetReadOnly(true);
  PostText(form.Edit1.Handle(), L"x");
  Pump();
  EXPECT_EQ(form.Edit1.Text(), "");

  form.Edit1.SetPasswordChar(L'*');
  EXPECT_EQ(SendMessageW(form.Edit1.Handle(), EM_GETPASSWORDCHAR, 0, 0), L'*');
  form.Edit1.SetText("\xd0\xbf\xd0\xb0\xd1\x80\xd0\xbe\xd0\xbb\xd1\x8c");  // "пароль" stays what it is
  EXPECT_EQ(form.Edit1.Text(), "\xd0\xbf\xd0\xb0\xd1\x80\xd0\xbe\xd0\xbb\xd1\x8c");
}

TEST_F(ControlsTest, MemoWordWrapAndScrollBarsKeepTheText) {
  form.Memo1.SetLines({"first", "second"});
  form.Memo1.SetReadOnly(true);
  HWND before = form.Memo1.Handle();
  form.Memo1.SetWordWrap(false);
  // Wrapping can only be set when the window is created, so the memo makes a new window. It keeps
  // its text, read-only style and control mapping, and the old handle maps to nothing.
  EXPECT_NE(form.Memo1.Handle(), before);  // the edit control takes wrapping only when made
  EXPECT_TRUE(GetWindowLongW(form.Memo1.Handle(), GWL_STYLE) & ES_AUTOHSCROLL);
  EXPECT_TRUE(GetWindowLongW(form.Memo1.Handle(), GWL_STYLE) & ES_READONLY);
  EXPECT_EQ(form.Memo1.Lines(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(ui::Control::FromHandle(form.Memo1.Handle()), &form.Memo1);
  EXPECT_EQ(ui::Control::FromHandle(before), nullptr);

  // Changing the scroll bar style also makes a new window, so the style is read again from the
  // current handle.
  form.Memo1.SetScrollBars(ui::ScrollBars::Vertical);
  LONG style = GetWindowLongW(form.Memo1.Handle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_VSCROLL);
  EXPECT_FALSE(style & WS_HSCROLL);
}

// The bar shows while the text has more lines than the memo shows: set, added, typed, wrapped, after a resize.
TEST_F(ControlsTest, MemoShowsItsVerticalBarOnlyWhileTheTextOverflows) {
  ui::Memo& memo = form.Memo1;
  // The memo is 60 pixels tall, as TOptionsForm set it, so ten lines overflow it and one line does
  // not.
  auto bar = [&] { return (GetWindowLongW(memo.Handle(), GWL_STYLE) & WS_VSCROLL) != 0; };
  auto firstVisibleLine = [&] { return SendMessageW(memo.Handle(), EM_GETFIRSTVISIBLELINE, 0, 0); };
  const std::vector<std::string> many = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  memo.SetReadOnly(true);
  memo.SetLines(many);
  // The mode is set after the lines are already there, so it has to check for overflow straight
  // away.
  memo.SetScrollBars(ui::ScrollBars::VerticalWhenNeeded);
  EXPECT_TRUE(bar());
  memo.SetLines({"Plugin: Test"});
  EXPECT_FALSE(bar());
  memo.SetLines(many);
  EXPECT_TRUE(bar());
  // The bar scrolls the text as a permanent one does.
  SendMessageW(memo.Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
  // One line down puts line index 1 at the top.
  EXPECT_EQ(firstVisibleLine(), 1);
  EXPECT_EQ(GetScrollPos(memo.Handle(), SB_VERT), 1);  // its thumb follows
  memo.Clear();
  EXPECT_FALSE(bar());
  memo.AddLine("one");
  EXPECT_FALSE(bar());
  // A single AddLine call with CRLFs inside adds six lines. Together with "one" that makes seven,
  // which overflow the memo.
  memo.AddLine("2\r\n3\r\n4\r\n5\r\n6\r\n7");
  EXPECT_TRUE(bar());

  // A resize that gives every line room drops the bar, and one that takes it brings it back.
  memo.SetBounds(8, 40, 150, 280);
  EXPECT_FALSE(bar());
  memo.SetBounds(8, 40, 150, 60);
  EXPECT_TRUE(bar());

  // One long line wraps into more lines than show.
  std::string words;
  // The text is 200 characters on one logical line. Only the wrapping makes it overflow, and
  // Lines() still counts one line.
  for (int i = 0; i < 40; ++i) words += "word ";
  memo.SetText(words);
  EXPECT_EQ(memo.Lines().size(), 1u);
  EXPECT_TRUE(bar());
  memo.SetWordWrap(false);
  EXPECT_FALSE(bar());
  memo.SetWordWrap(true);
  EXPECT_TRUE(bar());

  // Typed lines.
  memo.SetReadOnly(false);
  memo.Clear();
  EXPECT_FALSE(bar());
  memo.SetFocus();
  // Each \r is typed as Enter, so the posted text makes seven lines.
  PostText(memo.Handle(), L"a\rb\rc\rd\re\rf\rg");
  Pump();
  EXPECT_TRUE(bar());

  // With the None mode, the bar stays off even when the memo overflows.
  memo.SetScrollBars(ui::ScrollBars::None);
  EXPECT_FALSE(bar());
  memo.SetLines(many);
  EXPECT_FALSE(bar());

  // Made with the mode, as the tweak manager's description memos are.
  ui::Memo made(&form, &form, "Made", ui::ScrollBars::VerticalWhenNeeded);
  made.SetBounds(170, 140, 150, 60);
  auto madeBar = [&] { return (GetWindowLongW(made.Handle(), GWL_STYLE) & WS_VSCROLL) != 0; };
  EXPECT_FALSE(madeBar());
  made.SetLines(many);
  EXPECT_TRUE(madeBar());
  SendMessageW(made.Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(GetScrollPos(made.Handle(), SB_VERT), 1);
  made.SetLines({"Plugin: Test"});
  EXPECT_FALSE(madeBar());

  // Made with the mode and typed into: the window made again with its bar as the text first overflows keeps
  // the typed text, the caret after it and the edited flag.
  ui::Memo typed(&form, &form, "Typed", ui::ScrollBars::VerticalWhenNeeded);
  typed.SetBounds(170, 210, 150, 60);
  auto typedBar = [&] { return (GetWindowLongW(typed.Handle(), GWL_STYLE) & WS_VSCROLL) != 0; };
  typed.SetFocus();
  PostText(typed.Handle(), L"a\rb\rc\rd\re\rf\rg");
  Pump();
  EXPECT_TRUE(typedBar());
  EXPECT_EQ(typed.Lines(), (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));
  DWORD start = 0, end = 0;
  // EM_GETSEL writes the selection start and end into the two DWORDs. Equal values at the text
  // length mean the caret sits after the last character.
  SendMessageW(typed.Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, static_cast<DWORD>(GetWindowTextLengthW(typed.Handle())));
  EXPECT_EQ(end, start);
  EXPECT_NE(SendMessageW(typed.Handle(), EM_GETMODIFY, 0, 0), 0);
  EXPECT_EQ(GetFocus(), typed.Handle());
  // Going to the top first makes the single step down end at scroll position 1, no matter where
  // typing left the view.
  SendMessageW(typed.Handle(), WM_VSCROLL, SB_TOP, 0);
  SendMessageW(typed.Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(GetScrollPos(typed.Handle(), SB_VERT), 1);
}

// An icon of one colour.
HICON SolidIcon(COLORREF colour) {
  HDC screen = GetDC(nullptr);
  HBITMAP image = CreateCompatibleBitmap(screen, 16, 16);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, image);
  RECT all{0, 0, 16, 16};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  // The mask is 16 rows, each padded to 2 bytes at 1 bit per pixel. All zero bits mean every pixel
  // of the colour image shows.
  std::vector<BYTE> opaque(2 * 16, 0);
  HBITMAP mask = CreateBitmap(16, 16, 1, 1, opaque.data());
  // TRUE makes an icon rather than a cursor, so the two hotspot values are ignored. The mask comes
  // first, then the colour bitmap.
  ICONINFO info{TRUE, 0, 0, mask, image};
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect copies both bitmaps, so they are freed here. The caller must destroy the
  // returned icon.
  DeleteObject(mask);
  DeleteObject(image);
  return icon;
}

// The colour in the middle of each picture of the button's own list, one for each of its states.
std::vector<COLORREF> StateColours(const ui::Button& button) {
  BUTTON_IMAGELIST shown{};
  // If the button has no image list, himl stays null and the loop below adds nothing, so the
  // result is empty.
  SendMessageW(button.Handle(), BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&shown));
  std::vector<COLORREF> colours;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP canvas = CreateCompatibleBitmap(screen, 16, 16);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, canvas);
  for (int i = 0; shown.himl && i < ImageList_GetImageCount(shown.himl); ++i) {
    ImageList_Draw(shown.himl, i, dc, 0, 0, ILD_NORMAL);
    // The icons are solid 16 by 16, so the centre pixel (8, 8) gives each picture's colour.
    colours.push_back(GetPixel(dc, 8, 8));
  }
  SelectObject(dc, old);
  DeleteObject(canvas);
  DeleteDC(dc);
  return colours;
}

TEST_F(ControlsTest, AButtonShowsItsPictureInEveryStateAndTheDisabledOneWhenDisabled) {
  const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
  ui::ImageList images(nullptr, "Glyphs");
  for (COLORREF colour : {red, green, blue}) {
    HICON icon = SolidIcon(colour);
    images.AddIcon(icon);
    DestroyIcon(icon);
  }
  ui::Button button(&form, "Button");
  // The first number is the picture for every state and the second is the disabled one. The fourth
  // of the six state slots is the disabled state, which is why only it is blue.
  button.SetImage(images, 1, 2);
  EXPECT_EQ(StateColours(button), (std::vector<COLORREF>{green, green, green, blue, green, green}));
  button.SetImage(images, 2);
  EXPECT_EQ(StateColours(button), std::vector<COLORREF>(6, blue));
  // A list of fewer pictures than the states.
  ui::ImageList one(nullptr, "One");
  HICON icon = SolidIcon(red);
  one.AddIcon(icon);
  DestroyIcon(icon);
  // The disabled index 5 does not exist in a one-picture list. The test expects every state to
  // show picture 0, the red one.
  button.SetImage(one, 0, 5);
  EXPECT_EQ(StateColours(button), std::vector<COLORREF>(6, red));
  EXPECT_EQ(images.Count(), 3);  // the given list stays as it was
  // An index of -1 removes the button's list, so StateColours finds no pictures.
  button.SetImage(images, -1);
  EXPECT_TRUE(StateColours(button).empty());
}

TEST_F(ControlsTest, LabelSizesToItsText) {
  ui::Label label(&form, "Label1");
  // The label starts with zero size and is expected to size itself to each caption it gets.
  label.SetBounds(10, 10, 0, 0);
  label.SetCaption("Short");
  int shortWidth = label.Width();
  label.SetCaption("A much longer caption");
  EXPECT_GT(label.Width(), shortWidth);
  int lineHeight = label.Height();
  EXPECT_GT(lineHeight, 0);

  ui::Font bold = label.GetFont();
  bold.bold = true;
  // The width of the current long caption is measured first, so the comparison only tests the bold
  // font.
  int plainWidth = label.Width();
  label.SetFont(bold);
  EXPECT_GT(label.Width(), plainWidth);

  // With wrapping on, the width stays at 60 and the height grows to fit the lines the caption
  // wraps into.
  label.SetWordWrap(true);
  label.SetWidth(60);
  label.SetCaption("A much longer caption");
  EXPECT_EQ(label.Width(), 60);
  EXPECT_GT(label.Height(), lineHeight);

  // Right-aligned, the right edge stays.
  ui::Label right(&form, "Label2");
  right.SetAlignment(ui::TextAlign::Right);
  right.SetCaption("x");
  // The right edge is fixed here, at Left plus Width. A wider caption has to move Left to the left
  // to keep it.
  right.SetBounds(100, 40, right.Width(), right.Height());
  int edge = right.Left() + right.Width();
  right.SetCaption("wider text");
  EXPECT_EQ(right.Left() + right.Width(), edge);
}

TEST_F(ControlsTest, DockedControlsShareTheParentAndTheSplitterResizes) {
  ui::Panel top(&form, "TopPanel"), left(&form, "LeftPanel"), client(&form, "ClientPanel");
  top.SetHeight(30);
  top.SetAlign(ui::Align::Top);
  left.SetWidth(100);
  left.SetAlign(ui::Align::Left);
  ui::Splitter splitter(&form, "Splitter1");
  client.SetAlign(ui::Align::Client);
  ui::Panel inner(&client, "InnerPanel");
  client.SetBevelOuter(ui::Bevel::Lowered);
  client.SetBorderWidth(2);
  inner.SetAlign(ui::Align::Bottom);
  inner.SetHeight(20);

  // Docked controls take room in the order they are aligned: top across the full width, then left
  // below it, then the splitter, then client in what is left.
  int w = form.ClientWidth(), h = form.ClientHeight();
  EXPECT_EQ(top.Left(), 0);
  EXPECT_EQ(top.Width(), w);
  EXPECT_EQ(left.Top(), 30);
  EXPECT_EQ(left.Height(), h - 30);
  EXPECT_EQ(splitter.Left(), 100);
  // The splitter is 3 pixels wide, so client starts at 100 + 3.
  EXPECT_EQ(client.Left(), 103);
  EXPECT_EQ(client.Width(), w - 103);
  // Inside the bevel and the border of the client panel.
  EXPECT_EQ(inner.Left(), 3);
  // inner is docked to the bottom and is 20 pixels tall. The expected 3 pixels are the border of 2
  // plus one more pixel on the lowered bevel side.
  EXPECT_EQ(inner.Top(), client.Height() - 3 - 20);

  // The user drags the splitter 40 pixels to the right.
  bool moved = false;
  splitter.OnMoved = [&] { moved = true; };
  // These are mouse coordinates in the splitter. Pressing at x 1 and releasing at x 41 is a drag
  // of 40 pixels, so left becomes 140, the splitter moves to 140 and client to 143.
  SendMessageW(splitter.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 10));
  SendMessageW(splitter.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(41, 10));
  SendMessageW(splitter.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(41, 10));
  EXPECT_TRUE(moved);
  EXPECT_EQ(left.Width(), 140);
  EXPECT_EQ(splitter.Left(), 140);
  EXPECT_EQ(client.Left(), 143);

  // A hidden docked control gives its room back; the form's resize realigns.
  top.Hide();
  EXPECT_EQ(left.Top(), 0);
  form.SetClientSize(500, 300);
  // With the client width at 500 and client still at 143, the width is 357.
  EXPECT_EQ(client.Width(), 500 - 143);

  // A splitter turned to the bottom keeps its thickness and leaves the room above to the others.
  ui::Panel bottom(&form, "BottomPanel");
  bottom.SetHeight(50);
  bottom.SetAlign(ui::Align::Bottom);
  ui::Splitter across(&form, "Splitter2");
  across.SetAlign(ui::Align::Bottom);
  // The bottom splitter stays 3 pixels thick and spans 500. It sits at 300 - 50 - 3 = 247, and
  // left shrinks to the same 247.
  EXPECT_EQ(across.Height(), 3);
  EXPECT_EQ(across.Width(), 500);
  EXPECT_EQ(across.Top(), 300 - 50 - 3);
  EXPECT_EQ(left.Height(), 300 - 50 - 3);
}

TEST_F(ControlsTest, ChildrenTakeTheFormsFontUnlessTheyHaveTheirOwn) {
  ui::Font own;
  own.name = "Courier New";
  own.size = 12;
  // The check box gets its own font before the form's font changes, so the form's font must not
  // replace it.
  form.CheckBox1.SetFont(own);
  ui::Font large;
  large.size = 14;
  form.SetFont(large);
  HFONT formFont = form.FontHandle();
  // The edit is expected to use the form's own HFONT, not a copy of it.
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(form.Edit1.Handle(), WM_GETFONT, 0, 0)), formFont);
  EXPECT_EQ(form.Memo1.GetFont().size, 14);
  EXPECT_EQ(form.CheckBox1.GetFont().name, "Courier New");
  EXPECT_NE(reinterpret_cast<HFONT>(SendMessageW(form.CheckBox1.Handle(), WM_GETFONT, 0, 0)), formFont);
}

TEST_F(ControlsTest, EditCopiesItsWholeTextToTheClipboard) {
  form.Memo1.SetLines({"Plugin: Test", "Object: bit"});
  form.Memo1.SelectAll();
  // The text is ASCII, so its byte count equals the number of selected characters.
  EXPECT_EQ(form.Memo1.SelLength(), static_cast<int>(form.Memo1.Text().size()));
  form.Memo1.CopyToClipboard();
  // If another window holds the clipboard, this call fails and the assertion stops the test.
  ASSERT_TRUE(OpenClipboard(form.Handle()));
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  // Null data means nothing was copied, and the result is then an empty string.
  std::string copied = data ? sys::Narrow(static_cast<const wchar_t*>(GlobalLock(data))) : std::string();
  if (data) GlobalUnlock(data);
  CloseClipboard();
  EXPECT_EQ(copied, "Plugin: Test\r\nObject: bit");
}

TEST_F(ControlsTest, PaintedControlsRunOnPaintAfterTheirOwnPicture) {
  ui::Panel panel(&form, "PaintBox");
  panel.SetBounds(200, 150, 60, 40);
  panel.SetBevelOuter(ui::Bevel::None);
  panel.SetColor(ui::clWhite);
  int clicks = 0;
  panel.OnClick = [&] { ++clicks; };
  panel.OnPaint = [&](HDC dc) {
    RECT mark{10, 10, 20, 20};
    FillRect(dc, &mark, ui::ColorBrush(ui::clRed));
  };
  // RDW_UPDATENOW paints before the call returns, so the pixels can be read straight after it.
  RedrawWindow(panel.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  HDC dc = GetDC(panel.Handle());
  // The red mark covers pixels 10 to 19, so (15, 15) is red. (40, 30) is outside it and still
  // shows the panel's white background.
  EXPECT_EQ(GetPixel(dc, 15, 15), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 40, 30), RGB(255, 255, 255));
  ReleaseDC(panel.Handle(), dc);
  // (5, 5) lies outside the mark, so the click reaches the panel's OnClick.
  uitest::Click(panel.Handle(), {5, 5});
  EXPECT_EQ(clicks, 1);
}

TEST(TextMeasure, WidthsAndHeightsOfTheFont) {
  ui::FontHandle font(ui::Font{});
  // An empty string is 0 wide. Narrow glyphs measure less than wide ones, and one line's height
  // equals LineHeight.
  EXPECT_EQ(ui::TextExtent(font.Get(), "").cx, 0);
  EXPECT_LT(ui::TextExtent(font.Get(), "iiii").cx, ui::TextExtent(font.Get(), "WWWW").cx);
  EXPECT_EQ(ui::TextExtent(font.Get(), "ab").cy, ui::LineHeight(font.Get()));
  ui::Font large;
  large.size = 20;
  ui::FontHandle bigger(large);
  EXPECT_GT(ui::LineHeight(bigger.Get()), ui::LineHeight(font.Get()));
  EXPECT_GT(ui::TextExtent(font.Get(), "Проверка").cx, 0);
}

TEST_F(ControlsTest, TimerTicksWhileEnabled) {
  ui::Timer timer(&form, "Timer1");
  int ticks = 0;
  timer.SetInterval(10);
  timer.OnTimer = [&] {
    // Disabling the timer inside its own handler stops it after exactly three ticks.
    if (++ticks == 3) timer.SetEnabled(false);
  };
  EXPECT_TRUE(PumpUntil([&] { return ticks == 3; }));
  EXPECT_FALSE(timer.Enabled());
}

// With the lower-case style the box shows lower case; TypedText keeps the case of what was set, typed,
// pasted or left, also where a letter is typed beside one of its own kind.
TEST_F(ControlsTest, ALowerCaseEditKeepsWhatWasTyped) {
  ui::Edit& edit = form.Edit1;
  edit.SetLowerCase(true);
  // Text returns what the box shows, in lower case. TypedText keeps the case of what was set.
  edit.SetText("C:\\Tools\\App.EXE /Min");
  EXPECT_EQ(edit.Text(), "c:\\tools\\app.exe /min");
  EXPECT_EQ(edit.TypedText(), "C:\\Tools\\App.EXE /Min");
  edit.SetFocus();
  auto type = [&](int start, int length, const wchar_t* text) {
    edit.SetSelStart(start);
    edit.SetSelLength(length);
    PostText(edit.Handle(), text);
    Pump();
  };
  // Index 18 is the "M" of "/Min". Selecting three characters and typing replaces them.
  type(18, 3, L"Max");  // "/Min" -> "/Max"
  EXPECT_EQ(edit.Text(), "c:\\tools\\app.exe /max");
  EXPECT_EQ(edit.TypedText(), "C:\\Tools\\App.EXE /Max");
  // The new "A" goes in at index 9, right before the existing one. Both show as the same
  // lower-case letter, yet both must keep their upper case.
  type(9, 0, L"A");  // "App" -> "AApp": beside a letter of its own kind
  EXPECT_EQ(edit.TypedText(), "C:\\Tools\\AApp.EXE /Max");
  edit.SetSelStart(10);
  // Backspace with the caret at 10 removes the character at index 9.
  PostKey(edit.Handle(), VK_BACK);  // the first "A" of the two goes
  Pump();
  EXPECT_EQ(edit.TypedText(), "C:\\Tools\\App.EXE /Max");
  edit.SetSelStart(9);
  // Delete at 9 removes the "A" that is left, which leaves "pp".
  PostKey(edit.Handle(), VK_DELETE);
  Pump();
  EXPECT_EQ(edit.TypedText(), "C:\\Tools\\pp.EXE /Max");
  edit.SelectAll();
  PostText(edit.Handle(), L"D:\\X");
  Pump();
  EXPECT_EQ(edit.Text(), "d:\\x");
  EXPECT_EQ(edit.TypedText(), "D:\\X");
  ASSERT_TRUE(OpenClipboard(form.Handle()));
  EmptyClipboard();
  const wchar_t pasted[] = L"\\Y.Exe";
  // sizeof includes the terminating null: 7 wide characters, 14 bytes.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof pasted);
  memcpy(GlobalLock(memory), pasted, sizeof pasted);
  GlobalUnlock(memory);
  // After SetClipboardData, the clipboard owns the memory, so it is not freed here.
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
  // Index 4 is the end of "d:\x", so the paste adds text at the end.
  edit.SetSelStart(4);
  SendMessageW(edit.Handle(), WM_PASTE, 0, 0);
  ASSERT_TRUE(OpenClipboard(form.Handle()));
  // The clipboard is emptied so the pasted text does not stay behind after the test.
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(edit.Text(), "d:\\x\\y.exe");
  EXPECT_EQ(edit.TypedText(), "D:\\X\\Y.Exe");
  edit.SetLowerCase(false);
  edit.SetText("AbC");
  EXPECT_EQ(edit.TypedText(), "AbC");
}

// Rolled up, an info panel's controls are hidden, so that neither the start nor Tab puts the focus there.
TEST_F(ControlsTest, ARolledUpPanelHidesItsControls) {
  // The form is both the owner and the parent. The two edits below are children of the panel.
  ui::ExPanel panel(&form, &form, "bsSkinExPanel2");
  panel.SetBounds(0, 150, 300, 120);
  ui::Edit name(&form, &panel, "Edit21"), hidden(&form, &panel, "Edit22");
  name.SetBounds(8, 30, 100, 21);
  hidden.SetBounds(8, 60, 100, 21);
  // This edit is hidden before the roll, so unrolling must not show it.
  hidden.Hide();
  panel.SetRollState(true);
  EXPECT_FALSE(name.Visible());
  EXPECT_TRUE(panel.CaptionBar()->Visible());
  // Rolled up, the panel shrinks to just its caption bar, and unrolling restores the 120 it had.
  EXPECT_EQ(panel.Height(), panel.CaptionBar()->Height());
  panel.SetRollState(false);
  EXPECT_TRUE(name.Visible());
  EXPECT_FALSE(hidden.Visible());  // hidden before the roll: stays so
  EXPECT_EQ(panel.Height(), 120);
}
