/*
 * Fills and reads check-box option lists whose designed rows carry kBuiltInRowMark as item data.
 * ShowOptionRows drops every unmarked row, gives the settings' built-in checks to the marked rows
 * in list order and appends the user's rows. OptionRowsOf reads each row back with its mark.
 */
#include "cleanmanager/option_lists.h"

namespace cleanmanager {
namespace {

bool BuiltInRowOf(const ui::ListView& list, int row) { return list.ItemData(row) == kBuiltInRowMark; }

}  // namespace

void AddBuiltInRows(ui::ListView& list, std::span<const BuiltInRow> rows, bool checked) {
  ui::UpdateScope update(list);
  for (const BuiltInRow& row : rows) {
    int index = list.AddItem(row.text, {row.description});
    list.SetItemData(index, kBuiltInRowMark);
    if (checked) list.SetChecked(index, true);
  }
}

void ShowOptionRows(ui::ListView& list, const OptionRows& rows) {
  ui::UpdateScope update(list);
  // Walks backwards so each deletion leaves the rows still to be visited at their indexes.
  for (int row = list.Count() - 1; row >= 0; --row)
    if (!BuiltInRowOf(list, row)) list.DeleteItem(row);
  // The designed rows first: the user's rows added to a sorted list move them.
  int designed = 0, count = list.Count();
  for (const OptionRow& row : rows) {
    if (!row.builtIn) continue;
    while (designed < count && !BuiltInRowOf(list, designed)) ++designed;
    // Built-in settings rows beyond the list's marked rows are ignored; marked rows past the
    // settings' rows keep their current check.
    if (designed < count) list.SetChecked(designed++, row.checked);
  }
  for (const OptionRow& row : rows)
    if (!row.builtIn) list.SetChecked(list.AddItem(row.text, {row.description}), row.checked);
}

OptionRows OptionRowsOf(const ui::ListView& list) {
  OptionRows rows;
  for (int row = 0, count = list.Count(); row < count; ++row)
    rows.push_back({list.ItemText(row), list.ItemText(row, 1), list.Checked(row), BuiltInRowOf(list, row)});
  return rows;
}

}  // namespace cleanmanager
