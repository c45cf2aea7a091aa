// List view: items (rows) of a caption and sub-item texts, in report style under column headers by
// default. Items carry an image, a state image, a data value, a text colour and, with check boxes,
// a check. Values set by code fire no event; the user's checks, selections and header clicks do.
//
// In virtual mode (owner data) the caller keeps the rows: the list asks OnData for what it shows,
// keeps only the count, the selection and the checks: a million rows cost what the shown ones do.
// A growing count reaches the window at most ten times a second, so a scan that adds its rows
// one by one stays fast (each change of a visible list costs milliseconds).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "ui/control.h"

namespace ui {

class ImageList;

enum class ListViewStyle { Icon, SmallIcon, List, Report };

// The column a list is sorted by and the direction; column -1: unsorted.
struct SortOrder {
  int column = -1;
  bool ascending = true;
  bool operator==(const SortOrder&) const = default;
};

// What a virtual list shows of one row, filled by OnData.
struct ListRow {
  std::vector<std::string> texts;  // the caption, then the sub-items
  int image = -1;
  Color textColor = clNone;
};

class ListView : public Control {
 public:
  struct Column {
    std::string caption{};
    int width = -1;
  };
  // What a list is made with; an empty option keeps the control's own (report view, headers, grid lines).
  struct Args {
    std::string name{};
    Bounds bounds{};
    Anchors anchors{};
    Align align = Align::None;
    std::optional<ListViewStyle> viewStyle{};
    std::optional<bool> showColumnHeaders{};
    std::optional<bool> gridLines{};
    std::vector<Column> columns{};
    ImageList* smallImages = nullptr;
    ImageList* largeImages = nullptr;
  };

  explicit ListView(Control* parent, std::string name = {});
  ListView(Component* owner, Control* parent, std::string name = {});
  ListView(Component* owner, Control* parent, Args args);
  ~ListView() override;

  void SetViewStyle(ListViewStyle style);
  // width -1 sizes the column to its header; widths are designed pixels.
  void AddColumn(const std::string& caption, int width = -1);
  int ColumnCount() const { return columns_; }
  std::string ColumnCaption(int column) const;
  void SetColumnCaption(int column, const std::string& caption);
  int ColumnWidth(int column) const;
  void SetColumnWidth(int column, int width);
  // A picture of the small images in the header (-1: none), as a sort mark.
  void SetColumnImage(int column, int imageIndex);
  // The order shown by the header's sort arrow (up: ascending) on its column, none on the others.
  SortOrder GetSortOrder() const { return sortOrder_; }
  void SetSortOrder(SortOrder order);
  // A click on a column header as Windows' lists take it: a column other than the sorted one sorts
  // ascending, the sorted one the other way round. Shows and returns the new order; the caller sorts.
  SortOrder ClickSort(int column);
  void SetShowColumnHeaders(bool show);
  void SetGridLines(bool gridLines);
  // Several rows selected at once; Ctrl+A then selects every row, as the user's selection.
  void SetMultiSelect(bool multiSelect);
  bool MultiSelect() const;
  // Items kept in ascending order of their captions as they are added.
  void SetSorted(bool sorted);
  void SetSmallImages(ImageList* images);
  // Pictures of the icon view.
  void SetLargeImages(ImageList* images);
  // Pictures shown before the items' own (not with check boxes, which use this place).
  void SetStateImages(ImageList* images);
  // A check box in front of each item.
  void SetCheckBoxes(bool checkBoxes);
  // A list of one column: the column as wide as its widest row or wider (as it is), and the list wider by as
  // much as it was, for its frame and scroll bar; for the rows the list holds now.
  void WidenToRows();
  // The icon view's items stand far enough apart that each caption shows whole, on two lines at most
  // (never closer than the system's spacing); for the captions the list holds now.
  void FitIconSpacingToCaptions();

  int Count() const;
  // Inserts an item before index (Count() or -1: at the end; a sorted list puts it in its place);
  // returns its index.
  int InsertItem(int index, const std::string& caption, const std::vector<std::string>& subItems = {},
                 int imageIndex = -1);
  int AddItem(const std::string& caption, const std::vector<std::string>& subItems = {}, int imageIndex = -1) {
    return InsertItem(-1, caption, subItems, imageIndex);
  }
  void DeleteItem(int row);
  void Clear();
  // Column 0 is the caption; columns beyond the item's sub-items are empty.
  std::string ItemText(int row, int column = 0) const;
  void SetItemText(int row, int column, const std::string& text);
  int ItemImage(int row) const;
  void SetItemImage(int row, int imageIndex);
  // Index into the state images; -1 when none.
  int ItemStateImage(int row) const;
  void SetItemStateImage(int row, int index);
  intptr_t ItemData(int row) const;
  void SetItemData(int row, intptr_t data);
  // clNone: the list's font colour.
  Color ItemTextColor(int row) const;
  void SetItemTextColor(int row, Color color);
  bool Checked(int row) const;
  void SetChecked(int row, bool checked);

