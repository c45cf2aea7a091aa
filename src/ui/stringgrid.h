// String grid: rows of text cells under column titles. Cells of the columns after the fixed ones are
// edited in place: a click on a cell opens an edit over it, Enter or leaving it keeps the text,
// Escape drops it. Cells set by code fire nothing.
#pragma once

#include <string>

#include "ui/listview.h"

namespace ui {

class Edit;

class StringGrid : public ListView {
 public:
  explicit StringGrid(Control* parent, std::string name = {});
  StringGrid(Component* owner, Control* parent, std::string name = {});

  // Rows added empty, rows beyond the count dropped.
  void SetRowCount(int rows);
  int RowCount() const { return Count(); }
  // The first columns that the user cannot edit.
  void SetFixedCols(int columns) { fixedCols_ = columns; }
  int FixedCols() const { return fixedCols_; }
  std::string Cell(int column, int row) const { return ItemText(row, column); }
  void SetCell(int column, int row, const std::string& text) { SetItemText(row, column, text); }

  // Opens the editor on a cell of an editable column; false when the cell cannot be edited.
  bool EditCell(int column, int row);
  // Keeps what the editor holds and closes it.
  void EndEdit();
  bool Editing() const;
  Edit* CellEditor() const { return editor_; }

 protected:
  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CancelEdit();

  int fixedCols_ = 0;
  Edit* editor_ = nullptr;
  int editColumn_ = -1, editRow_ = -1;
};

}  // namespace ui
