// The file-type icon cache of the result list: one shell icon per extension for the program's life,
// added to the bound image list the first time the extension is met.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sys/handles.h"

namespace ui {
class ImageList;
}

namespace cleanmanager {

class TExtIconList {
 public:
  // The list the icons go into (not owned); nullptr unbinds it.
  void Bind(ui::ImageList* images) { images_ = images; }
  ui::ImageList* ImageList() const { return images_; }
  size_t Count() const { return entries_.size(); }

  // The image index of the small shell icon for the name's type; -1 with no list bound.
  int GetIconIndex(std::string_view fileName);

 private:
  struct TExtFileIcon {
    std::string extension;  // lower-cased, with its dot; empty for a name without one
    sys::UniqueIcon icon;
    int imageIndex = -1;
  };
  std::vector<TExtFileIcon> entries_;
  ui::ImageList* images_ = nullptr;
};

// The extension of a name from its last dot after the last "\" or ":", lower-cased, with the dot.
std::string LowerExtension(std::string_view fileName);

}  // namespace cleanmanager
