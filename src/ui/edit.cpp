/*
 * Wraps a Win32 EDIT window: read-only, password, length and selection settings go to it as EM_
 * messages, and EN_CHANGE reaches Command, which raises OnChange only while settingText_ is false.
 * With the lower-case style the window itself shows only lower case, so the class keeps typed_ as
 * the text in the case the user gave it. WindowProc puts the typed character or the clipboard text
 * in pending_ while the window handles the insertion. The resulting EN_CHANGE then runs
 * FollowChange, which finds the stretch of shown_ that was replaced and splices the insertion into
 * typed_ in its typed case. SetCaption and SetLowerCase set typed_ and shown_ directly.
 */
#include "ui/edit.h"

#include <algorithm>

#include "sys/text.h"

namespace ui {

Edit::Edit(Control* parent, std::string name) : Edit(parent, parent, std::move(name)) {}

Edit::Edit(Component* owner, Control* parent, std::string name)
    : Edit(owner, parent, std::move(name), ES_AUTOHSCROLL, 121, 21) {}

Edit::Edit(Component* owner, Control* parent, std::string name, DWORD style, int width, int height)
    : Control(owner, parent, std::move(name)) {
  // WS_EX_CLIENTEDGE is the border that SetBorder adds and removes.
  CreateHandle(L"EDIT", WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | style, WS_EX_CLIENTEDGE, width, height);
}

Edit::Edit(Component* owner, Control* parent, Args args) : Edit(owner, parent, std::move(args.name)) {
  if (args.readOnly) SetReadOnly(true);
  ApplyArgs(args);
}

void Edit::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  SendMessageW(Handle(), EM_SETREADONLY, readOnly, 0);
}

void Edit::SetPasswordChar(wchar_t passwordChar) {
  passwordChar_ = passwordChar;
  SendMessageW(Handle(), EM_SETPASSWORDCHAR, passwordChar, 0);
  Invalidate();
}

void Edit::SetMaxLength(int maxLength) {
  maxLength_ = maxLength;
  // A length of 0 or below is sent as 0x7FFFFFFE rather than as itself.
  SendMessageW(Handle(), EM_SETLIMITTEXT, maxLength > 0 ? maxLength : 0x7FFFFFFE, 0);
}

// ChangeStyle takes the bits to add, then the bits to remove.
void Edit::SetBorder(bool border) { ChangeStyle(border ? WS_EX_CLIENTEDGE : 0, border ? 0 : WS_EX_CLIENTEDGE, true); }

int Edit::SelStart() const {
  DWORD start = 0;
  // With only wParam given, EM_GETSEL fills just the selection start, in UTF-16 units.
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return static_cast<int>(start);
}

int Edit::SelLength() const {
  DWORD start = 0, end = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(end - start);
}

// Start and end are the same, so the selection collapses to a caret at start.
void Edit::SetSelStart(int start) { SendMessageW(Handle(), EM_SETSEL, start, start); }

void Edit::SetSelLength(int length) {
  int start = SelStart();
  // The start stays where it is and only the end moves.
  SendMessageW(Handle(), EM_SETSEL, start, start + length);
}

// 0 to -1 selects the whole text.
void Edit::SelectAll() { SendMessageW(Handle(), EM_SETSEL, 0, -1); }

void Edit::CopyToClipboard() { SendMessageW(Handle(), WM_COPY, 0, 0); }

bool Edit::Command(WORD code) {
  if (code != EN_CHANGE) return false;
  // FollowChange runs before OnChange, so TypedText already holds the new text inside the handler.
  if (lowerCase_ && !settingText_) FollowChange();
  if (!settingText_ && OnChange) OnChange();
  return true;
}

