// Label: text drawn on the parent's colour, sized to its text unless told otherwise.
#pragma once

#include "ui/control.h"

namespace ui {

class Label : public Control {
 public:
  struct Args {
    std::string name{};
    std::string caption{};
    Bounds bounds{};
    Anchors anchors{};
    Align align = Align::None;
    bool autoSize = true;
    bool wordWrap = false;
  };

  explicit Label(Control* parent, std::string name = {});
  Label(Component* owner, Control* parent, std::string name = {});
  Label(Component* owner, Control* parent, Args args);

  void SetCaption(const std::string& caption) override;
  // With auto size the text decides the size (with word wrap: the height).
  void SetBounds(int left, int top, int width, int height) override;
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  // With word wrap the width stays and the height follows the text.
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);
  TextAlign Alignment() const { return alignment_; }
  void SetAlignment(TextAlign alignment);

 protected:
  bool Command(WORD code) override;
  bool DrawItem(const DRAWITEMSTRUCT& item) override;
  void FontChanged() override { AdjustSize(); }

 private:
  UINT TextFlags() const;
  SIZE TextSize(int width) const;
  void AdjustSize();

  bool autoSize_ = true;
  bool wordWrap_ = false;
  TextAlign alignment_ = TextAlign::Left;
};

}  // namespace ui
