/*
 * Wraps the Win32 list-view control in two modes. In the normal mode each row's lParam points to
 * an Item kept in items_, which holds user data, a text colour and a sort place, and
 * LVN_DELETEITEM erases that entry, so any deletion through the window frees it. In virtual mode
 * (LVS_OWNERDATA) the window holds only a row count: rows come from OnData through a one-row
 * cache, checks live in virtualChecks_, and SetItemCount throttles the count the window sees, with
 * ShowItemCount flushing it first wherever the window's rows must match Count(). Changes made by
 * code run under a CodeChange guard, and the notification handlers test codeChanges_, so the check
 * and selection events fire for the user's changes.
 */
#include "ui/listview.h"

#include <windowsx.h>

#include <algorithm>
#include <numeric>

#include "sys/text.h"
#include "ui/application.h"
#include "ui/imagelist.h"

namespace ui {
namespace {

// State image indexes are 1-based in the top state bits: with LVS_EX_CHECKBOXES, image 1 is the
// empty box and image 2 the checked one.
constexpr UINT kCheckedState = INDEXTOSTATEIMAGEMASK(2);
constexpr UINT kUncheckedState = INDEXTOSTATEIMAGEMASK(1);

// Copies into a fixed buffer of `size` wide characters, cutting the text to size - 1 and always
// terminating it. With size 4, "hello" becomes "hel". A null buffer or a size of zero or less
// writes nothing.
void CopyText(const std::string& text, wchar_t* buffer, int size) {
  if (!buffer || size <= 0) return;
  std::wstring wide = sys::Widen(text);
  size_t length = std::min(wide.size(), static_cast<size_t>(size - 1));
  std::copy_n(wide.data(), length, buffer);
  buffer[length] = 0;
}

}  // namespace

// The parent doubles as the owner.
ListView::ListView(Control* parent, std::string name) : ListView(parent, parent, std::move(name)) {}

// Starts as a single-select report view with grid lines, full-row selection and info tips; the
// common-control classes must be registered before the window is created.
ListView::ListView(Component* owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {
  INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&init);
  CreateHandle(WC_LISTVIEWW, WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL,
               WS_EX_CLIENTEDGE, 250, 150);
  ApplyExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP, 0);
}

// Only the optional fields that are set are applied. Columns are added after the view style and
// header settings, and the image lists after the columns.
ListView::ListView(Component* owner, Control* parent, Args args) : ListView(owner, parent, std::move(args.name)) {
  if (args.viewStyle) SetViewStyle(*args.viewStyle);
  if (args.showColumnHeaders) SetShowColumnHeaders(*args.showColumnHeaders);
  if (args.gridLines) SetGridLines(*args.gridLines);
  for (const Column& column : args.columns) AddColumn(column.caption, column.width);
  if (args.smallImages) SetSmallImages(args.smallImages);
  if (args.largeImages) SetLargeImages(args.largeImages);
  ApplyArgs(args);
}

namespace {

constexpr DWORD kCountInterval = 100;  // ms between counts given to a virtual list's window

}  // namespace

// A pending count timer would call ShowItemCount on this object, so it is stopped first.
ListView::~ListView() {
  if (countTimer_) App().StopTimer(countTimer_);
  // The items' bookkeeping goes with the object; the window may still paint or notify before it goes.
  OnItemChecking = nullptr;
  OnItemChecked = nullptr;
  OnSelectItem = nullptr;
  OnData = nullptr;
  // Deleting the rows while the object still lives lets each LVN_DELETEITEM erase its Item, so the
  // window keeps no lParam pointing into items_. A virtual list holds no such pointers.
  if (Handle() && !virtual_) {
    CodeChange code(*this);
    ListView_DeleteAllItems(Handle());
  }
}

// Every bit in `add | remove` is masked and only the `add` bits are set, so the `remove` bits are
// cleared. With add = GRIDLINES and remove = 0, nothing else changes.
void ListView::ApplyExtendedStyle(DWORD add, DWORD remove) {
  ListView_SetExtendedListViewStyleEx(Handle(), add | remove, add);
}

void ListView::SetViewStyle(ListViewStyle style) {
  // Any value besides Icon, SmallIcon and List falls back to the report view.
  DWORD bits = style == ListViewStyle::Icon        ? LVS_ICON
               : style == ListViewStyle::SmallIcon ? LVS_SMALLICON
               : style == ListViewStyle::List      ? LVS_LIST
                                                   : LVS_REPORT;
  // The other view bits of LVS_TYPEMASK are removed, so exactly one view stays set.
  ChangeStyle(bits, LVS_TYPEMASK & ~bits);
}

