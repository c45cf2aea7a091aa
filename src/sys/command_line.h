// Command-line switches: the arguments of a command line and the test for a switch among them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

// The arguments of a command line as the system splits it, without the program name.
std::vector<std::string> CommandLineArguments(std::wstring_view commandLine);
// The arguments of this process's command line.
std::vector<std::string> CommandLineArguments();

// Whether an argument is the switch: its first character is one of the introducers (a set of 256 bits,
// bit c for character code c; only codes below 128 count) and the rest is the name, ignoring case.
bool HasSwitch(std::span<const std::string> arguments, std::string_view name, const uint8_t* introducers);
// The set of introducers made of these characters.
std::array<uint8_t, 32> SwitchIntroducers(std::string_view characters);

}  // namespace sys
