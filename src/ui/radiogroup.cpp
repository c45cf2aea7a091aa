/*
 * Draws a captioned frame holding one BS_AUTORADIOBUTTON child per item string, made anew whenever
 * the list changes. itemIndex_ is the chosen item (-1 for none); ShowIndex writes it into the
 * buttons' check marks and tab stops, Arrange lays the buttons out in columns below the caption,
 * and Choose is the path from the user's choice to Click. WindowProc handles both the group window
 * and its buttons: arrow keys on a button move the choice with wrap-around, and focus given to the
 * group goes on to the chosen button.
 */
#include "ui/radiogroup.h"

#include <algorithm>

#include "sys/text.h"
#include "ui/panel.h"

namespace ui {

RadioGroup::RadioGroup(Control* parent, std::string name) : RadioGroup(parent, parent, std::move(name)) {}

RadioGroup::RadioGroup(Component* owner, Control* parent, std::string name)
    : PaintedControl(owner, parent, std::move(name)) {
  SetTracksClicks(false);  // OnClick is the choice of another item
  CreateHandle(ContainerClass(), WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, 185, 105);
}

RadioGroup::RadioGroup(Component* owner, Control* parent, Args args) : RadioGroup(owner, parent, std::move(args.name)) {
  // An empty list makes no buttons.
  if (!args.items.empty()) SetItems(args.items);
  ApplyArgs(args);
}

void RadioGroup::SetCaption(const std::string& caption) {
  Control::SetCaption(caption);
  Invalidate();
}

void RadioGroup::SetItems(const std::vector<std::string>& items) {
  items_ = items;
  // Shrinking the list keeps the index in range: index 4 with two items becomes 1; an empty list
  // gives -1.
  if (itemIndex_ >= Count()) itemIndex_ = Count() - 1;
  Rebuild();
}

void RadioGroup::AddItem(const std::string& item) {
  items_.push_back(item);
  Rebuild();
}

void RadioGroup::SetItem(int index, const std::string& text) {
  if (index < 0 || index >= Count()) return;
  items_[index] = text;
  // The button is retexted in place, without a rebuild; an index out of range does nothing.
  SetWindowTextW(buttons_[index], sys::Widen(text).c_str());
}

void RadioGroup::SetItemIndex(int index) {
  // Any index out of range chooses none, and no button is checked.
  itemIndex_ = index >= 0 && index < Count() ? index : -1;
  ShowIndex();
}

void RadioGroup::SetColumns(int columns) {
  // At least one column, so Arrange never divides by zero.
  columns_ = std::max(columns, 1);
  Arrange();
}

bool RadioGroup::Focused() const {
  HWND focus = GetFocus();
  return focus && (focus == Handle() || std::find(buttons_.begin(), buttons_.end(), focus) != buttons_.end());
}

void RadioGroup::Rebuild() {
  HWND focus = GetFocus();
  // Destroying the buttons loses the focus; it goes back to the group after the rebuild, whose
  // WM_SETFOCUS passes it to the chosen button.
  bool hadFocus = std::find(buttons_.begin(), buttons_.end(), focus) != buttons_.end();
  for (HWND button : buttons_) DestroyWindow(button);
  buttons_.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    // The control identifier is the item index plus one; WS_GROUP on the first button only makes
    // all the buttons one group for keyboard navigation.
    HWND button = CreateWindowExW(0, L"BUTTON", sys::Widen(items_[i]).c_str(),
                                  WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0), 0, 0, 0, 0,
                                  Handle(), reinterpret_cast<HMENU>(i + 1), GetModuleHandleW(nullptr), nullptr);
    if (!button) throw Win32Error("CreateWindowEx BUTTON", GetLastError());
    AdoptWindow(button);
    buttons_.push_back(button);
  }
  Arrange();
  ShowIndex();
  if (hadFocus) SetFocus();
}