void ListView::AddColumn(const std::string& caption, int width) {
  std::wstring text = sys::Widen(caption);
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = text.data();
  // A negative width gives a scaled 120 pixels to start with; the line after the insertion then
  // sizes the column to its header.
  column.cx = width < 0 ? ScaleValue(120) : ScaleValue(width);
  // columns_ is the insert position, so each new column goes after the last one added through this
  // class.
  SendMessageW(Handle(), LVM_INSERTCOLUMNW, columns_++, reinterpret_cast<LPARAM>(&column));
  if (width < 0) ListView_SetColumnWidth(Handle(), columns_ - 1, LVSCW_AUTOSIZE_USEHEADER);
}

std::string ListView::ColumnCaption(int column) const {
  // Captions longer than 255 characters come back cut to the buffer.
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

int ListView::ColumnWidth(int column) const { return ListView_GetColumnWidth(Handle(), column); }

void ListView::SetColumnWidth(int column, int width) { ListView_SetColumnWidth(Handle(), column, width); }

void ListView::SetColumnImage(int column, int imageIndex) {
  LVCOLUMNW info{};
  info.mask = LVCF_FMT;
  // The current format is read first so that only the image bit changes and alignment flags
  // survive; a negative index removes the image.
  SendMessageW(Handle(), LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&info));
  info.mask = LVCF_FMT | LVCF_IMAGE;
  info.fmt = imageIndex >= 0 ? info.fmt | LVCFMT_IMAGE : info.fmt & ~LVCFMT_IMAGE;
  info.iImage = imageIndex;
  SendMessageW(Handle(), LVM_SETCOLUMNW, column, reinterpret_cast<LPARAM>(&info));
  // Not every list passes the image format on to its header, which draws the mark.
  HWND header = ListView_GetHeader(Handle());
  HDITEMW item{};
  item.mask = HDI_FORMAT;
  if (!header || !Header_GetItem(header, column, &item)) return;
  item.mask = HDI_FORMAT | HDI_IMAGE;
  item.fmt = imageIndex >= 0 ? item.fmt | HDF_IMAGE : item.fmt & ~HDF_IMAGE;
  item.iImage = imageIndex;
  Header_SetItem(header, column, &item);
}

void ListView::SetSortOrder(SortOrder order) {
  sortOrder_ = order;
  // Every column's arrow is cleared and only order.column gets one, so a column of -1 leaves no
  // arrow. sortOrder_ is stored even when there is no header.
  HWND header = ListView_GetHeader(Handle());
  if (!header) return;
  for (int column = 0; column < columns_; ++column) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    if (!Header_GetItem(header, column, &item)) continue;
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (column == order.column) item.fmt |= order.ascending ? HDF_SORTUP : HDF_SORTDOWN;
    Header_SetItem(header, column, &item);
  }
}

SortOrder ListView::ClickSort(int column) {
  // The same column clicked while ascending turns descending; any other case starts ascending.
  // Clicking column 2 twice gives {2, true} and then {2, false}.
  SetSortOrder({column, column != sortOrder_.column || !sortOrder_.ascending});
  return sortOrder_;
}

void ListView::SetShowColumnHeaders(bool show) {
  ChangeStyle(show ? 0 : LVS_NOCOLUMNHEADER, show ? LVS_NOCOLUMNHEADER : 0);
}

void ListView::SetGridLines(bool gridLines) {
  ApplyExtendedStyle(gridLines ? LVS_EX_GRIDLINES : 0, gridLines ? 0 : LVS_EX_GRIDLINES);
}

void ListView::SetMultiSelect(bool multiSelect) {
  // Multi-select is the absence of LVS_SINGLESEL, so the flags are inverted.
  ChangeStyle(multiSelect ? 0 : LVS_SINGLESEL, multiSelect ? LVS_SINGLESEL : 0);
}

bool ListView::MultiSelect() const { return !(GetWindowLongW(Handle(), GWL_STYLE) & LVS_SINGLESEL); }

void ListView::SetSorted(bool sorted) { ChangeStyle(sorted ? LVS_SORTASCENDING : 0, sorted ? 0 : LVS_SORTASCENDING); }

void ListView::SetSmallImages(ImageList* images) {
  // The pointer is kept so that SetVirtual can hand the list back to the rebuilt window.
  smallImages_ = images;
  ListView_SetImageList(Handle(), images ? images->Handle() : nullptr, LVSIL_SMALL);
}

