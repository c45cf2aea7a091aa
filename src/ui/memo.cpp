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

Memo::Memo(Component* owner, Control* parent, std::string name)
    : Edit(owner, parent, std::move(name), ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 185, 89) {}

DWORD Memo::Style() const {
  DWORD style = WS_TABSTOP | WS_CLIPSIBLINGS | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
  if (!wordWrap_) style |= ES_AUTOHSCROLL;
  if (readOnly_) style |= ES_READONLY;
  if (scrollBars_ == ScrollBars::Horizontal || scrollBars_ == ScrollBars::Both) style |= WS_HSCROLL;
  if (scrollBars_ == ScrollBars::Vertical || scrollBars_ == ScrollBars::Both) style |= WS_VSCROLL;
  if (scrollBars_ == ScrollBars::VerticalWhenNeeded) style |= GetWindowLongW(Handle(), GWL_STYLE) & WS_VSCROLL;
  return style;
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
  ChangeStyle(Style() & (WS_HSCROLL | WS_VSCROLL), ~Style() & (WS_HSCROLL | WS_VSCROLL));
  FitVerticalBar();
}

bool Memo::TextOverflows() const {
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
  return SendMessageW(Handle(), EM_GETLINECOUNT, 0, 0) > shown;
}

void Memo::ShowVerticalBar(bool shown) { ChangeStyle(shown ? WS_VSCROLL : 0, shown ? 0 : WS_VSCROLL); }

void Memo::FitVerticalBar() {
  if (scrollBars_ != ScrollBars::VerticalWhenNeeded || fitting_) return;
  // The bar's frame change resizes the text rectangle, which comes back here.
  fitting_ = true;
  bool shown = GetWindowLongW(Handle(), GWL_STYLE) & WS_VSCROLL;
  bool overflows = TextOverflows();
  // Wrapped text has more lines beside the bar: whether it fits is seen without it.
  if (shown && overflows && wordWrap_) {
    ShowVerticalBar(false);
    shown = false;
    overflows = TextOverflows();
  }
  if (overflows != shown) ShowVerticalBar(overflows);
  fitting_ = false;
}

bool Memo::Command(WORD code) {
  if (code == EN_CHANGE) FitVerticalBar();
  return Edit::Command(code);
}

LRESULT Memo::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = Edit::WindowProc(hwnd, message, wParam, lParam);
  // A multi-line edit reports no change for a text set whole.
  if (message == WM_SIZE || message == WM_SETTEXT || message == WM_SETFONT) FitVerticalBar();
  return result;
}

void Memo::SetWordWrap(bool wordWrap) {
  if (wordWrap_ == wordWrap) return;
  wordWrap_ = wordWrap;
  // The edit control takes its wrapping only at creation.
  RecreateHandle(Style());
  SendMessageW(Handle(), EM_SETLIMITTEXT, maxLength_ > 0 ? maxLength_ : 0x7FFFFFFE, 0);
  if (PasswordChar()) SendMessageW(Handle(), EM_SETPASSWORDCHAR, PasswordChar(), 0);
  FitVerticalBar();
}

bool Memo::WantsKey(WPARAM key) const { return (key == VK_RETURN && wantReturns_) || (key == VK_TAB && wantTabs_); }

void Memo::ScrollToCaret() { SendMessageW(Handle(), EM_SCROLLCARET, 0, 0); }

}  // namespace ui
