// What the pop-up menus of every page do with the rows of a list, and the text export of a result list.
#pragma once

#include <functional>
#include <string_view>

#include "ui/listview.h"

namespace cleanmanager {

// checks true: the rows' checks; false: their selection.
void CheckAllRows(ui::ListView& list, bool checks);
void UncheckAllRows(ui::ListView& list, bool checks);
void InvertRows(ui::ListView& list, bool checks);
// The check of every selected row set to checked, when a row is selected.
void CheckSelectedRows(ui::ListView& list, bool checked);
// How many rows are checked.
int CheckedRowCount(const ui::ListView& list);
// Deletes every row whose check equals checked.
void DeleteRowsByChecked(ui::ListView& list, bool checked);
// Deletes every row whose selected state equals selected; changing runs for each row before it goes.
void DeleteRowsBySelection(ui::ListView& list, bool selected, const std::function<void(int row)>& changing = {});

// Writes each row as its caption and " | " before each sub-item, then an empty line; CR LF line ends,
// 8-bit text. A file that cannot be written is reported to the user (failure, the file's name and the
// system's reason); false then.
[[nodiscard]] bool SaveListToText(const ui::ListView& list, std::string_view fileName, std::string_view failure);

}  // namespace cleanmanager
