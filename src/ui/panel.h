// Panel: a container with a caption and bevels; children dock inside its bevels.
#pragma once

#include "ui/painted.h"

namespace ui {

enum class Bevel { None, Lowered, Raised };

class Panel : public PaintedControl {
 public:
  struct Args {
    std::string name{};
    std::string caption{};
    Bounds bounds{};
    Anchors anchors{};
    Align align = Align::None;
    Bevel bevelOuter = Bevel::Raised;
    bool visible = true;  // false: made hidden, so that adding it to a shown window draws nothing
  };

  explicit Panel(Control* parent, std::string name = {});
  Panel(Component* owner, Control* parent, std::string name = {});
  Panel(Component* owner, Control* parent, Args args);

  void SetCaption(const std::string& caption) override;
  TextAlign Alignment() const { return alignment_; }
  void SetAlignment(TextAlign alignment);
  Bevel BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(Bevel bevel);
  Bevel BevelInner() const { return bevelInner_; }
  void SetBevelInner(Bevel bevel);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int width);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int width);

 protected:
  RECT AlignRect() const override;
  void Paint(HDC dc) override;

 private:
  void Changed();
  void Create(bool visible);

  TextAlign alignment_ = TextAlign::Center;
  Bevel bevelOuter_ = Bevel::Raised;
  Bevel bevelInner_ = Bevel::None;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
};

// The window class of the layer's own containers.
const wchar_t* ContainerClass();

}  // namespace ui
