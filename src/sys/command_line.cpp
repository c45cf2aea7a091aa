/*
 * Splits a command line into arguments the way the system does and tests them for a switch by its
 * introducer character and name.
 */
#include "sys/command_line.h"

#include <windows.h>
#include <shellapi.h>

#include "sys/text.h"

namespace sys {

std::vector<std::string> CommandLineArguments(std::wstring_view commandLine) {
  std::vector<std::string> arguments;
  // A view need not end in a zero, which CommandLineToArgvW needs.
  std::wstring text(commandLine);
  int count = 0;
  LPWSTR* parts = CommandLineToArgvW(text.c_str(), &count);
  if (!parts) return arguments;
  // Index 0 is the program name; the array must go back through LocalFree.
  for (int i = 1; i < count; ++i) arguments.push_back(Narrow(parts[i]));
  LocalFree(parts);
  return arguments;
}

std::vector<std::string> CommandLineArguments() { return CommandLineArguments(GetCommandLineW()); }

bool HasSwitch(std::span<const std::string> arguments, std::string_view name, const uint8_t* introducers) {
  if (!introducers) return false;
  for (const std::string& argument : arguments) {
    if (argument.empty()) continue;
    auto first = static_cast<unsigned char>(argument[0]);
    // Byte first / 8, bit first % 8: '/' (47) is bit 7 of byte 5.
    if (first < 128 && (introducers[first / 8] & (1u << (first % 8))) &&
        SameText(std::string_view(argument).substr(1), name))
      return true;
  }
  return false;
}

std::array<uint8_t, 32> SwitchIntroducers(std::string_view characters) {
  std::array<uint8_t, 32> set{};
  for (char c : characters) set[static_cast<unsigned char>(c) / 8] |= static_cast<uint8_t>(1u << (c % 8));
  return set;
}

}  // namespace sys
