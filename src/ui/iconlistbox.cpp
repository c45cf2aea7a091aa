/*
 * Shows a list of icons in an owner-drawn, multi-column list box. Each item's text is only its
 * index, and drawing looks up icons_ by that index. The list destroys its icons when they are
 * replaced and when the list itself is destroyed.
 */
#include "ui/iconlistbox.h"

#include "ui/graphics.h"

namespace ui {

IconListBox::IconListBox(Control* parent, std::string name) : IconListBox(parent, parent, std::move(name)) {}

IconListBox::IconListBox(Component* owner, Control* parent, std::string name)
    : ListBox(owner, parent, std::move(name), LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_MULTICOLUMN | WS_HSCROLL) {
  // Sends the default itemSize_ to the new window, since the list box does not know it yet.
  SetItemSize(itemSize_);
}

IconListBox::~IconListBox() { DestroyIcons(); }

void IconListBox::DestroyIcons() {
  for (HICON icon : icons_)
    if (icon) DestroyIcon(icon);
  icons_.clear();
}

void IconListBox::SetIcons(std::vector<HICON> icons) {
  std::vector<std::string> texts;
  for (size_t i = 0; i < icons.size(); ++i) texts.push_back(std::to_string(i));
  // The old items are removed before their icons are destroyed, so no item is left pointing at a
  // destroyed handle.
  Clear();
  DestroyIcons();
  icons_ = std::move(icons);
  SetItems(texts);
}

HICON IconListBox::Icon(int index) const {
  return index >= 0 && index < static_cast<int>(icons_.size()) ? icons_[index] : nullptr;
}

void IconListBox::SetItemSize(int size) {
  itemSize_ = size;
  // The same scaled value sets both the item height and the column width, which makes each cell
  // square.
  int pixels = ScaleValue(size);
  SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, pixels);
  SendMessageW(Handle(), LB_SETCOLUMNWIDTH, pixels, 0);
  Invalidate();
}

bool IconListBox::DrawItem(const DRAWITEMSTRUCT& item) {
  // An item ID of -1 comes with an empty list; there is nothing to draw.
  if (item.itemID == static_cast<UINT>(-1)) return true;
  bool selected = (item.itemState & ODS_SELECTED) != 0;
  RECT r = item.rcItem;
  FillRect(item.hDC, &r, ColorBrush(selected ? clHighlight : clWindow));
  if (HICON icon = Icon(static_cast<int>(item.itemID)))
    DrawIconEx(item.hDC, r.left + 2, r.top + 2, icon, 0, 0, 0, nullptr, DI_NORMAL);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &r);
  return true;
}

}  // namespace ui
