// The pages' option lists: list views with check boxes whose first rows are designed into the window
// (marked in their item data) and whose rows the settings hold as OptionRows.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cleanmanager/engine/builtin_rows.h"
#include "cleanmanager/engine/settings.h"
#include "ui/listview.h"

namespace cleanmanager {

// Item data of the rows designed into an option list; the user's rows carry none.
inline constexpr intptr_t kBuiltInRowMark = 1;

// The designed rows, marked as built in; drawn once.
void AddBuiltInRows(ui::ListView& list, std::span<const BuiltInRow> rows, bool checked = true);
// Shows the settings' rows: the designed rows keep their texts and take their checks in order, the user's
// rows of an earlier showing go and the settings' follow (a sorted list puts each in its place).
void ShowOptionRows(ui::ListView& list, const OptionRows& rows);
// The rows as the list shows them.
OptionRows OptionRowsOf(const ui::ListView& list);

}  // namespace cleanmanager