namespace {

std::wstring ClipboardText(HWND owner) {
  std::wstring text;
  // The result is empty when the clipboard cannot be opened or holds no Unicode text.
  if (!OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT))
    if (auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  CloseClipboard();
  return text;
}

std::wstring Lower(std::wstring text) {
  // Lowers the buffer in place, covering its whole length.
  if (!text.empty()) CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

}  // namespace

void Edit::SetLowerCase(bool lowerCase) {
  lowerCase_ = lowerCase;
  // The earlier case of the text cannot be recovered at this point, so typed_ starts again from
  // what the window shows.
  ChangeStyle(lowerCase ? ES_LOWERCASE : 0, lowerCase ? 0 : ES_LOWERCASE);
  typed_ = shown_ = ShownText();
}

std::wstring Edit::ShownText() const {
  int n = GetWindowTextLengthW(Handle());
  // Room for the terminating NUL; the string is then cut to the count that GetWindowTextW actually
  // copied.
  std::wstring text(n + 1, L'\0');
  text.resize(GetWindowTextW(Handle(), text.data(), n + 1));
  return text;
}

// Without the lower-case style, the typed text and the shown text are the same.
std::string Edit::TypedText() const { return lowerCase_ ? sys::Narrow(typed_) : Text(); }

void Edit::SetCaption(const std::string& caption) {
  Control::SetCaption(caption);
  if (!lowerCase_) return;
  shown_ = ShownText();
  // A caption that differs from the shown text only in case is kept as given: setting "Hello"
  // shows "hello" and leaves typed_ "Hello". Otherwise typed_ takes the shown text.
  typed_ = Lower(sys::Widen(caption)) == Lower(shown_) ? sys::Widen(caption) : shown_;
}

LRESULT Edit::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only printable characters (code space or above) and pastes insert text; Backspace and other
  // control characters do not count.
  const bool inserts = lowerCase_ && ((message == WM_CHAR && wParam >= L' ') || message == WM_PASTE);
  if (!inserts) return Control::WindowProc(hwnd, message, wParam, lParam);
  // Kept while the control handles it (it sends itself further messages meanwhile) and its change comes.
  pending_ = message == WM_CHAR ? std::wstring(1, static_cast<wchar_t>(wParam)) : ClipboardText(hwnd);
  LRESULT result = Control::WindowProc(hwnd, message, wParam, lParam);
  // Cleared afterwards, so a later change that comes from no insertion (an undo) finds no pending
  // text and keeps the shown case.
  pending_.clear();
  return result;
}

// Example: shown_ "abc", typed_ "aBc"; the user types "X" after the "a", so shown is "axbc" with
// the caret at 2. Then end=2, tail=2, removedEnd=1, and mismatch gives start=1. The inserted
// stretch is "x", which pending_ "X" turns into "X". typed becomes "a"+"X"+"Bc" = "aXBc", which
// lowers to "axbc" and is accepted.
void Edit::FollowChange() {
  std::wstring shown = ShownText();
  // An edit replaces a stretch of the old text, and the caret ends behind what it put there: the
  // text after the caret is the old text's end, the text before the stretch the old text's start.
  DWORD caret = 0;
  SendMessageW(Handle(), EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
  size_t end = std::min<size_t>(caret, shown.size());
  size_t tail = shown.size() - end;
  // The splice needs typed_ and shown_ to line up position by position, and the text after the
  // caret cannot be longer than the old text.
  if (typed_.size() == shown_.size() && tail <= shown_.size()) {
    size_t removedEnd = shown_.size() - tail;
    size_t start = std::mismatch(shown_.begin(), shown_.end(), shown.begin(), shown.end()).first - shown_.begin();
    // With repeated letters the matching prefix can run past the real edit point (typing "a" after
    // "a"), so start is clamped to the caret and to the end of the removed stretch.
    start = std::min({start, end, removedEnd});
    std::wstring inserted = shown.substr(start, end - start);
    // The typed case is used only when the pending text is what was actually inserted.
    if (!pending_.empty() && Lower(pending_) == Lower(inserted)) inserted = pending_;
    std::wstring typed = typed_.substr(0, start) + inserted + typed_.substr(removedEnd);
    if (Lower(typed) == Lower(shown)) {
      typed_ = std::move(typed);
      shown_ = std::move(shown);
      return;
    }
  }
  // When the change cannot be traced, typed_ takes the case that is shown.
  typed_ = shown_ = std::move(shown);
}

}  // namespace ui
