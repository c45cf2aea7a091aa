// The flags the clean manager's scans, its wizard and its close check share.
#pragma once

#include <cstdint>

namespace cleanmanager {

// What the scans, the wizard and the close check tell each other.
struct ScanFlags {
  bool regScanStopped = true, regScanPaused = false, regScanAborted = false;
  bool driveScanStopped = true, driveScanPaused = false, driveScanAborted = false;
  bool quitRequested = false, wizardRunning = false, silentClean = false;
  int forceTicks = 0;
  int regScanSeconds = 0, driveScanSeconds = 0;
  int64_t tempFoldersTotal = 0;

  bool RegScanIdle() const { return regScanStopped && !regScanPaused; }
  bool DriveScanIdle() const { return driveScanStopped && !driveScanPaused; }
};

}  // namespace cleanmanager
