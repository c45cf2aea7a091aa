// Combo box in drop-down list style: the user picks one of the items. OnChange fires for the user's
// choice, not for an index set by code.
#pragma once

#include <string>
#include <vector>

#include "ui/control.h"

namespace ui {

class ImageList;

class ComboBox : public Control {
 public:
  struct Args {
    std::string name{};
    Bounds bounds{};
    Anchors anchors{};
    std::vector<std::string> items{};
    ImageList* images = nullptr;
  };

  explicit ComboBox(Control* parent, std::string name = {});
  ComboBox(Component* owner, Control* parent, std::string name = {});
  ComboBox(Component* owner, Control* parent, Args args);

  void SetItems(const std::vector<std::string>& items);
  std::vector<std::string> Items() const;
  int Count() const;
  // -1: no item selected. An index outside the items selects none.
  int ItemIndex() const;
  void SetItemIndex(int index);
  // Item i shows picture i of the list before its text (nullptr: no pictures); the list stays the caller's.
  void SetImages(ImageList* images);
  ImageList* Images() const { return images_; }
  // Width of the widest item in the control's font.
  int WidestItem() const;
  // The text of the selected item, empty when none is.
  std::string Caption() const override;
  // The height is the closed control's; the list drops below it.
  void SetBounds(int left, int top, int width, int height) override;

 protected:
  bool Command(WORD code) override;
  bool DrawItem(const DRAWITEMSTRUCT& item) override;
  Color DefaultColor() const override { return clWindow; }

 private:
  ComboBox(Component* owner, Control* parent, std::string name, ImageList* images);
  // The items' height for the pictures and the control's font.
  void FitItemHeight();

  ImageList* images_ = nullptr;
};

}  // namespace ui
