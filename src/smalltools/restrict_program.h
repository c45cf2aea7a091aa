// The run-restriction manager's program body.
#pragma once

#include <span>
#include <string>

namespace smalltools {

// Start to end of holmestra.exe; the exit code.
int RunRestrictManager(std::span<const std::string> arguments);

}  // namespace smalltools
