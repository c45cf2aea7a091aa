// Work posted from worker threads runs on the thread of the windows, in order, and never after its
// queue is gone.
#include "ui/thread_queue.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ui/application.h"
#include "support/pump.h"

namespace {

TEST(UiThreadQueue, WorkersPostAndTheWindowThreadRunsInOrder) {
  ui::UiThreadQueue queue;
  DWORD windowThread = GetCurrentThreadId();
  std::vector<int> done;
  bool allOnWindowThread = true;
  // The poster is copied into the worker so that every Post comes from another thread, while only
  // the posted work touches done and allOnWindowThread, and that work runs on the window thread.
  std::thread worker([poster = queue.GetPoster(), &done, &allOnWindowThread, windowThread] {
    for (int i = 0; i < 2000; ++i)
      poster.Post([i, &done, &allOnWindowThread, windowThread] {
        allOnWindowThread = allOnWindowThread && GetCurrentThreadId() == windowThread;
        done.push_back(i);
      });
  });
  // Joining first queues all 2000 items before any pumping, so PumpUntil has to run them all here;
  // the later checks show that each ran on this thread and in posting order.
  worker.join();
  EXPECT_TRUE(uitest::PumpUntil([&] { return done.size() == 2000; }));
  EXPECT_TRUE(allOnWindowThread);
  bool ordered = true;
  for (size_t i = 0; i < done.size(); ++i) ordered = ordered && done[i] == static_cast<int>(i);
  EXPECT_TRUE(ordered);
}

TEST(UiThreadQueue, ErrorsGoToTheErrorDisplayAndTheRestStillRuns) {
  ui::UiThreadQueue queue;
  std::vector<std::string> shown;
  ui::App().OnException = [&](const std::string& message) { shown.push_back(message); };
  int after = 0;
  // The first item throws, and the queue passes its message to App().OnException and still runs
  // the next item, so shown holds one message and after is 1, with Drain and no message pump.
  queue.Post([] { throw std::runtime_error("scan failed"); });
  queue.Post([&] { ++after; });
  queue.Drain();
  // Cleared before the checks so that no handler is left holding this test's locals.
  ui::App().OnException = nullptr;
  EXPECT_EQ(shown, std::vector<std::string>{"scan failed"});
  EXPECT_EQ(after, 1);
}

TEST(UiThreadQueue, NothingRunsOnceTheQueueIsGone) {
  int ran = 0;
  std::optional<ui::UiThreadQueue> queue(std::in_place);
  ui::UiThreadQueue::Poster poster = queue->GetPoster();
  EXPECT_TRUE(poster.Post([&] { ++ran; }));
  // Work that destroys its own queue: what waits behind it is dropped.
  queue->Post([&] { queue.reset(); });
  queue->Post([&] { ++ran; });
  uitest::PumpUntil([&] { return !queue.has_value(); }, 2000);
  ASSERT_FALSE(queue.has_value());
  // Post returns false once the queue is gone, and the final Pump shows the dropped work never
  // runs later, leaving ran at 1.
  EXPECT_FALSE(poster.Post([&] { ++ran; }));
  uitest::Pump();
  EXPECT_EQ(ran, 1);
}

}  // namespace
