// List view in report style: rows of a caption and sub-items under column headers, grid lines,
// whole-row selection.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"

namespace ui {

class ListView : public Control {
 public:
  explicit ListView(Control* parent, std::string name = {});
  ListView(Component* owner, Control* parent, std::string name = {});

  // width -1 sizes the column to its header; widths are designed pixels.
  void AddColumn(const std::string& caption, int width = -1);
  std::string ColumnCaption(int column) const;
  void SetColumnCaption(int column, const std::string& caption);
  int Count() const;
  // Inserts a row before index (Count() or -1: at the end); returns its index.
  int InsertRow(int index, const std::vector<std::string>& texts);
  int AddRow(const std::vector<std::string>& texts) { return InsertRow(-1, texts); }
  void DeleteRow(int index);
  void Clear();
  std::string CellText(int row, int column) const;
  int SelectedIndex() const;  // -1 when none
  void SetSelectedIndex(int index);
  // Moves a row before another (target Count(): to the end), as a drag inside the list does.
  void MoveRow(int from, int target);
  int RowAt(int x, int y) const;  // -1 on empty space

  // Names the settings dialog uses.
  int AddItem(const std::string& caption, const std::vector<std::string>& subItems, int imageIndex = -1);
  int ItemIndex() const { return SelectedIndex(); }
  void SetItemIndex(int index) { SetSelectedIndex(index); }
  std::string ItemText(int row, int column) const { return CellText(row, column); }
  std::string ColumnTitle(int column) const { return ColumnCaption(column); }
  void SetColumnTitle(int column, const std::string& caption) { SetColumnCaption(column, caption); }
  void SetShowColumnHeaders(bool show);
  void SetSmallImages(HIMAGELIST images);
  // A check box in front of each row; the user's toggle fires OnItemChecked, SetChecked nothing.
  void SetCheckBoxes(bool checkBoxes);
  bool Checked(int row) const;
  void SetChecked(int row, bool checked);
  std::function<void(int row)> OnItemChecked;

  bool WantsKey(WPARAM key) const override { return false; }

 protected:
  bool Notify(NMHDR& header, LRESULT& result) override;
  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  Color DefaultColor() const override { return clWindow; }
  // Column widths scale with the control.
  void ChangeScale(int multiplier, int divider) override;

 private:
  int columns_ = 0;
  int dragged_ = -1;
  bool settingCheck_ = false;
};

}  // namespace ui
