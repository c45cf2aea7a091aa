/*
 * Hands closures from any thread to the window thread through a State shared by the queue and
 * every Poster. Post appends under the mutex and posts one private message to a message-only
 * window. That window's procedure calls Drain, which takes the whole batch and runs it in order.
 * The destructor clears the window in the State, so a Poster that outlives the queue gets false
 * instead of posting to a dead window.
 */
#include "ui/thread_queue.h"

#include <deque>
#include <exception>
#include <mutex>

#include "ui/application.h"

namespace ui {
namespace {

constexpr UINT kDrainMessage = WM_APP + 0x71;

}  // namespace

struct UiThreadQueue::State {
  std::mutex mutex;
  std::deque<std::function<void()>> work;
  HWND window = nullptr;   // null once the queue is gone
  bool signalled = false;  // a drain message is on its way
};

bool UiThreadQueue::Poster::Post(std::function<void()> work) const {
  std::lock_guard lock(state_->mutex);
  if (!state_->window) return false;
  state_->work.push_back(std::move(work));
  // One message drains everything posted before it runs.
  if (!state_->signalled) state_->signalled = PostMessageW(state_->window, kDrainMessage, 0, 0) != FALSE;
  return true;
}

UiThreadQueue::UiThreadQueue() : state_(std::make_shared<State>()) {
  // HWND_MESSAGE makes a message-only window: it is never shown and serves only as the target of
  // the drain message.
  HWND window = CreateWindowExW(0, LayerWindowClass(L"ZarnikThreadQueue", 0), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  if (!window) throw Win32Error("CreateWindowEx thread queue window", GetLastError());
  AttachHandler(window, this);
  state_->window = window;
}

UiThreadQueue::~UiThreadQueue() {
  HWND window;
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(state_->mutex);
    window = state_->window;
    state_->window = nullptr;
    // Cleared under the lock, so any later Post returns false; the dropped work is destroyed at
    // the end of the destructor, outside the lock.
    dropped.swap(state_->work);
  }
  RemoveHandler(window);
  DestroyWindow(window);
}

void UiThreadQueue::Drain() {
  std::shared_ptr<State> state = state_;  // the work may destroy the queue
  std::deque<std::function<void()>> work;
  {
    std::lock_guard lock(state->mutex);
    work.swap(state->work);
    // Reset together with the swap, so a Post made while this batch runs sends a fresh message.
    state->signalled = false;
  }
  for (auto& item : work) {
    {
      std::lock_guard lock(state->mutex);
      // The copied state stays alive even if an item destroyed the queue, and the rest of the
      // batch is then dropped.
      if (!state->window) return;
    }
    try {
      item();
    } catch (...) {
      // A throwing item is reported and the items after it still run.
      App().HandleException(std::current_exception());
    }
  }
}

LRESULT UiThreadQueue::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kDrainMessage) {
    Drain();
    return 0;
  }
  return DefaultWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace ui
