// List box: a column of texts (or several columns that scroll sideways). The user's choice fires
// OnClick; an index set by code fires nothing. Multi-select lists take ranges with Shift and single
// items with Ctrl.
//
// Check-list box: a list box with a check box before each item. The user toggles one with a click
// on the box or the space bar (OnClickCheck); a check set by code fires nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"

namespace ui {

class ListBox : public Control {
 public:
  struct Args {
    std::string name{};
    Bounds bounds{};
    Align align = Align::None;
    std::vector<std::string> items{};
    int itemIndex = -1;
  };

  explicit ListBox(Control* parent, std::string name = {});
  ListBox(Component* owner, Control* parent, std::string name = {});
  ListBox(Component* owner, Control* parent, Args args);

  std::vector<std::string> Items() const;
  void SetItems(const std::vector<std::string>& items);
  int Count() const;
  // A sorted list puts the item in its place; returns its index.
  int AddItem(const std::string& text);
  int InsertItem(int index, const std::string& text);
  void DeleteItem(int index);
  void Clear();
  std::string ItemText(int index) const;
  intptr_t ItemData(int index) const;
  void SetItemData(int index, intptr_t data);

  // The selected item (in a multi-select list, the focused one); -1 when none.
  int ItemIndex() const;
  void SetItemIndex(int index);
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);
  int SelectedCount() const;
  int TopIndex() const;
  void SetTopIndex(int index);
  // The item at a client point; -1 below the last one.
  int ItemAt(int x, int y) const;

  // These rebuild the window, keeping the items and the choice.
  void SetMultiSelect(bool multiSelect);
  void SetSorted(bool sorted);
  // 0 or 1: one column that scrolls down; more: that many columns across the width.
  void SetColumns(int columns);
  int Columns() const { return columns_; }

 protected:
  ListBox(Component* owner, Control* parent, std::string name, DWORD style);
  bool Command(WORD code) override;
  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  Color DefaultColor() const override { return clWindow; }
  // Items that keep more than their texts, around a rebuild and around insertion.
  virtual void ItemInserted(int index) {}
  virtual void ItemDeleted(int index) {}
  virtual void ItemsCleared() {}
  virtual bool ItemMark(int index) const { return false; }
  virtual void SetItemMark(int index, bool mark) {}
  void Rebuild(DWORD style);

 private:
  void FitColumns();

  int columns_ = 0;
};

class CheckListBox : public ListBox {
 public:
  explicit CheckListBox(Control* parent, std::string name = {});
  CheckListBox(Component* owner, Control* parent, std::string name = {});

  bool Checked(int index) const;
  void SetChecked(int index, bool checked);
  std::function<void(int index)> OnClickCheck;

 protected:
  bool DrawItem(const DRAWITEMSTRUCT& item) override;
  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void FontChanged() override;
  void ItemInserted(int index) override;
  void ItemDeleted(int index) override;
  void ItemsCleared() override;
  bool ItemMark(int index) const override { return Checked(index); }
  void SetItemMark(int index, bool mark) override { SetChecked(index, mark); }

 private:
  int BoxSize() const;
  void UserToggle(int index);

  std::vector<bool> checks_;
};

}  // namespace ui
