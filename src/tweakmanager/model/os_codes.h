// The operating-system codes that plug-ins and tool lists know (OsCode), in the OS dialog's row order.
#pragma once

#include <iterator>
#include <string>

namespace tweakmanager {

inline constexpr const char* kOsCodes[] = {"95", "98", "ME", "NT", "2000", "XP", "2003"};

// Row of the code in the OS dialog's radio group; -1 for an unknown code.
inline int OsCodeRow(const std::string& code) {
  for (int i = 0; i < static_cast<int>(std::size(kOsCodes)); ++i)
    if (code == kOsCodes[i]) return i;
  return -1;
}
inline bool IsKnownOsCode(const std::string& code) { return OsCodeRow(code) >= 0; }
inline bool IsNtFamily(const std::string& code) {
  return code == "NT" || code == "2000" || code == "XP" || code == "2003";
}

}  // namespace tweakmanager