void ListView::SetLargeImages(ImageList* images) {
  largeImages_ = images;
  ListView_SetImageList(Handle(), images ? images->Handle() : nullptr, LVSIL_NORMAL);
}

void ListView::SetStateImages(ImageList* images) {
  stateImages_ = images;
  ListView_SetImageList(Handle(), images ? images->Handle() : nullptr, LVSIL_STATE);
}

void ListView::SetCheckBoxes(bool checkBoxes) {
  checkBoxes_ = checkBoxes;
  // Switching the style may reset the rows' state images, and the guard keeps that from firing
  // check events.
  CodeChange code(*this);
  ApplyExtendedStyle(checkBoxes ? LVS_EX_CHECKBOXES : 0, checkBoxes ? 0 : LVS_EX_CHECKBOXES);
  // In a virtual list the control asks for every row's state image through LVN_GETDISPINFO, where
  // Notify answers from virtualChecks_.
  if (virtual_) SendMessageW(Handle(), LVM_SETCALLBACKMASK, checkBoxes ? LVIS_STATEIMAGEMASK : 0, 0);
}

int ListView::Count() const {
  // In a virtual list this is the count given to SetItemCount, which the window may not have been
  // shown yet.
  return virtual_ ? static_cast<int>(virtualChecks_.size()) : ListView_GetItemCount(Handle());
}

