// Track bar: a position between a minimum and a maximum. The user's moves fire OnChange; a
// position set by code fires nothing. Its caption is the position in decimal.
#pragma once

#include "ui/control.h"

namespace ui {

class TrackBar : public Control {
 public:
  explicit TrackBar(Control* parent, std::string name = {});
  TrackBar(Component* owner, Control* parent, std::string name = {});

  void SetRange(int minimum, int maximum);
  int Position() const;
  // Clamped to the range.
  void SetPosition(int position);
  void SetFrequency(int frequency);
  std::string Caption() const override;

 protected:
  void Scrolled(WORD code) override;
};

}  // namespace ui
