// Starting programs, shell verbs and ending the session go through one interface, so tests
// record what would run instead of running it where running it is not the point
// (tests/support/recording_launcher.h).
#pragma once

// The Windows headers define ShellExecute and ExitWindows as macros (ExitWindows with two
// arguments), which would rename or break the members below. They are included here first and
// the two macros dropped, so every user of this header sees the same names.
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>
#undef ShellExecute
#undef ExitWindows

#include <string>

namespace sys {

class Launcher {
 public:
  virtual ~Launcher() = default;
  // ShellExecute with a verb ("open", "properties", ...; empty: the default verb); true when the
  // shell started it. Empty parameters and folder are passed as none.
  [[nodiscard]] virtual bool ShellExecute(const std::string& verb, const std::string& file,
                                          const std::string& parameters, const std::string& folder,
                                          int showCommand) = 0;
  // Starts a command line (CreateProcess); true when the process started.
  [[nodiscard]] virtual bool Start(const std::string& commandLine, int showCommand) = 0;
  // Starts a command line and returns when it has ended; false when it could not start.
  [[nodiscard]] virtual bool StartAndWait(const std::string& commandLine, int showCommand) = 0;
  // Logs off, restarts or shuts down (EWX_* flags), taking the shutdown privilege first.
  [[nodiscard]] virtual bool ExitWindows(unsigned flags) = 0;
};

// The real one, over Win32.
class SystemLauncher : public Launcher {
 public:
  [[nodiscard]] bool ShellExecute(const std::string& verb, const std::string& file, const std::string& parameters,
                                  const std::string& folder, int showCommand) override;
  [[nodiscard]] bool Start(const std::string& commandLine, int showCommand) override;
  [[nodiscard]] bool StartAndWait(const std::string& commandLine, int showCommand) override;
  [[nodiscard]] bool ExitWindows(unsigned flags) override;
};

// The launcher the programs use; the system one unless a test installs another.
Launcher& CurrentLauncher();
// Installs a launcher (nullptr restores the system one); returns the previous one.
Launcher* SetLauncher(Launcher* launcher);

}  // namespace sys
