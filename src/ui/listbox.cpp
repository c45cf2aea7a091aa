/*
 * Wraps the Win32 LISTBOX control, sending one window message per operation. The ItemInserted,
 * ItemDeleted and ItemsCleared hooks let subclasses keep their own per-item state in step with the
 * window, as CheckListBox does with checks_. Multi-select, sorting and the switch between one and
 * several columns need a new window, so Rebuild saves each item's text, data, selection and mark
 * and adds them back. CheckListBox draws a check box in every item and toggles it on clicks inside
 * the box and on the space key.
 */
#include "ui/listbox.h"

#include <windowsx.h>

#include <algorithm>

#include "sys/text.h"

namespace ui {
namespace {

// LBS_NOINTEGRALHEIGHT keeps the height that was asked for instead of rounding it to whole items.
constexpr DWORD kListStyle = WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;

}  // namespace

ListBox::ListBox(Control* parent, std::string name) : ListBox(parent, parent, std::move(name)) {}

ListBox::ListBox(Component* owner, Control* parent, std::string name) : ListBox(owner, parent, std::move(name), 0) {}

// Subclasses add their own style bits here, such as owner drawing.
ListBox::ListBox(Component* owner, Control* parent, std::string name, DWORD style)
    : Control(owner, parent, std::move(name)) {
  CreateHandle(L"LISTBOX", kListStyle | style, WS_EX_CLIENTEDGE, 121, 97);
}

ListBox::ListBox(Component* owner, Control* parent, Args args) : ListBox(owner, parent, std::move(args.name)) {
  // Items go in before the index is set, so that the index exists when it is selected.
  if (!args.items.empty()) SetItems(args.items);
  if (args.itemIndex >= 0) SetItemIndex(args.itemIndex);
  ApplyArgs(args);
}

std::vector<std::string> ListBox::Items() const {
  std::vector<std::string> items;
  for (int i = 0; i < Count(); ++i) items.push_back(ItemText(i));
  return items;
}

void ListBox::SetItems(const std::vector<std::string>& items) {
  BeginUpdate();
  Clear();
  for (const std::string& item : items) AddItem(item);
  EndUpdate();
}

int ListBox::Count() const { return static_cast<int>(SendMessageW(Handle(), LB_GETCOUNT, 0, 0)); }

int ListBox::AddItem(const std::string& text) {
  auto index =
      static_cast<int>(SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sys::Widen(text).c_str())));
  if (index >= 0) ItemInserted(index);
  return index;
}

int ListBox::InsertItem(int index, const std::string& text) {
  // An index out of range appends. A sorted list ignores the position entirely and places the item
  // itself.
  if (index < 0 || index > Count()) index = Count();
  if (GetWindowLongW(Handle(), GWL_STYLE) & LBS_SORT) return AddItem(text);
  index = static_cast<int>(
      SendMessageW(Handle(), LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(sys::Widen(text).c_str())));
  if (index >= 0) ItemInserted(index);
  return index;
}

void ListBox::DeleteItem(int index) {
  if (index < 0 || index >= Count()) return;
  SendMessageW(Handle(), LB_DELETESTRING, index, 0);
  ItemDeleted(index);
}

void ListBox::Clear() {
  SendMessageW(Handle(), LB_RESETCONTENT, 0, 0);
  ItemsCleared();
}

std::string ListBox::ItemText(int index) const {
  auto length = SendMessageW(Handle(), LB_GETTEXTLEN, index, 0);
  // A bad index returns LB_ERR, a negative value, and gives an empty string.
  if (length <= 0) return {};
  // One extra character leaves room for the terminating null that LB_GETTEXT writes.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  length = SendMessageW(Handle(), LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(std::max<LRESULT>(length, 0)));
  return sys::Narrow(text);
}

intptr_t ListBox::ItemData(int index) const {
  LRESULT data = SendMessageW(Handle(), LB_GETITEMDATA, index, 0);
  // A bad index makes LB_GETITEMDATA return LB_ERR, which is read here as 0.
  return data == LB_ERR ? 0 : static_cast<intptr_t>(data);
}

void ListBox::SetItemData(int index, intptr_t data) { SendMessageW(Handle(), LB_SETITEMDATA, index, data); }

namespace {

bool MultiSelect(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) != 0; }

}  // namespace

int ListBox::ItemIndex() const {
  // With single selection LB_GETCURSEL already returns -1 when nothing is chosen. With
  // multi-select the caret item counts, but only while something is selected, because the caret
  // can rest on an unselected item.
  if (!MultiSelect(Handle())) return static_cast<int>(SendMessageW(Handle(), LB_GETCURSEL, 0, 0));
  if (SelectedCount() == 0) return -1;
  return static_cast<int>(SendMessageW(Handle(), LB_GETCARETINDEX, 0, 0));
}

