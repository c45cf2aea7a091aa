// A panel with a caption bar that carries a roll button and a close button: rolled up it shows only
// its caption bar; closed it hides itself and raises OnClose. A double click on the caption bar raises
// the panel's OnDblClick.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/panel.h"

namespace ui {

class Button;

class ExPanel : public Panel {
 public:
  ExPanel(Component* owner, Control* parent, std::string name = {});

  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;

  // Rolled up: only the caption bar shows (the controls below it are hidden, so they take no focus);
  // the height of the unrolled panel is kept.
  bool RollState() const { return rolled_; }
  void SetRollState(bool rolled);
  int FullHeight() const { return fullHeight_; }
  void SetFullHeight(int height);

  // Raised when the panel unrolls, after the controls the roll hid show again.
  std::function<void()> OnUnroll;

  // The close button's work: hides the panel and raises OnClose.
  void Close();
  std::function<void()> OnClose;

  Panel* CaptionBar() const { return bar_; }
  Button* RollButton() const { return rollButton_; }
  Button* CloseButton() const { return closeButton_; }

 private:
  int BarHeight() const;

  Panel* bar_ = nullptr;
  Button* rollButton_ = nullptr;
  Button* closeButton_ = nullptr;
  std::vector<Control*> rolledAway_;  // the controls the roll hid, shown again when it unrolls
  bool rolled_ = false;
  int fullHeight_ = 120;
};

}  // namespace ui
