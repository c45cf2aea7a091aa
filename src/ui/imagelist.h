// Image list: small pictures of one size for tree views and tool bars. The size is given as designed
// (at 96 pixels per inch) and made for the screen's resolution.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <span>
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
  // Adds an icon (not owned); returns its index, -1 on failure.
  int AddIcon(HICON icon);
  // Adds the picture of the program's data resource of that name, an icon file (the size nearest
  // the list's, scaled to it); a blank picture when the program has none or it is no icon, so that
  // the indexes after it stay. Returns its index.
  int AddIconResource(const std::string& name);
  // The same for several names, in order, at a fraction of the cost; returns the first one's index.
  int AddIconResources(std::span<const char* const> names);
  // A transparent picture; returns its index.
  int AddBlank();
  // Makes a picture one of the overlays (1 to 15) that items lay over their own picture.
  void SetOverlay(int image, int overlay);
  // Adds the icon of an .ico file at the list's size; -1 when the file holds no sound icon.
  int AddIconFile(const std::string& path);
  void Clear();
  // Removes the pictures from index count on; the ones before it stay.
  void Truncate(int count);
  // A new icon of the picture; the caller destroys it. nullptr outside the list.
  HICON CreateIcon(int index) const;

 private:
  HIMAGELIST handle_ = nullptr;
  int width_, height_;
};

}  // namespace ui
