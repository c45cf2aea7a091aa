// The picture viewer: one picture at its own size (smaller screens get it scaled down, proportions
// kept), closed with Esc.
#pragma once

#include <string>

#include "ui/form.h"
#include "ui/image.h"

namespace tweakmanager {

class TViewForm : public ui::Form {
 public:
  explicit TViewForm(ui::Component* owner);
  static constexpr const char* kDesignCaption = "Viewer";

  ui::Image* Image1;

  // Loads the picture when the file exists (false when it cannot be shown) and sizes the window to it.
  bool LoadPicture(const std::string& path);
  // The picture objects' "View" command: loads the picture and shows the window modally.
  void ViewPicture(const std::string& path);
};

}  // namespace tweakmanager
