/*
 * Runs one job on a std::thread and hands its results back through the UI-thread queue. Every
 * posted function is wrapped with a weak_ptr to alive_; the destructor joins and then resets
 * alive_, so wrappers still queued do nothing afterwards. running_ is cleared only inside the
 * finishing post, on the window thread.
 */
#include "cleanmanager/background_task.h"

namespace cleanmanager {

BackgroundTask::~BackgroundTask() {
  if (thread_.joinable()) thread_.join();
  alive_.reset();
}

bool BackgroundTask::Start(std::function<void()> work, std::function<void()> done) {
  if (running_) return false;
  if (thread_.joinable()) thread_.join();
  running_ = true;
  thread_ = std::thread([this, work = std::move(work), done = std::move(done)]() mutable {
    work();
    Post([this, done = std::move(done)] {
      running_ = false;
      if (done) done();
    });
  });
  return true;
}

void BackgroundTask::Post(std::function<void()> uiWork) const {
  queue_.Post([alive = std::weak_ptr<char>(alive_), uiWork = std::move(uiWork)] {
    if (alive.lock()) uiWork();
  });
}

void BackgroundTask::Finish() {
  if (thread_.joinable()) thread_.join();
  queue_.Drain();
}

}  // namespace cleanmanager
