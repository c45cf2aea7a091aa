// Timer: OnTimer every Interval ms while Enabled, on the thread's message loop.
#pragma once

#include <functional>

#include "ui/component.h"

namespace ui {

class Timer : public Component {
 public:
  explicit Timer(Component* owner, std::string name = {});
  ~Timer() override;

  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  std::function<void()> OnTimer;

 private:
  void Update();

  unsigned interval_ = 1000;
  bool enabled_ = true;
  uintptr_t id_ = 0;
};

}  // namespace ui
