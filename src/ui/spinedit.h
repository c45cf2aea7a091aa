// Number edit: digits only (and a minus sign when the range goes below 0), with up and down arrows; the value is
// clamped to its range when read. Its caption is the number as typed.
#pragma once

#include "ui/edit.h"

namespace ui {

class SpinEdit : public Edit {
 public:
  struct Args {
    std::string name{};
    Bounds bounds{};
    Anchors anchors{};
    int minimum = 0;
    int maximum = 0x7FFFFFFF;
  };

  explicit SpinEdit(Control* parent, std::string name = {});
  SpinEdit(Component* owner, Control* parent, std::string name = {});
  SpinEdit(Component* owner, Control* parent, Args args);
  ~SpinEdit() override;

  void SetRange(int minimum, int maximum);
  int MinValue() const { return min_; }
  int MaxValue() const { return max_; }
  // The step of the arrows and arrow keys (1 by default; 0 or less counts as 1).
  void SetIncrement(int increment);
  int Increment() const { return increment_; }
  // The typed number within the range; the minimum when nothing valid is typed.
  int Value() const;
  void SetValue(int value);
  // Bounds and width take in the arrows at the right.
  void SetBounds(int left, int top, int width, int height) override;
  int Width() const override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;

 private:
  HWND arrows_ = nullptr;
  int min_ = 0;
  int max_ = 0x7FFFFFFF;
  int increment_ = 1;
};

}  // namespace ui
