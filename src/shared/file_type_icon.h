// The shell's icon of a file type in an image list.
#pragma once

#include <string_view>

#include "sys/shell.h"

namespace ui {
class ImageList;
}

namespace shared {

// Appends the shell's icon for files of the name's type (the disk is not touched, so the file need not
// exist) and returns its index; when the shell has none, an empty picture takes its place, so the
// index always names a picture of this name.
int AddFileTypeIcon(ui::ImageList& images, std::string_view fileName, sys::IconSize size = sys::IconSize::kSmall);

}  // namespace shared
