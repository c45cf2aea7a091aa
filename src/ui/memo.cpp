#include "ui/memo.h"

#include "sys/text.h"

namespace ui {

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

Memo::Memo(Control* parent, std::string name) : Memo(parent, parent, std::move(name)) {}

namespace {

DWORD BarStyle(ScrollBars scrollBars) {
  switch (scrollBars) {
    case ScrollBars::Horizontal:
      return WS_HSCROLL;
    case ScrollBars::Vertical:
    case ScrollBars::VerticalWhenNeeded:
      return WS_VSCROLL;
    case ScrollBars::Both:
      return WS_HSCROLL | WS_VSCROLL;
    default:
      return 0;
  }
}

constexpr DWORD kMemoStyle = ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;

DWORD MadeBars(ScrollBars scrollBars) {
  return scrollBars == ScrollBars::VerticalWhenNeeded ? 0 : BarStyle(scrollBars);
}

}  // namespace

Memo::Memo(Component* owner, Control* parent, std::string name)
    : Edit(owner, parent, std::move(name), kMemoStyle, 185, 89) {}

// A bar only while needed is made without one, and the window is made again with it when the text first
// overflows: most such memos never need it, and an edit made with a bar costs a few ms more to make.
Memo::Memo(Component* owner, Control* parent, std::string name, ScrollBars scrollBars)
    : Edit(owner, parent, std::move(name), kMemoStyle | MadeBars(scrollBars), 185, 89),
      scrollBars_(scrollBars),
      madeWithBars_(MadeBars(scrollBars)) {
  FitVerticalBar();
}

DWORD Memo::Style() const {
  DWORD style = WS_TABSTOP | WS_CLIPSIBLINGS | kMemoStyle | BarStyle(scrollBars_);
  if (!wordWrap_) style |= ES_AUTOHSCROLL;
  if (readOnly_) style |= ES_READONLY;
  return style;
}

void Memo::Recreate() {
  DWORD start = 0, end = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  LRESULT first = SendMessageW(Handle(), EM_GETFIRSTVISIBLELINE, 0, 0);
  bool modified = SendMessageW(Handle(), EM_GETMODIFY, 0, 0) != 0;
  // Keys and characters waiting for the old window go to the new one, in their order.
  std::vector<MSG> waiting;
  for (MSG msg; PeekMessageW(&msg, Handle(), WM_KEYFIRST, WM_KEYLAST, PM_REMOVE | PM_NOYIELD);) waiting.push_back(msg);
  // The new window's set-up messages are not fitted one by one: once, when it is complete.
  remaking_ = true;
  RecreateHandle(Style());
  madeWithBars_ = BarStyle(scrollBars_);
  SendMessageW(Handle(), EM_SETLIMITTEXT, maxLength_ > 0 ? maxLength_ : 0x7FFFFFFE, 0);
  if (PasswordChar()) SendMessageW(Handle(), EM_SETPASSWORDCHAR, PasswordChar(), 0);
  // The caret, the selection and the first line shown stay where they were.
  SendMessageW(Handle(), EM_SETSEL, start, end);
  if (LRESULT now = SendMessageW(Handle(), EM_GETFIRSTVISIBLELINE, 0, 0); now != first)
    SendMessageW(Handle(), EM_LINESCROLL, 0, first - now);
  SendMessageW(Handle(), EM_SETMODIFY, modified, 0);
  for (const MSG& msg : waiting) PostMessageW(Handle(), msg.message, msg.wParam, msg.lParam);
  remaking_ = false;
  FitVerticalBar();
}

std::vector<std::string> Memo::Lines() const { return SplitLines(Text()); }

void Memo::SetLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) text += "\r\n";
    text += lines[i];
  }
  SetText(text);
}

void Memo::AddLine(const std::string& line) {
  int length = GetWindowTextLengthW(Handle());
  std::wstring added = sys::Widen(length ? "\r\n" + line : line);
  settingText_ = true;
  SendMessageW(Handle(), EM_SETSEL, length, length);
  SendMessageW(Handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(added.c_str()));
  settingText_ = false;
}

