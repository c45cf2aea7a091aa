// Picture control: shows a BMP, JPEG, GIF, PNG, ICO, EMF or WMF file. Unstretched the picture keeps its
// size (cut at the edges); stretched it fills the control, or with proportional drawing keeps its
// proportions; centred pictures stand in the middle.
#pragma once

#include <memory>
#include <string>

#include "ui/painted.h"

namespace ui {

class Image : public PaintedControl {
 public:
  struct Args {
    std::string name{};
    Bounds bounds{};
    Anchors anchors{};
    const wchar_t* cursor = nullptr;  // a system cursor (IDC_HAND, ...) over the picture
  };

  explicit Image(Control* parent, std::string name = {});
  Image(Component* owner, Control* parent, std::string name = {});
  Image(Component* owner, Control* parent, Args args);
  ~Image() override;

  // False, with the picture cleared, when the file cannot be read as a picture.
  bool LoadFromFile(const std::string& path);
  // Shows an icon (the image takes it over) at its own size; nullptr clears the picture.
  void SetIcon(HICON icon);
  void Clear();
  bool Empty() const { return !picture_; }
  // The picture's own size; 0 x 0 when empty.
  SIZE PictureSize() const;

  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);
  bool Proportional() const { return proportional_; }
  void SetProportional(bool proportional);
  bool Center() const { return center_; }
  void SetCenter(bool center);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

  // Where the picture is drawn in the client area.
  RECT PictureRect() const;

 protected:
  void Paint(HDC dc) override;
  bool FillsBackground() const override { return !transparent_; }

 private:
  struct Picture;

  std::unique_ptr<Picture> picture_;
  bool stretch_ = false;
  bool proportional_ = false;
  bool center_ = false;
  bool transparent_ = false;
};

}  // namespace ui
