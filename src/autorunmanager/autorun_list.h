// Autorun and service rows in the windows' report lists, with the rows' pictures. A list keeps the texts
// of its columns only; an autorun row's further sub-items follow from its caption and placement text, so
// the whole row comes back from the list.
#pragma once

#include <string_view>
#include <vector>

#include "autorunmanager/autorun_places.h"
#include "autorunmanager/services.h"

namespace ui {
class ImageList;
class ListView;
}  // namespace ui

namespace autorun {

// Appends the shell's icon of the file to the image list when the file exists, else an empty picture;
// returns the index of the picture appended.
int AddFileIcon(ui::ImageList& images, std::string_view path);

// Clears the list and shows the rows in order, without pictures.
void FillAutorunList(ui::ListView& list, const std::vector<AutorunRow>& rows);
// For each row the list shows (rows in its order) one picture is appended to images, the icon of its
// icon file or an empty one, and the row shows it.
void ShowAutorunPictures(ui::ListView& list, ui::ImageList& images, const std::vector<AutorunRow>& rows);
// Both.
void FillAutorunList(ui::ListView& list, ui::ImageList& images, const std::vector<AutorunRow>& rows);
// The row shown at a list index (the icon file is not kept); an empty row outside the list. The list
// shows at least the columns Name, Command, Run and Type.
AutorunRow AutorunRowAt(const ui::ListView& list, int index, const FolderList& folders);
// Shows a changed row (after a toggle) at a list index, keeping its picture.
void ShowAutorunRow(ui::ListView& list, int index, const AutorunRow& row);

void FillServiceList(ui::ListView& list, const std::vector<ServiceRow>& rows);
ServiceRow ServiceRowAt(const ui::ListView& list, int index);

}  // namespace autorun