void ListBox::SetItemIndex(int index) {
  if (index < 0 || index >= Count()) index = -1;
  if (!MultiSelect(Handle())) {
    SendMessageW(Handle(), LB_SETCURSEL, index, 0);
    return;
  }
  // An index of -1 applies LB_SETSEL to every item, so this clears all selections first.
  SendMessageW(Handle(), LB_SETSEL, FALSE, -1);
  if (index < 0) return;
  SendMessageW(Handle(), LB_SETSEL, TRUE, index);
  // Moving the caret to the item makes ItemIndex report it afterwards.
  SendMessageW(Handle(), LB_SETCARETINDEX, index, FALSE);
}

bool ListBox::Selected(int index) const { return SendMessageW(Handle(), LB_GETSEL, index, 0) > 0; }

void ListBox::SetSelected(int index, bool selected) {
  if (MultiSelect(Handle()))
    SendMessageW(Handle(), LB_SETSEL, selected, index);
  else if (selected)
    SendMessageW(Handle(), LB_SETCURSEL, index, 0);
  else if (ItemIndex() == index)
    SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

int ListBox::SelectedCount() const {
  if (MultiSelect(Handle())) return static_cast<int>(SendMessageW(Handle(), LB_GETSELCOUNT, 0, 0));
  return ItemIndex() >= 0 ? 1 : 0;
}

int ListBox::TopIndex() const { return static_cast<int>(SendMessageW(Handle(), LB_GETTOPINDEX, 0, 0)); }

void ListBox::SetTopIndex(int index) { SendMessageW(Handle(), LB_SETTOPINDEX, index, 0); }

int ListBox::ItemAt(int x, int y) const {
  LRESULT hit = SendMessageW(Handle(), LB_ITEMFROMPOINT, 0, MAKELPARAM(x, y));
  // The high word is non-zero when the point lies outside the client area; the low word is the
  // nearest item.
  return HIWORD(hit) ? -1 : static_cast<int>(LOWORD(hit));
}

void ListBox::Rebuild(DWORD style) {
  struct Kept {
    std::string text;
    intptr_t data;
    bool selected, mark;
  };
  std::vector<Kept> kept;
  // Everything is captured before the window is recreated, since the new window starts empty.
  for (int i = 0; i < Count(); ++i) kept.push_back({ItemText(i), ItemData(i), Selected(i), ItemMark(i)});
  int top = TopIndex();
  RecreateHandle(style & ~(WS_VISIBLE | WS_DISABLED));
  // The hooks reset subclass state so that re-adding the items can build it again from scratch.
  ItemsCleared();
  // Subclasses set font-dependent item heights here, and the new window does not have them yet.
  FontChanged();
  // Sorting may move the items: each takes its data, choice and mark along.
  for (const Kept& item : kept) {
    // A sorted list may place the item anywhere, so the returned index is used for everything that
    // follows.
    int index = AddItem(item.text);
    if (index < 0) continue;
    SetItemData(index, item.data);
    if (item.selected) SetSelected(index, true);
    SetItemMark(index, item.mark);
  }
  SetTopIndex(top);
  FitColumns();
}

void ListBox::SetMultiSelect(bool multiSelect) {
  if (MultiSelect(Handle()) == multiSelect) return;
  DWORD style = static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE)) & ~(LBS_EXTENDEDSEL | LBS_MULTIPLESEL);
  // Turning multi-select on always uses the extended mode, never LBS_MULTIPLESEL.
  Rebuild(multiSelect ? style | LBS_EXTENDEDSEL : style);
}

void ListBox::SetSorted(bool sorted) {
  DWORD style = static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE));
  if (((style & LBS_SORT) != 0) == sorted) return;
  Rebuild(sorted ? style | LBS_SORT : style & ~LBS_SORT);
}

void ListBox::SetColumns(int columns) {
  columns = std::max(columns, 0);
  if (columns == columns_) return;
  // The style changes only when the count crosses 1. Going from 2 to 3 columns just refits the
  // widths, while going from 1 to 2 rebuilds the window.
  bool multi = columns > 1, wasMulti = columns_ > 1;
  columns_ = columns;
  if (multi == wasMulti) {
    FitColumns();
    return;
  }
  DWORD style = static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE));
  // Several columns scroll sideways, so the vertical scroll bar is swapped for a horizontal one.
  Rebuild(multi ? (style | LBS_MULTICOLUMN | WS_HSCROLL) & ~WS_VSCROLL
                : (style & ~(LBS_MULTICOLUMN | WS_HSCROLL)) | WS_VSCROLL);
}

void ListBox::FitColumns() {
  // A 300-pixel client with 4 columns gives 75-pixel columns; the width never goes below 1.
  if (columns_ > 1) SendMessageW(Handle(), LB_SETCOLUMNWIDTH, std::max(ClientWidth() / columns_, 1), 0);
}

bool ListBox::Command(WORD code) {
  if (code == LBN_SELCHANGE) {
    Click();
    return true;
  }
  return false;
}

LRESULT ListBox::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = Control::WindowProc(hwnd, message, wParam, lParam);
  // Runs after the base has handled the message, so the fit uses the new client width.
  if (message == WM_SIZE && hwnd == Handle()) FitColumns();
  return result;
}