  // The first selected item; -1 when none. Setting it selects and focuses that item alone.
  int ItemIndex() const;
  void SetItemIndex(int row);
  bool Selected(int row) const;
  void SetSelected(int row, bool selected);
  int SelectedCount() const;
  std::vector<int> SelectedRows() const;
  void SelectAll();
  void ClearSelection();
  // Scrolls the item into view.
  void MakeVisible(int row);
  // The item at a client point; -1 on empty space.
  int ItemAt(int x, int y) const;

  // Orders the items by less (true when the item first at row a goes before the one first at b);
  // equal items keep their order. Items keep their checks, selection, data and colours.
  void Sort(const std::function<bool(int a, int b)>& less);
  // Moves an item before another (target Count(): to the end).
  void MoveItem(int from, int target);
  // The user drags an item to another place in the list.
  void SetDragMove(bool dragMove) { dragMove_ = dragMove; }

  // Virtual mode: set while the list is empty, before the columns are added.
  void SetVirtual(bool isVirtual);
  bool IsVirtual() const { return virtual_; }
  // The number of rows of a virtual list; rows beyond the old count start unchecked.
  void SetItemCount(int count);
  // Gives the window the count now (the list does it itself before it acts on rows).
  void ShowItemCount();
  // Shows again what OnData gives for the rows (-1: every row).
  void RefreshRows(int first = -1, int last = -1);
  std::function<void(int row, ListRow& data)> OnData;

  // The user's check toggle: OnItemChecking while the item still has its old check (allow false
  // keeps it), then OnItemChecked with the new one.
  std::function<void(int row, bool& allow)> OnItemChecking;
  std::function<void(int row)> OnItemChecked;
  // The user selected or unselected an item (row -1: every item at once).
  std::function<void(int row, bool selected)> OnSelectItem;
  std::function<void(int column)> OnColumnClick;
  // The tooltip of an item as the mouse rests on it; an empty text shows none.
  std::function<void(int row, std::string& tip)> OnInfoTip;

  bool WantsKey(WPARAM key) const override { return false; }

 protected:
  bool Notify(NMHDR& header, LRESULT& result) override;
  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  Color DefaultColor() const override { return clWindow; }
  // Column widths scale with the control.
  void ChangeScale(int multiplier, int divider) override;

 private:
  // What the list keeps of each item of its own (item data points here).
  struct Item {
    intptr_t data = 0;
    Color textColor = clNone;
    int order = 0;  // place while sorting
    std::list<Item>::iterator self;
  };
  // Changes made by code fire no event while one lives.
  class CodeChange {
   public:
    explicit CodeChange(const ListView& list) : list_(list) { ++list_.codeChanges_; }
    ~CodeChange() { --list_.codeChanges_; }

   private:
    const ListView& list_;
  };

  Item* ItemOf(int row) const;
  const ListRow& VirtualRow(int row) const;
  void RedrawRow(int row);
  void ApplyExtendedStyle(DWORD add, DWORD remove);
  bool StateImageClicked(LPARAM lParam, int& row) const;
  void UserToggle(int row);
  bool CheckChanging(const NMLISTVIEW& nm);
  void ItemChanged(const NMLISTVIEW& nm);
  bool CustomDraw(NMLVCUSTOMDRAW& draw, LRESULT& result);

  int columns_ = 0;
  int dragged_ = -1;
  mutable int codeChanges_ = 0;
  std::list<Item> items_;
  bool coloured_ = false;  // an item has had a colour of its own
  bool checkBoxes_ = false;
  bool dragMove_ = false;
  bool virtual_ = false;
  std::vector<bool> virtualChecks_;
  int shownCount_ = 0;  // the count the window has
  DWORD countShownAt_ = 0;
  UINT_PTR countTimer_ = 0;
  mutable int cachedRow_ = -1;
  mutable ListRow cached_;
  ImageList* smallImages_ = nullptr;
  ImageList* largeImages_ = nullptr;
  ImageList* stateImages_ = nullptr;
  SortOrder sortOrder_{};
};

}  // namespace ui
