// Starting a tool's command line, as the tools menu does.
#pragma once

#include <string>

namespace shared {

// Starts the command line with the window shown normally; when it cannot be started, opens the command
// with its environment variables expanded through the shell's "open" verb (default show state). Goes
// through sys::CurrentLauncher(). True when either start succeeded; nothing is shown to the user.
bool RunCommandLine(const std::string& commandLine);

}  // namespace shared