void RadioGroup::Arrange() {
  if (buttons_.empty()) return;
  int lineHeight = LineHeight(FontHandle());
  int count = Count();
  // Rows per column, rounded up: 5 items in 2 columns give 3.
  int perColumn = (count + columns_ - 1) / columns_;
  int buttonWidth = (Width() - 10) / columns_;
  int room = Height() - lineHeight - 5;
  int buttonHeight = room / perColumn;
  // Example: 185 by 105, line height 16, 5 items, 2 columns: room 84, buttons 87 by 28, top margin
  // 17; item 3 lands at 95, 17.
  int topMargin = lineHeight + 1 + (room % perColumn) / 2;
  for (int i = 0; i < count; ++i)
    SetWindowPos(buttons_[i], nullptr, (i / perColumn) * buttonWidth + 8, (i % perColumn) * buttonHeight + topMargin,
                 buttonWidth, buttonHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The checked button is the group's tab stop (the first one while none is checked).
void RadioGroup::ShowIndex() {
  for (int i = 0; i < Count(); ++i) {
    SendMessageW(buttons_[i], BM_SETCHECK, i == itemIndex_ ? BST_CHECKED : BST_UNCHECKED, 0);
    // With no chosen item the first button is the tab stop.
    bool stop = i == std::max(itemIndex_, 0);
    LONG style = GetWindowLongW(buttons_[i], GWL_STYLE);
    SetWindowLongW(buttons_[i], GWL_STYLE, stop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
  }
}

void RadioGroup::Choose(int index) {
  if (index < 0 || index >= Count()) return;
  // Choosing the chosen item again still rewrites the marks but fires no Click.
  bool changed = index != itemIndex_;
  itemIndex_ = index;
  ShowIndex();
  if (changed) Click();
}

int RadioGroup::IndexOf(HWND button) const {
  auto it = std::find(buttons_.begin(), buttons_.end(), button);
  return it == buttons_.end() ? -1 : static_cast<int>(it - buttons_.begin());
}

void RadioGroup::Paint(HDC dc) {
  RECT r{};
  GetClientRect(Handle(), &r);
  HGDIOBJ old = SelectObject(dc, FontHandle());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  RECT frame = r;
  // The frame starts half a text line down, so its top edge runs through the middle of the
  // caption.
  frame.top += metrics.tmHeight / 2;
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  std::wstring text = sys::Widen(Caption());
  if (!text.empty()) {
    SetBkColor(dc, ToColorRef(EffectiveColor()));
    // An opaque background in the control's colour blanks the frame line behind the caption.
    SetBkMode(dc, OPAQUE);
    SetTextColor(dc, ToColorRef(Enabled() ? GetFont().color : clGrayText));
    RECT textRect{8, 0, r.right - 8, metrics.tmHeight};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect, DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  SelectObject(dc, old);
}

LRESULT RadioGroup::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd != Handle()) {
    // A radio button of the group.
    switch (message) {
      case WM_KEYDOWN: {
        WORD key = static_cast<WORD>(wParam);
        // A key taken by the group's key handler goes no further.
        if (DoKeyDown(key)) return 0;
        int step = key == VK_UP || key == VK_LEFT ? -1 : key == VK_DOWN || key == VK_RIGHT ? 1 : 0;
        if (step && Count() > 0) {
          // Wraps around: with 3 items, up from item 0 gives (0 - 1 + 3) % 3 = 2.
          int index = (IndexOf(hwnd) + step + Count()) % Count();
          ::SetFocus(buttons_[index]);
          Choose(index);
          return 0;
        }
        return DefaultWindowProc(hwnd, message, key, lParam);
      }
      case WM_SETFOCUS:
        // Focus on a button is reported as the group's own focus.
        FocusReceived();
        return DefaultWindowProc(hwnd, message, wParam, lParam);
    }
    return PaintedControl::WindowProc(hwnd, message, wParam, lParam);
  }
  switch (message) {
    case WM_COMMAND:
      // Only commands from the group's own buttons are matched by handle; others go to the base.
      if (int index = IndexOf(reinterpret_cast<HWND>(lParam)); index >= 0) {
        // Other notifications of a button are swallowed without a choice.
        if (HIWORD(wParam) == BN_CLICKED) Choose(index);
        return 0;
      }
      break;
    // Focus given to the group moves to the chosen button, or the first when none is chosen.
    case WM_SETFOCUS:
      if (!buttons_.empty()) {
        ::SetFocus(buttons_[std::max(itemIndex_, 0)]);
        return 0;
      }
      break;
    case WM_SIZE:
      // The buttons are laid out again for the new size.
      Arrange();
      break;
  }
  return PaintedControl::WindowProc(hwnd, message, wParam, lParam);
}

}  // namespace ui
