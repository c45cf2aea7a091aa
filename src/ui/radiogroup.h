// Radio group: a framed caption over radio buttons laid out in columns. ItemIndex set by code
// fires nothing; the user's choice of another item fires OnClick.
#pragma once

#include <string>
#include <vector>

#include "ui/painted.h"

namespace ui {

class RadioGroup : public PaintedControl {
 public:
  struct Args {
    std::string name{};
    std::string caption{};
    Bounds bounds{};
    Anchors anchors{};
    std::vector<std::string> items{};
  };

  explicit RadioGroup(Control* parent, std::string name = {});
  RadioGroup(Component* owner, Control* parent, std::string name = {});
  RadioGroup(Component* owner, Control* parent, Args args);

  void SetCaption(const std::string& caption) override;
  const std::vector<std::string>& Items() const { return items_; }
  // The item index stays when it is still in range, else it becomes the last item.
  void SetItems(const std::vector<std::string>& items);
  void AddItem(const std::string& item);
  void SetItem(int index, const std::string& text);
  int Count() const { return static_cast<int>(items_.size()); }
  // -1: none.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  int Columns() const { return columns_; }
  void SetColumns(int columns);
  bool Focused() const override;

 protected:
  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void FontChanged() override { Arrange(); }
  void Paint(HDC dc) override;

 private:
  void Rebuild();
  void Arrange();
  void ShowIndex();
  void Choose(int index);
  int IndexOf(HWND button) const;

  std::vector<std::string> items_;
  std::vector<HWND> buttons_;
  int itemIndex_ = -1;
  int columns_ = 1;
};

}  // namespace ui
