// Text conversion at the Win32 boundary and the string rules the programs rely on.
// Inside the programs every text is UTF-8 in std::string; UTF-16 only at the W call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);
// Narrow into out, reusing its storage (for loops over many names).
void NarrowTo(std::wstring_view utf16, std::string& out);

// 8-bit files (plug-ins, language and INI files, REGEDIT4 text) use the ANSI code page.
std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);

// Locale-aware case mapping (the system's own tables, as the profile functions use).
std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);
// LowerCase for a UTF-16 text, in place.
void LowerCaseInPlace(std::wstring& text);
bool SameText(std::string_view a, std::string_view b);    // equal ignoring case
int CompareText(std::string_view a, std::string_view b);  // <0, 0, >0 ignoring case

// 1-based position of needle in text; 0 when absent. An empty needle is never found.
size_t Pos(std::string_view needle, std::string_view text);
bool Contains(std::string_view text, std::string_view needle);      // Pos(...) > 0
bool StartsText(std::string_view prefix, std::string_view text);    // ignoring case
bool EndsText(std::string_view suffix, std::string_view text);      // ignoring case

// Replaces every occurrence of from (ignoring case); an empty from changes nothing.
std::string ReplaceTextAll(std::string_view text, std::string_view from, std::string_view to);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

std::string Trim(std::string_view text);  // blanks and control characters at both ends
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

// Integers in the class library's notation: optional blanks, sign, decimal or "$"/"0x" hex.
[[nodiscard]] bool TryStrToInt64(std::string_view text, int64_t& value);
int64_t StrToInt64Def(std::string_view text, int64_t fallback);
int StrToIntDef(std::string_view text, int fallback);
std::string IntToStr(int64_t value);

// Stored decimal numbers always use "." as separator.
[[nodiscard]] bool TryStrToFloatDot(std::string_view text, double& value);
double StrToFloatDotDef(std::string_view text, double fallback);
// Rounds halves to even, as the class library's Round does.
int64_t RoundHalfEven(double value);

std::vector<std::string> SplitText(std::string_view text, char delimiter);

}  // namespace sys
