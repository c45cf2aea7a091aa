/*
 * Turns Win32 error codes into text: ErrorText asks the system for the message and falls back to
 * "error <code>", and Win32Error builds its what() from a context and that text.
 */
#include "sys/win32_error.h"

#include "sys/text.h"

namespace sys {

std::string ErrorText(uint32_t code) {
  wchar_t* buffer = nullptr;
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // n counts the wide characters written, so the view needs no terminator; a zero count means the
  // system had no message.
  std::string text = n ? Trim(Narrow(std::wstring_view(buffer, n))) : "error " + std::to_string(code);
  if (buffer) LocalFree(buffer);
  return text;
}

namespace {

std::string Describe(std::string_view context, DWORD code) {
  std::string text(context);
  text += ": ";
  text += ErrorText(code);
  return text;
}

}  // namespace

Win32Error::Win32Error(std::string_view context, DWORD code)
    : std::runtime_error(Describe(context, code)), code_(code) {}

Win32Error::Win32Error(std::string_view context) : Win32Error(context, GetLastError()) {}

}  // namespace sys
