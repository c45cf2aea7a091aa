/*
 * Keeps at most one application timer: each change of interval or enabled stops the old one and
 * starts a new one, restarting the period.
 */
#include "ui/timer.h"

#include "ui/application.h"

namespace ui {

Timer::Timer(Component* owner, std::string name) : Component(owner, std::move(name)) { Update(); }

Timer::~Timer() {
  if (id_) App().StopTimer(id_);
}

void Timer::SetInterval(unsigned ms) {
  interval_ = ms;
  Update();
}

void Timer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Update();
}

void Timer::Update() {
  if (id_) App().StopTimer(id_);
  id_ = 0;
  // An interval of 0 leaves it stopped even while enabled.
  if (enabled_ && interval_ > 0)
    id_ = App().StartTimer(interval_, [this] {
      if (OnTimer) OnTimer();
    });
}

}  // namespace ui
