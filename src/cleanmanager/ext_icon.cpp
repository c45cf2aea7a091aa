#include "cleanmanager/ext_icon.h"

#include "sys/shell.h"
#include "sys/text.h"
#include "ui/imagelist.h"

namespace cleanmanager {

std::string LowerExtension(std::string_view fileName) {
  size_t dot = fileName.find_last_of(".\\:");
  if (dot == std::string_view::npos || fileName[dot] != '.') return {};
  return sys::LowerCase(fileName.substr(dot));
}

int TExtIconList::GetIconIndex(std::string_view fileName) {
  if (!images_) return -1;
  std::string extension = LowerExtension(fileName);
  for (const TExtFileIcon& entry : entries_)
    if (entry.extension == extension) return entry.imageIndex;
  // The shell's icon for the type, without touching the disk.
  TExtFileIcon entry;
  entry.extension = extension;
  entry.icon = sys::FileTypeIcon(extension.empty() ? std::string("file") : "file" + extension, sys::IconSize::kSmall);
  entry.imageIndex = entry.icon ? images_->AddIcon(entry.icon.Get()) : images_->AddBlank();
  int index = entry.imageIndex;
  entries_.push_back(std::move(entry));
  return index;
}

}  // namespace cleanmanager
