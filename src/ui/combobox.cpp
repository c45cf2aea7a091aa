/*
 * Wraps a native drop-down-list combo box whose items live in the window itself and are read back
 * and rewritten through CB_ messages. With an image list the control is owner-drawn: the parent's
 * WM_DRAWITEM reaches DrawItem, which paints picture i before the text of item i. The owner-draw
 * style cannot be changed on a live window, so turning pictures on or off makes SetImages save the
 * items and selection, recreate the handle and restore both. The window height always leaves room
 * for the dropped list.
 */
#include "ui/combobox.h"

#include <algorithm>

#include "sys/text.h"
#include "ui/imagelist.h"

namespace ui {
namespace {
// Height given at creation and the floor SetBounds keeps, so the drop-down list has room to open.
constexpr int kDropHeight = 200;
constexpr DWORD kPictureStyle = CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
}  // namespace

ComboBox::ComboBox(Control* parent, std::string name) : ComboBox(parent, parent, std::move(name)) {}

ComboBox::ComboBox(Component* owner, Control* parent, std::string name)
    : ComboBox(owner, parent, std::move(name), nullptr) {}

ComboBox::ComboBox(Component* owner, Control* parent, std::string name, ImageList* images)
    : Control(owner, parent, std::move(name)), images_(images) {
  // The height includes the drop-down list. With pictures the items are drawn here from the start.
  DWORD style = WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | WS_VSCROLL | CBS_DROPDOWNLIST;
  if (images) style |= kPictureStyle;
  CreateHandle(L"COMBOBOX", style, 0, 145, kDropHeight);
  if (images) FitItemHeight();
}

ComboBox::ComboBox(Component* owner, Control* parent, Args args)
    : ComboBox(owner, parent, std::move(args.name), args.images) {
  if (!args.items.empty()) SetItems(args.items);
  ApplyArgs(args);
}

void ComboBox::SetImages(ImageList* images) {
  // Only a change between having pictures and having none touches the style; swapping one list for
  // another just repaints.
  bool drawn = images_ != nullptr;
  images_ = images;
  if (drawn == (images != nullptr)) {
    Invalidate();
    return;
  }
  std::vector<std::string> items = Items();
  int index = ItemIndex();
  // WS_VISIBLE and WS_DISABLED are cleared here because RecreateHandle adds them back from the
  // control's own visible and enabled state.
  DWORD style = static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE)) & ~(WS_VISIBLE | WS_DISABLED);
  style = images ? style | kPictureStyle : style & ~kPictureStyle;
  RecreateHandle(style);
  if (images) FitItemHeight();
  // The new window starts empty, so the saved texts and selection are put back; a saved -1 stays
  // no selection.
  SetItems(items);
  SetItemIndex(index);
}

void ComboBox::FitItemHeight() {
  // Room for a picture and for a line of text, whichever is higher.
  TEXTMETRICW metrics{};
  HDC dc = GetDC(Handle());
  HGDIOBJ old = SelectObject(dc, FontHandle());
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(Handle(), dc);
  // Example: 16-pixel text and 20-pixel pictures give 22-pixel items. wParam 0 sets the list
  // items' height, -1 the selection field's.
  int height = std::max(static_cast<int>(metrics.tmHeight), images_->Height()) + 2;
  SendMessageW(Handle(), CB_SETITEMHEIGHT, 0, height);
  SendMessageW(Handle(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), height);
}

bool ComboBox::DrawItem(const DRAWITEMSTRUCT& item) {
  if (!images_) return false;
  HDC dc = item.hDC;
  bool selected = (item.itemState & ODS_SELECTED) != 0;
  FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // itemID -1 comes with an empty list or no selection: only the background is painted.
  if (item.itemID == static_cast<UINT>(-1)) return true;
  int index = static_cast<int>(item.itemID);
  int left = item.rcItem.left + 2;
  // Items beyond the picture count get no picture, but their text still starts after the picture
  // column.
  if (index < images_->Count()) {
    int top = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - images_->Height()) / 2;
    ImageList_Draw(images_->Handle(), index, dc, left, top, ILD_TRANSPARENT);
  }
  left += images_->Width() + 4;
  std::wstring text(SendMessageW(Handle(), CB_GETLBTEXTLEN, index, 0), L'\0');
  SendMessageW(Handle(), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  HGDIOBJ old = SelectObject(dc, FontHandle());
  RECT r = item.rcItem;
  r.left = left;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SelectObject(dc, old);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
  return true;
}

void ComboBox::SetItems(const std::vector<std::string>& items) {
  SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
  for (const std::string& item : items)
    SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sys::Widen(item).c_str()));
}

int ComboBox::Count() const { return static_cast<int>(SendMessageW(Handle(), CB_GETCOUNT, 0, 0)); }

std::vector<std::string> ComboBox::Items() const {
  std::vector<std::string> items;
  for (int i = 0, n = Count(); i < n; ++i) {
    std::wstring text(SendMessageW(Handle(), CB_GETLBTEXTLEN, i, 0), L'\0');
    SendMessageW(Handle(), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    items.push_back(sys::Narrow(text));
  }
  return items;
}

int ComboBox::ItemIndex() const { return static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0)); }

void ComboBox::SetItemIndex(int index) {
  // Any index outside 0..Count()-1 becomes -1, which clears the selection.
  SendMessageW(Handle(), CB_SETCURSEL, index >= 0 && index < Count() ? index : -1, 0);
}

std::string ComboBox::Caption() const {
  int index = ItemIndex();
  if (index < 0) return {};
  return Items()[index];
}

int ComboBox::WidestItem() const {
  HDC dc = GetDC(Handle());
  HGDIOBJ old = SelectObject(dc, FontHandle());
  int widest = 0;
  for (const std::string& item : Items()) {
    std::wstring text = sys::Widen(item);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    widest = std::max(widest, static_cast<int>(size.cx));
  }
  SelectObject(dc, old);
  ReleaseDC(Handle(), dc);
  return widest;
}

void ComboBox::SetBounds(int left, int top, int width, int height) {
  // Smaller heights are raised, e.g. 21 becomes kDropHeight, so the list never loses its room.
  Control::SetBounds(left, top, width, std::max(height, kDropHeight));
}

bool ComboBox::Command(WORD code) {
  // CB_SETCURSEL from code sends no CBN_SELCHANGE, so SetItemIndex never fires OnChange.
  if (code != CBN_SELCHANGE) return false;
  if (OnChange) OnChange();
  return true;
}

}  // namespace ui
