// Image list: small pictures of one size for tree views and tool bars.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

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
  // Adds the icon of an .ico file at the list's size; -1 when the file holds no sound icon.
  int AddIconFile(const std::string& path);
  // Adds an empty (fully transparent) picture, to keep the places of those after it.
  int AddBlank();
  void Clear();
  // A new icon of the picture; the caller destroys it. nullptr outside the list.
  HICON CreateIcon(int index) const;

 private:
  HIMAGELIST handle_ = nullptr;
  int width_, height_;
};

}  // namespace ui
