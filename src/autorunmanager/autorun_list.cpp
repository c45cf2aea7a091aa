/*
 * Moves autorun and service rows between row structures and report list views. FillAutorunList
 * clears and refills a list, and ShowAutorunPictures then appends one picture per shown row to an
 * image list, so that image list grows on every call. AutorunRowAt rebuilds a full row from the
 * list's column texts, and ShowAutorunRow writes a changed row back in place.
 */
#include "autorunmanager/autorun_list.h"

#include <algorithm>

#include "shared/file_type_icon.h"
#include "sys/files.h"
#include "sys/shell.h"
#include "ui/imagelist.h"
#include "ui/listview.h"

namespace autorun {

// Falls back in two steps: a missing file gets a blank picture, and an existing one whose small
// shell icon cannot be got or added (index -1) gets its file type's icon instead.
int AddFileIcon(ui::ImageList& images, std::string_view path) {
  if (!sys::FileExists(path)) return images.AddBlank();
  sys::UniqueIcon icon = sys::FileIcon(path, sys::IconSize::kSmall);
  int index = icon ? images.AddIcon(icon.Get()) : -1;
  return index >= 0 ? index : shared::AddFileTypeIcon(images, path);
}

void FillAutorunList(ui::ListView& list, const std::vector<AutorunRow>& rows) {
  list.Clear();
  for (const AutorunRow& row : rows) {
    int index = list.AddItem(row.caption, row.subItems);
    list.SetItemStateImage(index, row.stateImage);
  }
}

void ShowAutorunPictures(ui::ListView& list, ui::ImageList& images, const std::vector<AutorunRow>& rows) {
  // Rows past the list's count, and items past the rows, get no picture.
  const int count = std::min(list.Count(), static_cast<int>(rows.size()));
  for (int i = 0; i < count; ++i) list.SetItemImage(i, AddFileIcon(images, rows[i].iconFile));
}

void FillAutorunList(ui::ListView& list, ui::ImageList& images, const std::vector<AutorunRow>& rows) {
  FillAutorunList(list, rows);
  ShowAutorunPictures(list, images, rows);
}

AutorunRow AutorunRowAt(const ui::ListView& list, int index, const FolderList& folders) {
  AutorunRow row;
  if (index < 0 || index >= list.Count()) return row;
  row.caption = list.ItemText(index, 0);
  std::string placement = list.ItemText(index, 3);
  AutorunPlace n = 0;
  while (n < kPlaceCount && PlacementText(n) != placement) ++n;
  if (n == kPlaceCount) n = 0;
  // Sub-items follow the loaders' layouts. Registry rows get root, key path and value name (taken
  // from the caption), seven items in all. Startup rows get the folder text joined to the caption,
  // and win.ini rows the key word. The place number always comes last, where AutorunRow::Place
  // reads it.
  row.subItems = {list.ItemText(index, 1), list.ItemText(index, 2), PlacementText(n)};
  if (IsRegistryPlace(n)) {
    row.subItems.insert(row.subItems.end(), {RegistryRootName(n), RegistryKeyPath(n), row.caption});
  } else if (IsStartupPlace(n)) {
    row.subItems.push_back(folders[n == kUserStartupPlace ? kUserStartupFolder : kCommonStartupFolder] + row.caption);
  } else {
    row.subItems.push_back(WinIniKeyWord(n));
  }
  row.subItems.push_back(std::to_string(n));
  row.stateImage = list.ItemStateImage(index);
  return row;
}

void ShowAutorunRow(ui::ListView& list, int index, const AutorunRow& row) {
  list.SetItemText(index, 0, row.caption);
  // Only the Command, Run and Type columns are written; later sub-items are not shown.
  for (size_t i = 0; i < row.subItems.size() && i < 3; ++i)
    list.SetItemText(index, static_cast<int>(i) + 1, row.subItems[i]);
  list.SetItemStateImage(index, row.stateImage);
}

void FillServiceList(ui::ListView& list, const std::vector<ServiceRow>& rows) {
  list.Clear();
  for (const ServiceRow& row : rows) {
    int index = list.AddItem(row.caption, row.subItems);
    list.SetItemStateImage(index, row.stateImage);
  }
}

ServiceRow ServiceRowAt(const ui::ListView& list, int index) {
  ServiceRow row;
  if (index < 0 || index >= list.Count()) return row;
  row.caption = list.ItemText(index, 0);
  row.subItems = {list.ItemText(index, 1), list.ItemText(index, 2), list.ItemText(index, 3)};
  row.stateImage = list.ItemStateImage(index);
  return row;
}

}  // namespace autorun
