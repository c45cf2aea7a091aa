/*
 * Starts a tool's command line through the current launcher and, when that fails, falls back to
 * the shell's open verb.
 */
#include "shared/run_command_line.h"

#include <windows.h>

#include "shared/expand_env_vars.h"
#include "sys/launcher.h"

namespace shared {

bool RunCommandLine(const std::string& commandLine) {
  sys::Launcher& launcher = sys::CurrentLauncher();
  if (launcher.Start(commandLine, SW_SHOWNORMAL)) return true;
  // Only the fallback gets the text with its environment variables expanded by ExpandEnvVars.
  return launcher.ShellExecute("open", ExpandEnvVars(commandLine), "", "", SW_SHOWDEFAULT);
}

}  // namespace shared
