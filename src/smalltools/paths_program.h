// The application-paths manager's program body.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "smalltools/paths_window.h"

namespace smalltools {

// Writes an alias's command and folder; false with the Win32 code in GetLastError().
using AppPathWriter = std::function<bool(std::string_view name, std::string_view command, std::string_view folder)>;

// When the first argument names an existing file, registers it as an alias through write (asking before
// replacing an alias of that name), tells the user how that went, and returns true: the program ends then.
bool RegisterCommandLineFile(std::span<const std::string> arguments, const PathsMessages& messages,
                             const AppPathWriter& write);

// Start to end of gandrupe.exe; the exit code.
int RunPathsManager(std::span<const std::string> arguments);

}  // namespace smalltools