CheckListBox::CheckListBox(Control* parent, std::string name) : CheckListBox(parent, parent, std::move(name)) {}

CheckListBox::CheckListBox(Component* owner, Control* parent, std::string name)
    : ListBox(owner, parent, std::move(name), LBS_OWNERDRAWFIXED | LBS_HASSTRINGS) {
  FontChanged();
}

bool CheckListBox::Checked(int index) const {
  return index >= 0 && index < static_cast<int>(checks_.size()) && checks_[index];
}

void CheckListBox::SetChecked(int index, bool checked) {
  if (index < 0 || index >= static_cast<int>(checks_.size()) || checks_[index] == checked) return;
  checks_[index] = checked;
  RECT r{};
  if (SendMessageW(Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)) != LB_ERR)
    InvalidateRect(Handle(), &r, TRUE);
}

void CheckListBox::ItemInserted(int index) {
  // The position is clamped to the end, so an index past the stored checks still inserts without
  // overflowing.
  checks_.insert(checks_.begin() + std::min<size_t>(index, checks_.size()), false);
}

void CheckListBox::ItemDeleted(int index) {
  // Indexes past the stored checks are ignored.
  if (index < static_cast<int>(checks_.size())) checks_.erase(checks_.begin() + index);
}

void CheckListBox::ItemsCleared() { checks_.clear(); }

int CheckListBox::BoxSize() const {
  // The box is at most 13 pixels and always 2 less than the item height, so it fits inside the
  // item.
  return std::min(13, static_cast<int>(SendMessageW(Handle(), LB_GETITEMHEIGHT, 0, 0)) - 2);
}

void CheckListBox::FontChanged() {
  // The item height is the line height plus 2, but never below 15, which keeps room for the full
  // 13-pixel box.
  SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, std::max(LineHeight(FontHandle()) + 2, 15));
  Invalidate();
}

void CheckListBox::UserToggle(int index) {
  if (index < 0 || index >= Count()) return;
  SetChecked(index, !Checked(index));
  // OnClickCheck fires only for toggles the user makes, never for SetChecked.
  if (OnClickCheck) OnClickCheck(index);
}

bool CheckListBox::DrawItem(const DRAWITEMSTRUCT& item) {
  // An item ID of -1 comes with an empty list that has the focus, and only the focus rectangle is
  // drawn.
  if (item.itemID == static_cast<UINT>(-1)) {
    if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
    return true;
  }
  int index = static_cast<int>(item.itemID);
  bool selected = (item.itemState & ODS_SELECTED) != 0;
  RECT r = item.rcItem;
  FillRect(item.hDC, &r, ColorBrush(EffectiveColor()));
  int box = BoxSize();
  // The box is centred vertically: in a 20-pixel item a 13-pixel box starts 3 pixels down.
  RECT check{r.left + 2, r.top + (r.bottom - r.top - box) / 2, 0, 0};
  check.right = check.left + box;
  check.bottom = check.top + box;
  DrawFrameControl(
      item.hDC, &check, DFC_BUTTON,
      DFCS_BUTTONCHECK | DFCS_FLAT | (Checked(index) ? DFCS_CHECKED : 0) | (Enabled() ? 0 : DFCS_INACTIVE));
  RECT text = r;
  text.left = check.right + 4;
  // The highlight covers only the text area to the right of the box.
  if (selected) FillRect(item.hDC, &text, ColorBrush(clHighlight));
  std::wstring caption = sys::Widen(ItemText(index));
  HGDIOBJ old = SelectObject(item.hDC, FontHandle());
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, ToColorRef(!Enabled() ? clGrayText : selected ? clHighlightText : GetFont().color));
  RECT inner = text;
  inner.left += 2;
  DrawTextW(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &inner,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(item.hDC, old);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &text);
  return true;
}

LRESULT CheckListBox::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == Handle()) {
    switch (message) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK: {
        int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
        int index = ItemAt(x, y);
        RECT r{};
        if (index >= 0 && SendMessageW(Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)) != LB_ERR &&
            x >= r.left && x < r.left + BoxSize() + 4) {
          // A double-click is passed on as a plain button-down, so the base selects and focuses
          // the item, and the second click of a double-click also toggles.
          LRESULT result = ListBox::WindowProc(hwnd, WM_LBUTTONDOWN, wParam, lParam);
          UserToggle(index);
          return result;
        }
        break;
      }
      case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
          WORD key = VK_SPACE;
          // DoKeyDown may handle the key or replace it. Only a space that is still a space toggles
          // the caret item; a replaced key goes to the default window procedure.
          if (DoKeyDown(key)) return 0;
          if (key == VK_SPACE) {
            UserToggle(static_cast<int>(SendMessageW(Handle(), LB_GETCARETINDEX, 0, 0)));
            return 0;
          }
          return DefaultWindowProc(hwnd, message, key, lParam);
        }
        break;
    }
  }
  return ListBox::WindowProc(hwnd, message, wParam, lParam);
}

}  // namespace ui
