#include "ui/listview.h"

#include <windowsx.h>

#include "sys/text.h"

namespace ui {

ListView::ListView(Control* parent, std::string name) : ListView(parent, parent, std::move(name)) {}

ListView::ListView(Component* owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {
  INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&init);
  CreateHandle(WC_LISTVIEWW, WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL,
               WS_EX_CLIENTEDGE, 250, 150);
  ListView_SetExtendedListViewStyle(Handle(), LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
}

void ListView::AddColumn(const std::string& caption, int width) {
  std::wstring text = sys::Widen(caption);
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = text.data();
  column.cx = width < 0 ? ScaleValue(120) : ScaleValue(width);
  SendMessageW(Handle(), LVM_INSERTCOLUMNW, columns_++, reinterpret_cast<LPARAM>(&column));
  if (width < 0) ListView_SetColumnWidth(Handle(), columns_ - 1, LVSCW_AUTOSIZE_USEHEADER);
}

std::string ListView::ColumnCaption(int column) const {
  wchar_t text[256] = {};
  LVCOLUMNW info{};
  info.mask = LVCF_TEXT;
  info.pszText = text;
  info.cchTextMax = 256;
  SendMessageW(Handle(), LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&info));
  return sys::Narrow(text);
}

void ListView::SetColumnCaption(int column, const std::string& caption) {
  std::wstring text = sys::Widen(caption);
  LVCOLUMNW info{};
  info.mask = LVCF_TEXT;
  info.pszText = text.data();
  SendMessageW(Handle(), LVM_SETCOLUMNW, column, reinterpret_cast<LPARAM>(&info));
}

int ListView::Count() const { return ListView_GetItemCount(Handle()); }

int ListView::InsertRow(int index, const std::vector<std::string>& texts) {
  if (index < 0 || index > Count()) index = Count();
  std::wstring caption = sys::Widen(texts.empty() ? std::string() : texts[0]);
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = index;
  item.pszText = caption.data();
  item.iImage = I_IMAGENONE;  // a row shows a picture only when given one
  index = static_cast<int>(SendMessageW(Handle(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  for (size_t i = 1; i < texts.size(); ++i) {
    std::wstring text = sys::Widen(texts[i]);
    LVITEMW sub{};
    sub.iSubItem = static_cast<int>(i);
    sub.pszText = text.data();
    SendMessageW(Handle(), LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&sub));
  }
  return index;
}

void ListView::DeleteRow(int index) {
  if (index >= 0 && index < Count()) ListView_DeleteItem(Handle(), index);
}

void ListView::Clear() { ListView_DeleteAllItems(Handle()); }

std::string ListView::CellText(int row, int column) const {
  wchar_t text[1024] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 1024;
  SendMessageW(Handle(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  return sys::Narrow(text);
}

int ListView::SelectedIndex() const { return ListView_GetNextItem(Handle(), -1, LVNI_SELECTED); }

void ListView::SetSelectedIndex(int index) {
  ListView_SetItemState(Handle(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (index >= 0) ListView_SetItemState(Handle(), index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void ListView::MoveRow(int from, int target) {
  if (from < 0 || from >= Count() || target == from) return;
  std::vector<std::string> texts;
  for (int c = 0; c < columns_; ++c) texts.push_back(CellText(from, c));
  int inserted = InsertRow(target, texts);
  DeleteRow(inserted <= from ? from + 1 : from);
}

int ListView::RowAt(int x, int y) const {
  LVHITTESTINFO hit{};
  hit.pt = {x, y};
  int index = ListView_HitTest(Handle(), &hit);
  return (hit.flags & LVHT_ONITEM) ? index : -1;
}

int ListView::AddItem(const std::string& caption, const std::vector<std::string>& subItems, int imageIndex) {
  std::vector<std::string> texts{caption};
  texts.insert(texts.end(), subItems.begin(), subItems.end());
  settingCheck_ = true;
  int index = InsertRow(-1, texts);
  if (imageIndex >= 0) {
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = index;
    item.iImage = imageIndex;
    SendMessageW(Handle(), LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  settingCheck_ = false;
  return index;
}

void ListView::ChangeScale(int multiplier, int divider) {
  Control::ChangeScale(multiplier, divider);
  for (int column = 0; column < columns_; ++column)
    ListView_SetColumnWidth(Handle(), column, MulDiv(ListView_GetColumnWidth(Handle(), column), multiplier, divider));
}

void ListView::SetShowColumnHeaders(bool show) { ChangeStyle(show ? 0 : LVS_NOCOLUMNHEADER, show ? LVS_NOCOLUMNHEADER : 0); }

void ListView::SetSmallImages(HIMAGELIST images) { ListView_SetImageList(Handle(), images, LVSIL_SMALL); }

void ListView::SetCheckBoxes(bool checkBoxes) {
  ListView_SetExtendedListViewStyleEx(Handle(), LVS_EX_CHECKBOXES, checkBoxes ? LVS_EX_CHECKBOXES : 0);
}

bool ListView::Checked(int row) const { return ListView_GetCheckState(Handle(), row) != 0; }

void ListView::SetChecked(int row, bool checked) {
  settingCheck_ = true;
  ListView_SetCheckState(Handle(), row, checked);
  settingCheck_ = false;
}

bool ListView::Notify(NMHDR& header, LRESULT& result) {
  if (header.code == LVN_ITEMCHANGED) {
    auto& nm = reinterpret_cast<NMLISTVIEW&>(header);
    if (!settingCheck_ && OnItemChecked && (nm.uChanged & LVIF_STATE) &&
        ((nm.uNewState ^ nm.uOldState) & LVIS_STATEIMAGEMASK) && (nm.uOldState & LVIS_STATEIMAGEMASK))
      OnItemChecked(nm.iItem);
    return false;
  }
  if (header.code == LVN_BEGINDRAG) {
    dragged_ = reinterpret_cast<NMLISTVIEW&>(header).iItem;
    SetCapture(Handle());
    return true;
  }
  return false;
}

LRESULT ListView::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == Handle() && dragged_ >= 0) {
    if (message == WM_LBUTTONUP) {
      int from = dragged_;
      dragged_ = -1;
      ReleaseCapture();
      int target = RowAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      MoveRow(from, target < 0 ? Count() : target);
      return 0;
    }
    if (message == WM_CAPTURECHANGED) dragged_ = -1;
  }
  return Control::WindowProc(hwnd, message, wParam, lParam);
}

}  // namespace ui
