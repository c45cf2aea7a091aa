// Name rules of the profile functions as Wine implements them, shared by both INI kinds.
// Blanks are tab, LF, VT, FF, CR, space and ^Z; names compare with only the ASCII letters folded
// (Wine's profile code matches "Ä" and "ä" as different names).
#pragma once

#include <string>
#include <string_view>

namespace sys::ini_rules {

inline bool IsBlank(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r') || c == 0x1A; }

inline wchar_t Fold(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c; }

inline std::wstring Fold(std::wstring_view name) {
  std::wstring folded(name);
  for (wchar_t& c : folded) c = Fold(c);
  return folded;
}

inline std::wstring_view Trim(std::wstring_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A W call sees a text only up to its first NUL.
inline std::wstring_view UpToNul(std::wstring_view text) { return text.substr(0, text.find(L'\0')); }

}  // namespace sys::ini_rules
