#include "shared/expand_env_vars.h"

#include <windows.h>

#include "sys/text.h"

namespace shared {

std::string ExpandEnvVars(std::string_view text) {
  std::wstring source = sys::Widen(text);
  std::wstring buffer(500, L'\0');
  for (;;) {
    DWORD needed = ExpandEnvironmentStringsW(source.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (needed == 0) return std::string(text);
    // Too small a buffer holds no usable result: the call tells the size it needs, terminator included.
    if (needed > buffer.size()) {
      buffer.assign(needed, L'\0');
      continue;
    }
    buffer.resize(wcsnlen(buffer.data(), buffer.size()));
    return sys::Narrow(buffer);
  }
}

}  // namespace shared
