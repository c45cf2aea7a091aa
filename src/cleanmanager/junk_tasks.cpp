#include "cleanmanager/junk_tasks.h"

#include <windows.h>

#include <algorithm>
#include <memory>

#include "cleanmanager/engine/temp_folders.h"

namespace cleanmanager {
namespace {

// Found rows reach the window in batches: every post wakes the window thread and costs wineserver
// round trips, so a fast walk posts seldom. Removal results are few and slow to come.
constexpr DWORD kFoundBatchMs = 100;
constexpr DWORD kRemovedBatchMs = 15;

// Gathers results on the worker and hands them over once the last hand-over is intervalMs old.
template <class T>
class Batcher {
 public:
  Batcher(const BackgroundTask& task, DWORD intervalMs, std::function<void(std::vector<T>&)> deliver)
      : task_(task), intervalMs_(intervalMs), deliver_(std::move(deliver)) {}
  void Add(T item) {
    items_.push_back(std::move(item));
    FlushIfDue();
  }
  // Also between results, so that the last ones found do not wait for the next.
  void FlushIfDue() {
    if (items_.empty()) return;
    DWORD now = GetTickCount();
    if (now - last_ >= intervalMs_) {
      last_ = now;
      Flush();
    }
  }
  void Flush() {
    if (items_.empty()) return;
    auto batch = std::make_shared<std::vector<T>>(std::move(items_));
    items_.clear();
    task_.Post([deliver = deliver_, batch] { deliver(*batch); });
  }

 private:
  const BackgroundTask& task_;
  DWORD intervalMs_;
  std::function<void(std::vector<T>&)> deliver_;
  std::vector<T> items_;
  DWORD last_ = GetTickCount();
};

}  // namespace

bool JunkSearch::Start(JunkScanOptions options, ShortcutJudge judge, std::vector<std::string> folders,
                       int64_t totalKB) {
  if (task_.Running()) return false;
  options_ = std::move(options);
  control_.Reset(std::max<int64_t>(totalKB, 0));
  return task_.Start(
      [this, judge = std::move(judge), folders = std::move(folders), measure = totalKB < 0] {
        if (measure) {
          uint64_t bytes = 0;
          for (const std::string& folder : folders)
            bytes += GetFolderSize(folder, [this] { return !control_.StopRequested(); });
          control_.SetTotal(static_cast<int64_t>(bytes / 1024));
        }
        JunkScanner scanner(options_, judge, control_);
        Batcher<JunkFinding> batch(task_, kFoundBatchMs, [this](std::vector<JunkFinding>& found) {
          if (OnFound) OnFound(found);
        });
        for (const std::string& folder : folders) {
          if (control_.StopRequested()) break;
          scanner.Scan(
              folder, [&](JunkFinding&& finding) { batch.Add(std::move(finding)); },
              [&] {
                // What was found before a pause is shown (and can be removed) during it.
                if (control_.Paused())
                  batch.Flush();
                else
                  batch.FlushIfDue();
              });
        }
        batch.Flush();
      },
      [this] {
        if (OnFinished) OnFinished(control_.StopRequested());
      });
}

void JunkSearch::StopAndWait() {
  control_.RequestStop();
  control_.SetPaused(false);
  task_.Finish();
}

bool JunkRemoval::Start(std::vector<RemovalItem> items, RemovalMode mode, std::string targetFolder) {
  if (task_.Running()) return false;
  cancelled_.store(false);
  return task_.Start(
      [this, items = std::move(items), mode, targetFolder = std::move(targetFolder)] {
        Batcher<RemovalResult> batch(task_, kRemovedBatchMs, [this](std::vector<RemovalResult>& results) {
          if (OnRemoved) OnRemoved(results);
        });
        // The folders of the file at hand stay held while the next files of the same folder go.
        sys::HeldFolders folders;
        for (const RemovalItem& item : items) {
          if (cancelled_.load()) break;
          RemovalOutcome outcome = RemovalOutcome::kFailed;
          try {
            outcome = RemoveJunkFile(item.file, mode, targetFolder, folders);
          } catch (...) {
            outcome = RemovalOutcome::kFailed;
          }
          batch.Add({item.key, outcome});
        }
        batch.Flush();
      },
      [this] {
        if (OnFinished) OnFinished();
      });
}

}  // namespace cleanmanager
