// Tree view: items with a text, image, selected and state image, and a data pointer the caller
// owns. Selecting an item, by the user or by code, runs OnChanging (which may refuse) and then
// OnChange; nothing runs while the items are being cleared or when code sets the selection.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>

#include "ui/control.h"

namespace ui {

class ImageList;

using TreeItem = HTREEITEM;

// What the custom-draw handler may change for one item.
struct TreeItemDraw {
  Color fontColor = clNone;  // clNone: the tree's colour
  bool bold = false;
  bool italic = false;
};

class TreeView : public Control {
 public:
  explicit TreeView(Control* parent, std::string name = {});
  TreeView(Component* owner, Control* parent, std::string name = {});
  ~TreeView() override;

  // Adds the item as the last child of parent (nullptr: the root level). stateIndex -1 keeps none.
  TreeItem Add(TreeItem parent, const std::string& text, int imageIndex = -1, int selectedIndex = -1,
               int stateIndex = -1, void* data = nullptr);
  // Removes the item and its descendants.
  void Delete(TreeItem item);
  void Clear();
  int Count() const;

  std::string ItemText(TreeItem item) const;
  void* ItemData(TreeItem item) const;
  int ItemImage(TreeItem item) const;
  int ItemSelectedImage(TreeItem item) const;
  int ItemStateImage(TreeItem item) const;  // -1 when none
  // The overlay (1 to 15, of the images' list; 0: none) laid over the item's picture.
  int ItemOverlay(TreeItem item) const;
  void SetItemOverlay(TreeItem item, int overlay);
  bool Expanded(TreeItem item) const;

  TreeItem First() const;  // the first item of the root level
  TreeItem Next(TreeItem item) const;
  TreeItem FirstChild(TreeItem item) const;
  TreeItem ParentItem(TreeItem item) const;
  TreeItem TopItem() const;
  // The item at a client point; nullptr when none.
  TreeItem ItemAt(int x, int y) const;

  TreeItem Selected() const;
  // Runs OnChanging and OnChange as a choice of the user does; nullptr clears the selection.
  void Select(TreeItem item);
  // Selects the item (nullptr: none) without any event.
  void SetSelected(TreeItem item);

  // With allDescendants every level below the item is expanded (collapsed) too.
  void Expand(TreeItem item, bool allDescendants);
  void Collapse(TreeItem item, bool allDescendants);

  // Orders the children of parent (nullptr: the root level) by less of their data pointers; a child
  // keeps its descendants, handle and state.
  void SortChildren(TreeItem parent, const std::function<bool(const void* a, const void* b)>& less);

  void SetImages(ImageList* images);
  void SetStateImages(ImageList* images);

  bool WantsKey(WPARAM key) const override { return key == VK_RETURN; }

  // Before the selection moves to item; setting allow to false keeps it where it is.
  std::function<void(TreeItem item, bool& allow)> OnChanging;
  std::function<void(TreeItem item)> OnSelect;  // after the selection moved (item may be nullptr)
  std::function<void(TreeItem item)> OnExpanded;
  std::function<void(TreeItem item, TreeItemDraw& draw)> OnCustomDrawItem;

 protected:
  bool Notify(NMHDR& header, LRESULT& result) override;
  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  Color DefaultColor() const override { return clWindow; }
  void FontChanged() override;

 private:
  TVITEMW GetItem(TreeItem item, UINT mask) const;
  void ExpandAll(TreeItem item, UINT action);
  HFONT StyledFont(bool bold, bool italic);

  bool silent_ = false;  // no event reaches the handlers
  std::unique_ptr<ui::FontHandle> styled_[4];
};

}  // namespace ui
