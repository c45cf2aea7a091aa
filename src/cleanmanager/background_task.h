// One piece of work on a worker thread that reports to the thread of the windows through the UI-thread
// queue. What the worker posts runs on the window thread in order, the finishing step last; nothing
// posted runs once the task is gone.
#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "ui/thread_queue.h"

namespace cleanmanager {

class BackgroundTask {
 public:
  explicit BackgroundTask(ui::UiThreadQueue& queue) : queue_(queue) {}
  // Waits for the worker; what it posted and did not run yet is dropped.
  ~BackgroundTask();
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;

  // Runs work on a new thread, then done on the window thread. False while a run is under way.
  bool Start(std::function<void()> work, std::function<void()> done);
  // From the start until done has run.
  bool Running() const { return running_; }
  // From the worker: runs on the window thread.
  void Post(std::function<void()> uiWork) const;
  // On the window thread: waits for the worker to end, then runs what it posted, done included.
  void Finish();

 private:
  ui::UiThreadQueue& queue_;
  std::thread thread_;
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
  bool running_ = false;
};

}  // namespace cleanmanager
