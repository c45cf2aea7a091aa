/*
 * Holds the program-wide tweak state behind State() and answers questions about OS codes.
 */
#include "tweakmanager/tweak_state.h"

#include <cstdint>

#include "maindll/maindll.h"
#include "sys/text.h"

namespace tweakmanager {

bool IsKnownOsCode(const std::string& code) { return OsCodeRow(code) >= 0; }

int OsCodeRow(const std::string& code) {
  // An exact, case-sensitive match; the index is also the row in the OS dialog.
  for (int i = 0; i < static_cast<int>(std::size(kOsCodes)); ++i)
    if (code == kOsCodes[i]) return i;
  return -1;
}

bool IsNtFamily(const std::string& code) {
  return code == "NT" || code == "2000" || code == "XP" || code == "2003";
}

TweakState& State() {
  // Built once, on the first call; the OS and language queries default to main.dll's getos and
  // get_lang_name, with the flag getos fills in left unused here.
  static TweakState state = [] {
    TweakState s;
    s.queryOs = [] {
      uint8_t nt = 0;
      return sys::AnsiToUtf8(getos(&nt));
    };
    s.queryLanguage = [] { return sys::AnsiToUtf8(get_lang_name()); };
    return s;
  }();
  return state;
}

}  // namespace tweakmanager
