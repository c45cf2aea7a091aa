/*
 * Row operations shared by the list pages: setting the checks or the selection of all rows,
 * counting checks, deleting rows by check or selection, and writing a list to a text file. The
 * bulk changes run inside BeginUpdate/EndUpdate so the list redraws once at the end instead of
 * after every row.
 */
#include "cleanmanager/list_rows.h"

#include <string>

#include "cleanmanager/report.h"
#include "sys/files.h"
#include "sys/text.h"

namespace cleanmanager {
namespace {

// value receives a row's current state and returns its new one; checks chooses whether the checks
// or the selection are changed.
void SetAll(ui::ListView& list, bool checks, const std::function<bool(bool now)>& value) {
  list.BeginUpdate();
  for (int row = 0, count = list.Count(); row < count; ++row) {
    if (checks)
      list.SetChecked(row, value(list.Checked(row)));
    else
      list.SetSelected(row, value(list.Selected(row)));
  }
  list.EndUpdate();
}

}  // namespace

void CheckAllRows(ui::ListView& list, bool checks) {
  SetAll(list, checks, [](bool) { return true; });
}

void UncheckAllRows(ui::ListView& list, bool checks) {
  SetAll(list, checks, [](bool) { return false; });
}

void InvertRows(ui::ListView& list, bool checks) {
  SetAll(list, checks, [](bool now) { return !now; });
}

void CheckSelectedRows(ui::ListView& list, bool checked) {
  for (int row : list.SelectedRows()) list.SetChecked(row, checked);
}

int CheckedRowCount(const ui::ListView& list) {
  int count = 0;
  // Each checked row adds one, as the bool converts to 0 or 1.
  for (int row = 0, rows = list.Count(); row < rows; ++row) count += list.Checked(row);
  return count;
}

void DeleteRowsByChecked(ui::ListView& list, bool checked) {
  list.BeginUpdate();
  // Count is read on every pass because deleting shrinks the list, and row stays put after a
  // deletion since the next row slides into that index: with rows 0 and 1 both checked, row 0 goes
  // and the old row 1 is tested again as row 0.
  for (int row = 0; row < list.Count();) {
    if (list.Checked(row) == checked)
      list.DeleteItem(row);
    else
      ++row;
  }
  list.EndUpdate();
}

void DeleteRowsBySelection(ui::ListView& list, bool selected, const std::function<void(int row)>& changing) {
  list.BeginUpdate();
  for (int row = 0; row < list.Count();) {
    if (list.Selected(row) == selected) {
      // changing sees the row by its index while it still exists.
      if (changing) changing(row);
      list.DeleteItem(row);
    } else {
      ++row;
    }
  }
  list.EndUpdate();
}

bool SaveListToText(const ui::ListView& list, std::string_view fileName, std::string_view failure) {
  std::string text;
  for (int row = 0, count = list.Count(); row < count; ++row) {
    text += list.ItemText(row, 0);
    // The row's sub-items: the columns up to its last text.
    int last = list.ColumnCount() - 1;
    while (last > 0 && list.ItemText(row, last).empty()) --last;
    for (int column = 1; column <= last; ++column) text += " | " + list.ItemText(row, column);
    text += "\r\n\r\n";
  }
  // The text is gathered as UTF-8 and converted to the 8-bit code page before writing.
  if (sys::WriteFileBytes(fileName, sys::Utf8ToAnsi(text))) return true;
  // The error code is read straight after the failed write, before building the message can
  // overwrite it.
  DWORD error = GetLastError();
  ReportFailure(std::string(failure) + std::string(fileName), error);
  return false;
}

}  // namespace cleanmanager
