// Number edit: digits only, with up and down arrows; the value is clamped to its range when read.
// Its caption is the number as typed.
#pragma once

#include "ui/edit.h"

namespace ui {

class SpinEdit : public Edit {
 public:
  explicit SpinEdit(Control* parent, std::string name = {});
  SpinEdit(Component* owner, Control* parent, std::string name = {});
  ~SpinEdit() override;

  void SetRange(int minimum, int maximum);
  int MinValue() const { return min_; }
  int MaxValue() const { return max_; }
  // The typed number within the range; the minimum when nothing valid is typed.
  int Value() const;
  void SetValue(int value);
  void SetBounds(int left, int top, int width, int height) override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;

 private:
  HWND arrows_ = nullptr;
  int min_ = 0;
  int max_ = 0x7FFFFFFF;
};

}  // namespace ui
