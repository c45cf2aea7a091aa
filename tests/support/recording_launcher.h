// A launcher for tests: it records every request instead of running it.
#pragma once

#include <string>
#include <vector>

#include "sys/launcher.h"

namespace sys {

// Records every request; answers with `succeed`.
class RecordingLauncher : public Launcher {
 public:
  struct Call {
    std::string kind;                            // "shell", "start", "wait", "exit"
    std::string verb, file, parameters, folder;  // "start" and "wait" hold the command line in file
    int showCommand = 0;
    unsigned flags = 0;
  };
  bool ShellExecute(const std::string& verb, const std::string& file, const std::string& parameters,
                    const std::string& folder, int showCommand) override;
  bool Start(const std::string& commandLine, int showCommand) override;
  bool StartAndWait(const std::string& commandLine, int showCommand) override;
  bool ExitWindows(unsigned flags) override;

  std::vector<Call> calls;
  bool succeed = true;
};

// Installs a launcher while it lives.
class LauncherScope {
 public:
  explicit LauncherScope(Launcher& launcher) : previous_(SetLauncher(&launcher)) {}
  ~LauncherScope() { SetLauncher(previous_); }
  LauncherScope(const LauncherScope&) = delete;
  LauncherScope& operator=(const LauncherScope&) = delete;

 private:
  Launcher* previous_;
};

}  // namespace sys
