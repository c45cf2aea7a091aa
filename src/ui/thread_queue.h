// Work handed from other threads to the thread of the windows. Post may be called from any thread;
// the work runs on the window thread, in the order posted, when its message loop next runs (or at
// Drain). An exception of the work goes to the application's error display. Work still waiting when
// the queue is destroyed, and work posted after, is dropped: a worker thread that may outlive the
// queue posts through a Poster.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "ui/window.h"

namespace ui {

class UiThreadQueue : private WindowHandler {
 public:
  struct State;
  // A copyable handle for posting from a worker thread; it stays safe after the queue is gone.
  class Poster {
   public:
    // False when the queue is gone and the work was dropped.
    bool Post(std::function<void()> work) const;

   private:
    friend class UiThreadQueue;
    explicit Poster(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
  };

  // Made on the thread of the windows.
  UiThreadQueue();
  ~UiThreadQueue() override;
  UiThreadQueue(const UiThreadQueue&) = delete;
  UiThreadQueue& operator=(const UiThreadQueue&) = delete;

  bool Post(std::function<void()> work) const { return GetPoster().Post(std::move(work)); }
  Poster GetPoster() const { return Poster(state_); }
  // Runs what waits now; on the thread of the windows only.
  void Drain();

 private:
  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

  std::shared_ptr<State> state_;
};

}  // namespace ui