int ListView::InsertItem(int index, const std::string& caption, const std::vector<std::string>& subItems,
                         int imageIndex) {
  // A virtual list has no items of its own to insert.
  if (virtual_) return -1;
  // An index outside 0..Count() appends the row.
  if (index < 0 || index > Count()) index = Count();
  CodeChange code(*this);
  // The bookkeeping is made before the row, because the row's lParam must point to it. It keeps
  // its own position in self, so it can erase itself later.
  Item& data = items_.emplace_back();
  data.self = std::prev(items_.end());
  std::wstring text = sys::Widen(caption);
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
  item.iItem = index;
  item.pszText = text.data();
  item.iImage = imageIndex >= 0 ? imageIndex : I_IMAGENONE;  // a row shows a picture only when given one
  item.lParam = reinterpret_cast<LPARAM>(&data);
  // The control returns the row's actual place, which can differ from the index asked for in a
  // sorted list; -1 means failure, and then the bookkeeping is dropped before the throw.
  index = static_cast<int>(SendMessageW(Handle(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  if (index < 0) {
    items_.erase(data.self);
    throw Win32Error("LVM_INSERTITEM", GetLastError());
  }
  // subItems[0] fills column 1, and an empty text is skipped rather than set.
  for (size_t i = 0; i < subItems.size(); ++i)
    if (!subItems[i].empty()) SetItemText(index, static_cast<int>(i) + 1, subItems[i]);
  return index;
}

void ListView::DeleteItem(int row) {
  if (row < 0 || row >= Count()) return;
  // The window's count must match Count() before a row is removed from it.
  ShowItemCount();
  CodeChange code(*this);
  ListView_DeleteItem(Handle(), row);
  if (virtual_) {
    // Later checks move up one row; the cache is dropped because the row numbers changed.
    virtualChecks_.erase(virtualChecks_.begin() + row);
    shownCount_ = ListView_GetItemCount(Handle());
    cachedRow_ = -1;
  }
}

void ListView::Clear() {
  if (virtual_) {
    SetItemCount(0);
    return;
  }
  CodeChange code(*this);
  ListView_DeleteAllItems(Handle());
  // No row has a colour any more, so CustomDraw stops asking for item notifications.
  coloured_ = false;
}

ListView::Item* ListView::ItemOf(int row) const {
  // Virtual rows and negative rows have no Item; nullptr also comes back when the control fails to
  // fetch the row.
  if (virtual_ || row < 0) return nullptr;
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendMessageW(Handle(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return nullptr;
  return reinterpret_cast<Item*>(item.lParam);
}

// A one-row cache: a new row number gets a fresh ListRow filled by OnData, so a missing OnData or
// a negative row gives an empty row. Setting cachedRow_ to -1 forces the next call to refetch.
const ListRow& ListView::VirtualRow(int row) const {
  if (row != cachedRow_) {
    cached_ = ListRow{};
    cachedRow_ = row;
    if (OnData && row >= 0) OnData(row, cached_);
  }
  return cached_;
}

std::string ListView::ItemText(int row, int column) const {
  if (virtual_) {
    const ListRow& data = VirtualRow(row);
    // A column beyond the row's texts reads as empty.
    return column >= 0 && column < static_cast<int>(data.texts.size()) ? data.texts[column] : std::string();
  }
  // The buffer starts at 256 characters and grows fourfold while the text fills it. A
  // 300-character text returns 255 on the first try (255 + 1 is not below 256), so the buffer
  // grows to 1024 and the next call returns all 300. From 1 << 20 characters on, the text is
  // returned as it stands.
  std::wstring text(256, L'\0');
  for (;;) {
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(text.size());
    auto length = static_cast<size_t>(SendMessageW(Handle(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item)));
    if (length + 1 < text.size() || text.size() >= (1u << 20))
      return sys::Narrow(std::wstring_view(text.data(), length));
    text.resize(text.size() * 4);
  }
}

void ListView::SetItemText(int row, int column, const std::string& text) {
  // Virtual rows take their texts from OnData.
  if (virtual_) return;
  CodeChange code(*this);
  std::wstring wide = sys::Widen(text);
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = wide.data();
  SendMessageW(Handle(), LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

int ListView::ItemImage(int row) const {
  if (virtual_) return VirtualRow(row).image;
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = row;
  // Preset so that a failed lookup returns -1.
  item.iImage = -1;
  SendMessageW(Handle(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  return item.iImage;
}

void ListView::SetItemImage(int row, int imageIndex) {
  if (virtual_) return;
  CodeChange code(*this);
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = row;
  item.iImage = imageIndex;
  SendMessageW(Handle(), LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

int ListView::ItemStateImage(int row) const {
  // The state image index sits in bits 12 to 15 and is 1-based; 0 (no image) turns into -1.
  UINT state = ListView_GetItemState(Handle(), row, LVIS_STATEIMAGEMASK) >> 12;
  return static_cast<int>(state) - 1;
}

void ListView::SetItemStateImage(int row, int index) {
  CodeChange code(*this);
  // Index -1 clears the state image, and anything below it is treated the same.
  ListView_SetItemState(Handle(), row, INDEXTOSTATEIMAGEMASK(std::max(index + 1, 0)), LVIS_STATEIMAGEMASK);
}

intptr_t ListView::ItemData(int row) const {
  Item* item = ItemOf(row);
  // Virtual rows and rows out of range read as 0.
  return item ? item->data : 0;
}

void ListView::SetItemData(int row, intptr_t data) {
  if (Item* item = ItemOf(row)) item->data = data;
}

// A virtual row's colour comes from OnData; a normal row with no Item gives clNone.
Color ListView::ItemTextColor(int row) const {
  if (virtual_) return VirtualRow(row).textColor;
  Item* item = ItemOf(row);
  return item ? item->textColor : clNone;
}

// Virtual rows have no Item, so this does nothing for them. Setting a colour makes coloured_ true,
// which switches on CustomDraw's per-row painting until Clear.
void ListView::SetItemTextColor(int row, Color color) {
  Item* item = ItemOf(row);
  if (!item || item->textColor == color) return;
  item->textColor = color;
  coloured_ = true;
  RedrawRow(row);
}

bool ListView::Checked(int row) const {
  if (virtual_) return row >= 0 && row < static_cast<int>(virtualChecks_.size()) && virtualChecks_[row];
  // A row with no state image, or with any image other than the checked one, reads as unchecked.
  return ListView_GetItemState(Handle(), row, LVIS_STATEIMAGEMASK) == kCheckedState;
}

void ListView::SetChecked(int row, bool checked) {
  // A virtual list only records the check and repaints; no event fires.
  if (virtual_) {
    if (row < 0 || row >= static_cast<int>(virtualChecks_.size()) || virtualChecks_[row] == checked) return;
    virtualChecks_[row] = checked;
    RedrawRow(row);
    return;
  }
  CodeChange code(*this);
  ListView_SetItemState(Handle(), row, checked ? kCheckedState : kUncheckedState, LVIS_STATEIMAGEMASK);
}

void ListView::RedrawRow(int row) { ListView_RedrawItems(Handle(), row, row); }

int ListView::ItemIndex() const { return ListView_GetNextItem(Handle(), -1, LVNI_SELECTED); }

void ListView::SetItemIndex(int row) {
  ShowItemCount();
  CodeChange code(*this);
  // Row -1 addresses every row: selection and focus are cleared everywhere first, so a negative
  // row leaves nothing selected.
  ListView_SetItemState(Handle(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (row >= 0) ListView_SetItemState(Handle(), row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

bool ListView::Selected(int row) const { return ListView_GetItemState(Handle(), row, LVIS_SELECTED) != 0; }

void ListView::SetSelected(int row, bool selected) {
  ShowItemCount();
  CodeChange code(*this);
  ListView_SetItemState(Handle(), row, selected ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

int ListView::SelectedCount() const { return ListView_GetSelectedCount(Handle()); }

std::vector<int> ListView::SelectedRows() const {
  std::vector<int> rows;
  // Walks the selected rows in order, starting after -1 (from the top), until the control returns
  // -1.
  for (int row = ListView_GetNextItem(Handle(), -1, LVNI_SELECTED); row >= 0;
       row = ListView_GetNextItem(Handle(), row, LVNI_SELECTED))
    rows.push_back(row);
  return rows;
}

// Row -1 applies the state to every row.
void ListView::SelectAll() { SetSelected(-1, true); }

void ListView::ClearSelection() { SetSelected(-1, false); }

void ListView::MakeVisible(int row) {
  ShowItemCount();
  ListView_EnsureVisible(Handle(), row, FALSE);
}

int ListView::ItemAt(int x, int y) const {
  LVHITTESTINFO hit{};
  hit.pt = {x, y};
  int index = ListView_HitTest(Handle(), &hit);
  // A point beside or between items gives -1 even when the hit test returns an index.
  return (hit.flags & LVHT_ONITEM) ? index : -1;
}

// `less` compares row numbers as they stand before the sort. If any row lacks an Item, nothing is
// sorted.
void ListView::Sort(const std::function<bool(int a, int b)>& less) {
  if (virtual_) return;
  int count = Count();
  std::vector<Item*> items(count);
  for (int row = 0; row < count; ++row)
    if (!(items[row] = ItemOf(row))) return;
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), 0);
  // The stable sort keeps equal rows in their current order; each Item then gets its final place,
  // and the control's comparer just subtracts places.
  std::stable_sort(order.begin(), order.end(), less);
  for (int place = 0; place < count; ++place) items[order[place]]->order = place;
  // The places are a total order, so the control's own sort cannot change them.
  CodeChange code(*this);
  ListView_SortItems(
      Handle(),
      [](LPARAM a, LPARAM b, LPARAM) -> int {
        return reinterpret_cast<Item*>(a)->order - reinterpret_cast<Item*>(b)->order;
      },
      0);
}

void ListView::MoveItem(int from, int target) {
  int count = Count();
  // Dropping a row on itself or on the row just after it would leave it where it is.
  if (from < 0 || from >= count || target == from || target == from + 1) return;
  target = std::clamp(target, 0, count);
  // The moved item takes the place just before the target: places count in halves.
  auto place = [from, target](int row) { return row == from ? 2 * target - 1 : 2 * row; };
  Sort([&](int a, int b) { return place(a) < place(b); });
}

void ListView::SetVirtual(bool isVirtual) {
  if (virtual_ == isVirtual) return;
  // The rebuilt window starts with no columns, so the captions and widths are saved first.
  std::vector<std::pair<std::string, int>> columns;
  for (int c = 0; c < columns_; ++c) columns.emplace_back(ColumnCaption(c), ColumnWidth(c));
  Clear();
  DWORD extended = ListView_GetExtendedListViewStyle(Handle());
  // The window is recreated with its style, toggling only LVS_OWNERDATA, and without the visible
  // and disabled bits.
  DWORD style = static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE)) & ~(WS_VISIBLE | WS_DISABLED);
  RecreateHandle(isVirtual ? style | LVS_OWNERDATA : style & ~LVS_OWNERDATA);
  virtual_ = isVirtual;
  virtualChecks_.clear();
  shownCount_ = 0;
  cachedRow_ = -1;
  // The new window gets back the extended styles, image lists, check boxes and columns. columns_
  // restarts at 0 because AddColumn counts them up again.
  ListView_SetExtendedListViewStyle(Handle(), extended);
  SetSmallImages(smallImages_);
  SetLargeImages(largeImages_);
  SetStateImages(stateImages_);
  SetCheckBoxes(checkBoxes_);
  columns_ = 0;
  for (const auto& [caption, width] : columns) {
    AddColumn(caption);
    SetColumnWidth(columns_ - 1, width);
  }
}

void ListView::SetItemCount(int count) {
  if (!virtual_) return;
  // A negative count is taken as 0; new rows start unchecked.
  count = std::max(count, 0);
  virtualChecks_.resize(count, false);
  cachedRow_ = -1;
  // Fewer rows at once; more at once unless the window had a count a moment ago.
  if (count < shownCount_ || GetTickCount() - countShownAt_ >= kCountInterval) {
    ShowItemCount();
    return;
  }
  if (!countTimer_) countTimer_ = App().StartTimer(kCountInterval, [this] { ShowItemCount(); });
}

void ListView::WidenToRows() {
  // `beside` is the control's width outside column 0.
  int column = ColumnWidth(0), beside = Width() - column;
  ListView_SetColumnWidth(Handle(), 0, LVSCW_AUTOSIZE);
  // Column 0 never shrinks, and the control grows by what the column gained. With a control 300
  // wide and column 0 at 200, an autosize to 260 widens the control to 360.
  column = std::max(column, ColumnWidth(0));
  SetColumnWidth(0, column);
  if (Width() < column + beside) SetWidth(column + beside);
}

void ListView::FitIconSpacingToCaptions() {
  HDC dc = GetDC(Handle());
  HGDIOBJ old = SelectObject(dc, FontHandle());
  // A width of zero measures a single line; a width above zero wraps the text at that width and
  // measures how tall it becomes.
  auto measure = [dc](const std::wstring& text, int width) {
    RECT r{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_NOPREFIX | (width ? DT_WORDBREAK : DT_SINGLELINE));
    return SIZE{r.right - r.left, r.bottom - r.top};
  };
  const int twoLines = 2 * measure(L"X", 0).cy;
  int widest = 0;
  for (int row = 0; row < Count(); ++row) {
    std::wstring caption = sys::Widen(ItemText(row));
    // No narrower than its longest word, and as narrow as two lines allow.
    int least = 0;
    for (size_t from = 0; from < caption.size();) {
      size_t end = std::min(caption.find(L' ', from), caption.size());
      if (end > from) least = std::max<int>(least, measure(caption.substr(from, end - from), 0).cx);
      from = end + 1;
    }
    int most = std::max<int>(least, measure(caption, 0).cx);
    // Binary search for the narrowest width at which the caption fits in two lines, between its
    // longest word and its full single-line width.
    while (least < most) {
      int middle = (least + most) / 2;
      if (measure(caption, middle).cy <= twoLines)
        most = middle;
      else
        least = middle + 1;
    }
    widest = std::max(widest, most);
  }
  SelectObject(dc, old);
  ReleaseDC(Handle(), dc);
  // From the system's spacing (also when shorter captions follow longer ones); the item keeps a margin on
  // both sides of its caption.
  int width = std::max(GetSystemMetrics(SM_CXICONSPACING), widest + ScaleValue(16));
  SendMessageW(Handle(), LVM_SETICONSPACING, 0, MAKELPARAM(width, GetSystemMetrics(SM_CYICONSPACING)));
  SendMessageW(Handle(), LVM_ARRANGE, LVA_DEFAULT, 0);
}

void ListView::ChangeScale(int multiplier, int divider) {
  Control::ChangeScale(multiplier, divider);
  if (!ScalesMeasuredSizes()) return;
  // Measured column widths scale by the same ratio: 100 pixels with a multiplier of 3 and a
  // divider of 2 become 150.
  for (int column = 0; column < columns_; ++column)
    ListView_SetColumnWidth(Handle(), column, MulDiv(ListView_GetColumnWidth(Handle(), column), multiplier, divider));
}

// Flushes any pending count to the window at once and cancels the timer. For a normal list it only
// stops the timer.
void ListView::ShowItemCount() {
  if (countTimer_) {
    App().StopTimer(countTimer_);
    countTimer_ = 0;
  }
  if (!virtual_) return;
  countShownAt_ = GetTickCount();
  int count = Count();
  if (count == shownCount_) return;
  bool grows = count > shownCount_;
  shownCount_ = count;
  CodeChange code(*this);
  // A growing list keeps its scroll position and skips the control's own invalidation, then gets a
  // whole repaint; a shrinking list lets the control redraw.
  ListView_SetItemCountEx(Handle(), count, grows ? LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL : 0);
  if (grows) Invalidate();
}

void ListView::RefreshRows(int first, int last) {
  ShowItemCount();
  // The cache is dropped so the rows repaint with fresh data from OnData.
  cachedRow_ = -1;
  // first < 0 repaints the whole list; last < 0 repaints just the first row.
  if (first < 0) {
    Invalidate();
    return;
  }
  ListView_RedrawItems(Handle(), first, last < 0 ? first : last);
}

bool ListView::StateImageClicked(LPARAM lParam, int& row) const {
  LVHITTESTINFO hit{};
  hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // row is set even when the answer is false.
  row = ListView_HitTest(Handle(), &hit);
  return row >= 0 && (hit.flags & LVHT_ONITEMSTATEICON);
}

// Used only for virtual lists with check boxes. OnItemChecking may veto the toggle; otherwise the
// check flips and OnItemChecked follows.
void ListView::UserToggle(int row) {
  if (row < 0 || row >= Count()) return;
  bool allow = true;
  if (OnItemChecking) OnItemChecking(row, allow);
  if (!allow) return;
  virtualChecks_[row] = !virtualChecks_[row];
  RedrawRow(row);
  if (OnItemChecked) OnItemChecked(row);
}

namespace {

bool CheckChanges(const NMLISTVIEW& nm) {
  // The first state image an item gets (inserting into a list with check boxes) is no toggle.
  return (nm.uChanged & LVIF_STATE) && ((nm.uNewState ^ nm.uOldState) & LVIS_STATEIMAGEMASK) &&
         (nm.uOldState & LVIS_STATEIMAGEMASK) && (nm.uNewState & LVIS_STATEIMAGEMASK) && nm.iItem >= 0;
}

}  // namespace

// Returns false to stop the change. Code changes, lists without check boxes and changes other than
// a toggle pass without an event.
bool ListView::CheckChanging(const NMLISTVIEW& nm) {
  if (codeChanges_ || !checkBoxes_ || !CheckChanges(nm)) return true;
  bool allow = true;
  if (OnItemChecking) OnItemChecking(nm.iItem, allow);
  return allow;
}

void ListView::ItemChanged(const NMLISTVIEW& nm) {
  // The state is already changed here; OnItemChecked and OnSelectItem fire only for the user's
  // changes.
  if (codeChanges_ || !(nm.uChanged & LVIF_STATE)) return;
  if (checkBoxes_ && CheckChanges(nm) && OnItemChecked) OnItemChecked(nm.iItem);
  if (((nm.uNewState ^ nm.uOldState) & LVIS_SELECTED) && OnSelectItem)
    OnSelectItem(nm.iItem, (nm.uNewState & LVIS_SELECTED) != 0);
}

bool ListView::CustomDraw(NMLVCUSTOMDRAW& draw, LRESULT& result) {
  // Only lists with a colour to give get item-level custom drawing: a virtual list when OnData is
  // set, a normal list once a row has had a text colour set.
  bool colours = virtual_ ? static_cast<bool>(OnData) : coloured_;
  if (!colours) return false;
  if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) {
    result = CDRF_NOTIFYITEMDRAW;
    return true;
  }
  if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return false;
  auto row = static_cast<int>(draw.nmcd.dwItemSpec);
  // Rows with clNone keep the control's own text colour.
  Color color = virtual_                ? VirtualRow(row).textColor
                : draw.nmcd.lItemlParam ? reinterpret_cast<Item*>(draw.nmcd.lItemlParam)->textColor
                                        : clNone;
  if (color != clNone) draw.clrText = ToColorRef(color);
  result = CDRF_DODEFAULT;
  return true;
}

bool ListView::Notify(NMHDR& header, LRESULT& result) {
  switch (header.code) {
    case LVN_ITEMCHANGING:
      // Returning TRUE from LVN_ITEMCHANGING makes the control refuse the change.
      result = CheckChanging(reinterpret_cast<NMLISTVIEW&>(header)) ? FALSE : TRUE;
      return true;
    case LVN_ITEMCHANGED:
      ItemChanged(reinterpret_cast<NMLISTVIEW&>(header));
      return false;
    case LVN_DELETEITEM: {
      auto& nm = reinterpret_cast<NMLISTVIEW&>(header);
      // The Item's stored position lets it erase itself from items_.
      if (!virtual_ && nm.lParam) items_.erase(reinterpret_cast<Item*>(nm.lParam)->self);
      return false;
    }
    case LVN_DELETEALLITEMS:
      result = FALSE;  // one LVN_DELETEITEM for each item, which frees its bookkeeping
      return true;
    case LVN_GETDISPINFOW: {
      if (!virtual_) return false;
      LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(header).item;
      const ListRow& data = VirtualRow(item.iItem);
      // A column beyond the row's texts shows empty; the text is cut to the control's buffer.
      if (item.mask & LVIF_TEXT)
        CopyText(item.iSubItem < static_cast<int>(data.texts.size()) ? data.texts[item.iSubItem] : std::string(),
                 item.pszText, item.cchTextMax);
      if (item.mask & LVIF_IMAGE) item.iImage = data.image;
      // The state image is answered from virtualChecks_, keeping the row's other state bits.
      if ((item.mask & LVIF_STATE) && checkBoxes_) {
        item.state = (item.state & ~LVIS_STATEIMAGEMASK) | (Checked(item.iItem) ? kCheckedState : kUncheckedState);
        item.stateMask |= LVIS_STATEIMAGEMASK;
      }
      return true;
    }
    case LVN_ODSTATECHANGED: {
      // A virtual list reports a range the user selected at once.
      auto& nm = reinterpret_cast<NMLVODSTATECHANGE&>(header);
      if (!codeChanges_ && ((nm.uNewState ^ nm.uOldState) & LVIS_SELECTED) && OnSelectItem)
        for (int row = nm.iFrom; row <= nm.iTo; ++row) OnSelectItem(row, (nm.uNewState & LVIS_SELECTED) != 0);
      return false;
    }
    // Returning true marks the click as handled.
    case LVN_COLUMNCLICK:
      if (OnColumnClick) OnColumnClick(reinterpret_cast<NMLISTVIEW&>(header).iSubItem);
      return true;
    case NM_CLICK:
      if (OnClick) OnClick();
      return false;
    case LVN_GETINFOTIPW: {
      if (!OnInfoTip) return false;
      auto& tip = reinterpret_cast<NMLVGETINFOTIPW&>(header);
      std::string text;
      // The text starts empty and is cut to the tip's buffer.
      OnInfoTip(tip.iItem, text);
      CopyText(text, tip.pszText, tip.cchTextMax);
      return true;
    }
    case NM_CUSTOMDRAW:
      return CustomDraw(reinterpret_cast<NMLVCUSTOMDRAW&>(header), result);
    case LVN_BEGINDRAG:
      // Moving rows by drag works only in normal lists with dragMove_ set. The mouse is captured
      // so the button-up comes back here, where the row is dropped.
      if (!dragMove_ || virtual_) return false;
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
      // The row under the pointer is the target, and a drop below the last row moves the row to
      // the end.
      int target = ItemAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      MoveItem(from, target < 0 ? Count() : target);
      return 0;
    }
    // Losing the capture another way cancels the drag.
    if (message == WM_CAPTURECHANGED) dragged_ = -1;
  }
  // A virtual list keeps the checks itself: the user's toggles are taken before the control's.
  if (hwnd == Handle() && virtual_ && checkBoxes_) {
    int row = -1;
    switch (message) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        if (StateImageClicked(lParam, row)) {
          // The list takes the focus as a normal click would; returning 0 keeps the control from
          // toggling its own copy.
          SetFocus();
          UserToggle(row);
          return 0;
        }
        break;
      case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
          WORD key = VK_SPACE;
          // DoKeyDown can consume the key or swap it; a swapped key is handed to the default
          // handling in its place.
          if (DoKeyDown(key)) return 0;
          if (key != VK_SPACE) return DefaultWindowProc(hwnd, message, key, lParam);
          UserToggle(ListView_GetNextItem(hwnd, -1, LVNI_FOCUSED));
          return 0;
        }
        break;
      case WM_CHAR:
        if (wParam == L' ') {
          wchar_t key = L' ';
          // The space character is swallowed so the control's incremental search does not see it.
          DoKeyPress(key);
          return 0;
        }
        break;
    }
  }
  // Ctrl+A selects every row of a multi-select list, as the user's selection (its events fire).
  if (hwnd == Handle() && MultiSelect()) {
    bool ctrlOnly = GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_SHIFT) >= 0;
    if (message == WM_KEYDOWN && wParam == 'A' && ctrlOnly) {
      WORD key = 'A';
      if (DoKeyDown(key)) return 0;
      // The window must know every row before all of them are selected.
      ShowItemCount();
      ListView_SetItemState(hwnd, -1, LVIS_SELECTED, LVIS_SELECTED);
      return 0;
    }
    // Its character would start the list's search for a row beginning with it.
    if (message == WM_CHAR && wParam == 1) return 0;
  }
  return Control::WindowProc(hwnd, message, wParam, lParam);
}

}  // namespace ui
