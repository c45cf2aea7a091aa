// Expanding environment variables written in percent form (%windir%\notepad.exe).
#pragma once

#include <string>
#include <string_view>

namespace shared {

// The text with its environment variables expanded by the system; unknown variables stay as written.
// When the system call fails the text comes back unchanged.
std::string ExpandEnvVars(std::string_view text);

}  // namespace shared
