/*
 * Makes a list view editable cell by cell with one hidden Edit laid over the clicked cell. A click
 * finds the row and column by hit test and opens the editor there. Enter, or focus leaving the
 * editor, commits the text through SetCell; Escape discards it, and scrolling commits it so the
 * editor is not left over a moved cell. An editRow_ of 0 or more marks an edit in progress.
 */
#include "ui/stringgrid.h"

#include <windowsx.h>

#include "ui/edit.h"

namespace ui {

StringGrid::StringGrid(Control* parent, std::string name) : StringGrid(parent, parent, std::move(name)) {}

StringGrid::StringGrid(Component* owner, Control* parent, std::string name) : ListView(owner, parent, std::move(name)) {
  editor_ = new Edit(this, this, Name() + "Editor");
  editor_->Hide();
  editor_->OnKeyDown = [this](WORD& key, ShiftState) {
    if (key == VK_RETURN) {
      // Setting key to 0 consumes it.
      key = 0;
      EndEdit();
      SetFocus();
    } else if (key == VK_ESCAPE) {
      key = 0;
      // The edit is cancelled before focus moves, so the OnExit that follows finds no edit to
      // commit.
      CancelEdit();
      SetFocus();
    }
  };
  editor_->OnExit = [this] { EndEdit(); };
}

void StringGrid::SetRowCount(int rows) {
  if (rows < 0) rows = 0;
  // Any open edit is dropped, since its row may be deleted.
  CancelEdit();
  while (Count() > rows) DeleteItem(Count() - 1);
  while (Count() < rows) AddItem("");
}

bool StringGrid::Editing() const { return editRow_ >= 0; }

bool StringGrid::EditCell(int column, int row) {
  // An open edit is committed before a new one starts.
  EndEdit();
  // Columns below fixedCols_ are never editable.
  if (column < fixedCols_ || column >= ColumnCount() || row < 0 || row >= Count()) return false;
  RECT r{};
  // LVM_GETSUBITEMRECT takes the subitem index in top and the kind of rectangle in left.
  r.top = column;
  r.left = LVIR_LABEL;
  if (!SendMessageW(Handle(), LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&r))) return false;
  // For column 0 the rectangle can span the whole row, so it is cut to the first column's width.
  if (column == 0) r.right = r.left + ColumnWidth(0);
  editColumn_ = column;
  editRow_ = row;
  editor_->SetText(Cell(column, row));
  SetWindowPos(editor_->Handle(), HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, 0);
  editor_->Show();
  editor_->SetFocus();
  editor_->SelectAll();
  return true;
}

void StringGrid::EndEdit() {
  if (!Editing()) return;
  int column = editColumn_, row = editRow_;
  // The state is cleared before SetCell and Hide, so an EndEdit re-entered through OnExit finds no
  // edit.
  editRow_ = editColumn_ = -1;
  SetCell(column, row, editor_->Text());
  editor_->Hide();
}

void StringGrid::CancelEdit() {
  editRow_ = editColumn_ = -1;
  if (editor_) editor_->Hide();
}

LRESULT StringGrid::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == Handle() && (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)) {
    // The base class handles the click first, then the editor opens over the cell that was hit.
    LRESULT result = ListView::WindowProc(hwnd, message, wParam, lParam);
    LVHITTESTINFO hit{};
    hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (SendMessageW(Handle(), LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)) >= 0 && hit.iItem >= 0)
      EditCell(hit.iSubItem, hit.iItem);
    return result;
  }
  if (hwnd == Handle() && (message == WM_VSCROLL || message == WM_HSCROLL || message == WM_MOUSEWHEEL)) EndEdit();
  return ListView::WindowProc(hwnd, message, wParam, lParam);
}

}  // namespace ui
