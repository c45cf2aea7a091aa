// The junk-file search and the removal, each on a worker thread. Their results reach the thread of the
// windows in batches (found rows at most every ~100 ms, removal results every ~15 ms), so a fast walk
// is not slowed by the list it fills.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "cleanmanager/background_task.h"
#include "cleanmanager/engine/disk_scan.h"
#include "cleanmanager/engine/junk_removal.h"

namespace cleanmanager {

class JunkSearch {
 public:
  explicit JunkSearch(ui::UiThreadQueue& queue) : task_(queue) {}
  ~JunkSearch() { Stop(); }

  // Found rows, in walk order (window thread).
  std::function<void(std::vector<JunkFinding>& found)> OnFound;
  // The walk ended or was stopped (window thread).
  std::function<void(bool stopped)> OnFinished;

  // Walks the folders one after another. False while a search runs. With totalKB below 0 the walk
  // first measures the folders for its progress.
  bool Start(JunkScanOptions options, ShortcutJudge judge, std::vector<std::string> folders, int64_t totalKB);
  void Pause() { control_.SetPaused(true); }
  void Continue() { control_.SetPaused(false); }
  void Stop() { control_.RequestStop(); }
  // Stops and waits for the walk to unwind; what it found and its finish are handed over first.
  void StopAndWait();
  bool Running() const { return task_.Running(); }
  bool Paused() const { return control_.Paused(); }
  const ScanControl& Control() const { return control_; }

 private:
  ScanControl control_;
  JunkScanOptions options_;
  BackgroundTask task_;  // last: it waits for the worker before the rest goes
};

// One checked row as the removal takes it: what the search listed, and a key the caller finds the row by.
struct RemovalItem {
  sys::FileRecord file;
  intptr_t key = 0;
};
using RemovalResult = std::pair<intptr_t, RemovalOutcome>;

class JunkRemoval {
 public:
  explicit JunkRemoval(ui::UiThreadQueue& queue) : task_(queue) {}

  // The outcome of each item, in order (window thread).
  std::function<void(const std::vector<RemovalResult>& results)> OnRemoved;
  std::function<void()> OnFinished;

  // Removes a snapshot of the rows. False while a removal runs.
  bool Start(std::vector<RemovalItem> items, RemovalMode mode, std::string targetFolder);
  void Wait() { task_.Finish(); }
  bool Running() const { return task_.Running(); }
  // Ends the run after the file at hand (the window is going); what was not reached is left.
  void Cancel() { cancelled_.store(true); }
  ~JunkRemoval() { Cancel(); }

 private:
  std::atomic<bool> cancelled_{false};
  BackgroundTask task_;  // last: it waits for the worker before the rest goes
};

}  // namespace cleanmanager
