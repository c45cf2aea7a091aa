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
}

void Memo::SetWordWrap(bool wordWrap) {
  if (wordWrap_ == wordWrap) return;
  wordWrap_ = wordWrap;
  // The edit control takes its wrapping only at creation.
  RecreateHandle(Style());
  SendMessageW(Handle(), EM_SETLIMITTEXT, maxLength_ > 0 ? maxLength_ : 0x7FFFFFFE, 0);
  if (PasswordChar()) SendMessageW(Handle(), EM_SETPASSWORDCHAR, PasswordChar(), 0);
}

bool Memo::WantsKey(WPARAM key) const { return (key == VK_RETURN && wantReturns_) || (key == VK_TAB && wantTabs_); }

void Memo::ScrollToCaret() { SendMessageW(Handle(), EM_SCROLLCARET, 0, 0); }

}  // namespace ui