void Memo::SetScrollBars(ScrollBars scrollBars) {
  scrollBars_ = scrollBars;
  DWORD bars = BarStyle(scrollBars);
  // The edit control moves the thumb of a bar only when made with it, and shows such a bar again itself.
  if (bars != madeWithBars_) {
    Recreate();
    return;
  }
  ChangeStyle(bars, ~bars & (WS_HSCROLL | WS_VSCROLL));
  FitVerticalBar();
}

bool Memo::TextOverflows(int widerBy) const {
  // As the edit control counts the lines it shows: whole lines of the font's height in its text rectangle.
  RECT text{};
  SendMessageW(Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
  HDC dc = GetDC(Handle());
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(Handle(), WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(Handle(), dc);
  LRESULT shown = metrics.tmHeight > 0 ? (text.bottom - text.top) / metrics.tmHeight : 0;
  if (!widerBy) return SendMessageW(Handle(), EM_GETLINECOUNT, 0, 0) > shown;
  // The lines of a wider text rectangle, which the control then gets back as its size sets it (without a
  // repaint, at the same first line).
  RECT client{};
  GetClientRect(Handle(), &client);
  RECT wider = client;
  wider.right += widerBy;
  LRESULT first = SendMessageW(Handle(), EM_GETFIRSTVISIBLELINE, 0, 0);
  SendMessageW(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&wider));
  LRESULT lines = SendMessageW(Handle(), EM_GETLINECOUNT, 0, 0);
  SendMessageW(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&client));
  if (LRESULT now = SendMessageW(Handle(), EM_GETFIRSTVISIBLELINE, 0, 0); now != first)
    SendMessageW(Handle(), EM_LINESCROLL, 0, first - now);
  return lines > shown;
}

void Memo::ShowVerticalBar(bool shown) { ChangeStyle(shown ? WS_VSCROLL : 0, shown ? 0 : WS_VSCROLL); }

void Memo::FitVerticalBar() {
  if (scrollBars_ != ScrollBars::VerticalWhenNeeded || fitting_ || remaking_) return;
  // The bar's frame change resizes the text rectangle, which comes back here.
  fitting_ = true;
  bool shown = GetWindowLongW(Handle(), GWL_STYLE) & WS_VSCROLL;
  // Wrapped text has more lines beside the bar: whether it fits is seen as wide as without it.
  bool overflows = TextOverflows() && (!shown || !wordWrap_ || TextOverflows(GetSystemMetrics(SM_CXVSCROLL)));
  // A window made without the bar gets one that moves its thumb by being made again, once the edit control's
  // own work on the message that overflowed it is done (Memo::WindowProc).
  if (overflows && !(madeWithBars_ & WS_VSCROLL))
    remakeWithBar_ = true;
  else if (overflows != shown)
    ShowVerticalBar(overflows);
  fitting_ = false;
}

bool Memo::Command(WORD code) {
  if (code == EN_CHANGE) FitVerticalBar();
  return Edit::Command(code);
}

LRESULT Memo::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result;
  {
    struct Handling {
      int& depth;
      explicit Handling(int& d) : depth(++d) {}
      ~Handling() { --depth; }
    } handling(handling_);
    result = Edit::WindowProc(hwnd, message, wParam, lParam);
    // A multi-line edit reports no change for a text set whole.
    if (message == WM_SIZE || message == WM_SETTEXT || message == WM_SETFONT) FitVerticalBar();
  }
  if (handling_ == 0 && remakeWithBar_ && hwnd == Handle() && !IsDestroying()) {
    remakeWithBar_ = false;
    Recreate();
  }
  return result;
}

void Memo::SetWordWrap(bool wordWrap) {
  if (wordWrap_ == wordWrap) return;
  wordWrap_ = wordWrap;
  // The edit control takes its wrapping only at creation.
  Recreate();
}

bool Memo::WantsKey(WPARAM key) const { return (key == VK_RETURN && wantReturns_) || (key == VK_TAB && wantTabs_); }

void Memo::ScrollToCaret() { SendMessageW(Handle(), EM_SCROLLCARET, 0, 0); }

}  // namespace ui
