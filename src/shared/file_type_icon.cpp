/*
 * Adds a shell file-type icon to an image list, falling back to a blank picture when no icon is
 * found or the list does not take it.
 */
#include "shared/file_type_icon.h"

#include "ui/imagelist.h"

namespace shared {

int AddFileTypeIcon(ui::ImageList& images, std::string_view fileName, sys::IconSize size) {
  sys::UniqueIcon icon = sys::FileTypeIcon(fileName, size);
  int index = icon ? images.AddIcon(icon.Get()) : -1;
  return index >= 0 ? index : images.AddBlank();
}

}  // namespace shared
