#include "ui/edit.h"

namespace ui {

Edit::Edit(Control* parent, std::string name) : Edit(parent, parent, std::move(name)) {}

Edit::Edit(Component* owner, Control* parent, std::string name)
    : Edit(owner, parent, std::move(name), ES_AUTOHSCROLL, 121, 21) {}

Edit::Edit(Component* owner, Control* parent, std::string name, DWORD style, int width, int height)
    : Control(owner, parent, std::move(name)) {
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
  SendMessageW(Handle(), EM_SETLIMITTEXT, maxLength > 0 ? maxLength : 0x7FFFFFFE, 0);
}

void Edit::SetBorder(bool border) { ChangeStyle(border ? WS_EX_CLIENTEDGE : 0, border ? 0 : WS_EX_CLIENTEDGE, true); }

int Edit::SelStart() const {
  DWORD start = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return static_cast<int>(start);
}

int Edit::SelLength() const {
  DWORD start = 0, end = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(end - start);
}

void Edit::SetSelStart(int start) { SendMessageW(Handle(), EM_SETSEL, start, start); }

void Edit::SetSelLength(int length) {
  int start = SelStart();
  SendMessageW(Handle(), EM_SETSEL, start, start + length);
}

void Edit::SelectAll() { SendMessageW(Handle(), EM_SETSEL, 0, -1); }

void Edit::CopyToClipboard() { SendMessageW(Handle(), WM_COPY, 0, 0); }

bool Edit::Command(WORD code) {
  if (code != EN_CHANGE) return false;
  if (!settingText_ && OnChange) OnChange();
  return true;
}

}  // namespace ui
