// Failures of Win32 calls. A routine of this layer that can fail returns false, nullopt or a closed
// object and leaves the Win32 code in GetLastError(), as the system's own calls do; where a failure is
// exceptional its caller raises Win32Error. Every text for a code comes from ErrorText.
#pragma once

#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sys {

// The system's text for a Win32 error code (FormatMessage); "error <code>" when it has none.
std::string ErrorText(uint32_t code);

// what() is "<context>: <the system's text>"; Code() keeps the Win32 code.
class Win32Error : public std::runtime_error {
 public:
  Win32Error(std::string_view context, DWORD code);
  // Takes the code from GetLastError().
  explicit Win32Error(std::string_view context);
  DWORD Code() const { return code_; }

 private:
  DWORD code_;
};

}  // namespace sys
