// The start-up splash: a small borderless window on top with the progress texts.
#pragma once

#include <windows.h>

#include <string>

#include "ui/form.h"
#include "ui/graphics.h"

namespace tweakmanager {

// One window that draws its picture (the title on white) and the progress text near the bottom itself:
// it is made and gone again within the start-up, where every extra window costs.
class TSplash : public ui::Form {
 public:
  explicit TSplash(ui::Component* owner);

  // Sets the progress text and paints it at once.
  void Progress(const std::string& text);

 protected:
  void Paint(HDC dc) override;

 private:
  RECT TitleRect() const;
  RECT ProgressRect() const;

  ui::FontHandle titleFont_;
  ui::FontHandle progressFont_;
  std::string progress_ = "Hi to all!!!";
};

}  // namespace tweakmanager
