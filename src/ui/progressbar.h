// Progress bar: a position between a minimum and a maximum (32-bit), drawn smooth or in blocks, in
// the system's bar colour or one of its own.
#pragma once

#include "ui/control.h"

namespace ui {

class ProgressBar : public Control {
 public:
  struct Args {
    std::string name{};
    Bounds bounds{};
    Align align = Align::None;
    bool smooth = false;
    Color barColor = clNone;
  };

  explicit ProgressBar(Control* parent, std::string name = {});
  ProgressBar(Component* owner, Control* parent, std::string name = {});
  ProgressBar(Component* owner, Control* parent, Args args);

  int Min() const { return min_; }
  int Max() const { return max_; }
  void SetRange(int minimum, int maximum);
  void SetMin(int minimum) { SetRange(minimum, max_); }
  void SetMax(int maximum) { SetRange(min_, maximum); }
  int Position() const;
  // Clamped to the range.
  void SetPosition(int position);
  void StepBy(int delta) { SetPosition(Position() + delta); }
  int Step() const { return step_; }
  void SetStep(int step) { step_ = step; }
  void StepIt() { StepBy(step_); }
  void SetSmooth(bool smooth);
  // clNone: the system's (or the visual style's) colour.
  Color BarColor() const { return barColor_; }
  void SetBarColor(Color color);

 private:
  int min_ = 0, max_ = 100, step_ = 10;
  Color barColor_ = clNone;
};

}  // namespace ui
