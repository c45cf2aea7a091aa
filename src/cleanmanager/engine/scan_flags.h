// The flags the clean manager's scans, its wizard and its close check share.
#pragma once

#include <chrono>
#include <cstdint>

namespace cleanmanager {

// The time a search has run, its pauses left out: the real time, however seldom its window's timer ticks.
class ScanClock {
 public:
  using Clock = std::chrono::steady_clock;
  // Where the time comes from (a test gives a clock of its own).
  Clock::time_point (*now)() = &Clock::now;

  void Restart() {
    before_ = {};
    since_ = now();
    running_ = true;
  }
  void Pause() {
    if (running_) before_ += now() - since_;
    running_ = false;
  }
  void Resume() {
    if (!running_) since_ = now();
    running_ = true;
  }
  int Seconds() const {
    Clock::duration run = before_ + (running_ ? now() - since_ : Clock::duration{});
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(run).count());
  }

 private:
  Clock::time_point since_{};
  Clock::duration before_{};
  bool running_ = false;
};

// What the scans, the wizard and the close check tell each other.
struct ScanFlags {
  bool regScanStopped = true, regScanPaused = false, regScanAborted = false;
  bool driveScanStopped = true, driveScanPaused = false, driveScanAborted = false;
  bool quitRequested = false, wizardRunning = false, silentClean = false;
  int forceTicks = 0;
  // The seconds each search ran, as its clock read at its last tick or its end.
  int regScanSeconds = 0, driveScanSeconds = 0;
  ScanClock regScanClock, driveScanClock;
  int64_t tempFoldersTotal = 0;

  bool RegScanIdle() const { return regScanStopped && !regScanPaused; }
  bool DriveScanIdle() const { return driveScanStopped && !driveScanPaused; }
};

}  // namespace cleanmanager
