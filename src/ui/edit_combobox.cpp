/*
 * Wraps a drop-down COMBOBOX with its own edit field, and keeps the items in the control itself.
 * The constructor subclasses the inner edit window: key-downs go first to DoKeyDown, and Enter and
 * Escape characters are swallowed. Command turns CBN_SELCHANGE and CBN_EDITCHANGE into OnChange;
 * for a choice from the list, it first copies the chosen item into the text.
 */
#include "ui/edit_combobox.h"

#include <commctrl.h>

#include <algorithm>

#include "sys/text.h"

namespace ui {
namespace {
// The window's height includes its dropped list, and this is the least it gets.
constexpr int kDropHeight = 200;
}

EditComboBox::EditComboBox(Control* parent, std::string name) : EditComboBox(parent, parent, std::move(name)) {}

EditComboBox::EditComboBox(Component* owner, Control* parent, std::string name)
    : Control(owner, parent, std::move(name)) {
  // The height given here is the drop height, not the closed height.
  CreateHandle(L"COMBOBOX", WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0,
               145, kDropHeight);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  // The edit field is subclassed with id 1 and this object as reference data; if GetComboBoxInfo
  // fails, the edit gets no subclass.
  if (GetComboBoxInfo(Handle(), &info) && info.hwndItem)
    SetWindowSubclass(info.hwndItem, EditProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK EditComboBox::EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR self) {
  if (message == WM_KEYDOWN) {
    WORD key = static_cast<WORD>(wParam);
    // When DoKeyDown returns true, the edit window never sees the key.
    if (reinterpret_cast<EditComboBox*>(self)->DoKeyDown(key)) return 0;
  } else if (message == WM_CHAR && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
    return 0;  // no beep for the keys the form takes
  } else if (message == WM_NCDESTROY) {
    // The subclass is removed on WM_NCDESTROY so that it does not outlive the window.
    RemoveWindowSubclass(hwnd, EditProc, id);
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

void EditComboBox::SetItems(const std::vector<std::string>& items) {
  // CB_RESETCONTENT also clears the edit field, so the text is saved and put back afterwards.
  std::string text = Caption();
  SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
  for (const std::string& item : items) AddItem(item);
  SetCaption(text);
}

void EditComboBox::AddItem(const std::string& text) {
  SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sys::Widen(text).c_str()));
}

int EditComboBox::Count() const { return static_cast<int>(SendMessageW(Handle(), CB_GETCOUNT, 0, 0)); }

std::vector<std::string> EditComboBox::Items() const {
  std::vector<std::string> items;
  for (int i = 0, n = Count(); i < n; ++i) {
    std::wstring text(SendMessageW(Handle(), CB_GETLBTEXTLEN, i, 0), L'\0');
    SendMessageW(Handle(), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    items.push_back(sys::Narrow(text));
  }
  return items;
}

void EditComboBox::SetBounds(int left, int top, int width, int height) {
  // The height never goes below kDropHeight, so the list always has room to drop.
  Control::SetBounds(left, top, width, std::max(height, kDropHeight));
}

bool EditComboBox::Command(WORD code) {
  if (code == CBN_SELCHANGE) {
    // The edit field takes the chosen item only after this notice: it is put there first.
    int index = static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
    // Guards against CB_GETCURSEL returning -1 (no selection).
    if (index >= 0 && index < Count()) SetCaption(Items()[static_cast<size_t>(index)]);
  } else if (code != CBN_EDITCHANGE) {
    // Any other notification is left unhandled.
    return false;
  }
  if (OnChange) OnChange();
  return true;
}

}  // namespace ui
