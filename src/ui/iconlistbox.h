// Icon list box: icons side by side in columns of one fixed width, each item drawn as its icon in
// the highlight colours when selected. The list owns the icons it is given.
#pragma once

#include <windows.h>

#include <vector>

#include "ui/listbox.h"

namespace ui {

class IconListBox : public ListBox {
 public:
  explicit IconListBox(Control* parent, std::string name = {});
  IconListBox(Component* owner, Control* parent, std::string name = {});
  ~IconListBox() override;

  // One item per icon, its index as its text; the list takes the icons over.
  void SetIcons(std::vector<HICON> icons);
  HICON Icon(int index) const;
  // Designed pixels; the items are as high as the columns are wide.
  void SetItemSize(int size);

 protected:
  bool DrawItem(const DRAWITEMSTRUCT& item) override;

 private:
  void DestroyIcons();

  std::vector<HICON> icons_;
  int itemSize_ = 36;
};

}  // namespace ui
