// Status bar: docked at the bottom of its parent, with a size grip; one simple text or panels of
// given widths (the last one takes what is left). Its caption is the text of the first panel.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "ui/control.h"

namespace ui {

class StatusBar : public Control {
 public:
  explicit StatusBar(Control* parent, std::string name = {});
  StatusBar(Component* owner, Control* parent, std::string name = {});

  // Panels of these widths in pixels; an empty list leaves one panel over the whole bar.
  void SetPanels(const std::vector<int>& widths);
  int PanelCount() const { return static_cast<int>(std::max<size_t>(widths_.size(), 1)); }
  std::string PanelText(int panel) const;
  void SetPanelText(int panel, const std::string& text);
  // One text over the whole bar in place of the panels, which keep their texts for later.
  void SetSimpleText(const std::string& text);
  void SetSimplePanel(bool simple);
  bool SimplePanel() const { return simple_; }
  void SetSizeGrip(bool grip);

 protected:
  void FontChanged() override;

 private:
  void ApplyPanels();

  std::vector<int> widths_;
  bool simple_ = false;
};

}  // namespace ui
