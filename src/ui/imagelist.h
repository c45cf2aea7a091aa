// Image list: small pictures of one size for tree views and tool bars.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "ui/component.h"
#include "ui/graphics.h"

namespace ui {

class ImageList : public Component {
 public:
  ImageList(Component* owner, std::string name, int width = 16, int height = 16);
  ~ImageList() override;

  HIMAGELIST Handle() const { return handle_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const;
  // Adds a picture: a filled rounded square of the colour with an optional darker frame; returns its index.
  int AddSwatch(Color fill, Color frame = clNone);
  // Adds an icon (not owned); returns its index, -1 on failure.
  int AddIcon(HICON icon);

 private:
  HIMAGELIST handle_ = nullptr;
  int width_, height_;
};

}  // namespace ui
