/*
 * Converts between UTF-8 strings and the UTF-16 that the W calls take, and uses the ANSI code page
 * for 8-bit files. It also gives case-insensitive compare, search and replace, plus trimming,
 * splitting and number parsing on UTF-8 text. Every case-insensitive operation widens to UTF-16
 * and lower-cases through the system's character tables, so comparisons run on lower-cased UTF-16
 * code units. Number parsing refuses any text it cannot take whole rather than stopping at the
 * first bad character.
 */
#include "sys/text.h"

#include <windows.h>

#include <cmath>
#include <cstdlib>

namespace sys {
namespace {

// The first call only measures; the second fills a string of exactly that size. When the measuring
// call fails, n is 0 and the result is empty.
std::wstring FromCodePage(UINT cp, std::string_view text) {
  if (text.empty()) return {};
  int n = MultiByteToWideChar(cp, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(n, L'\0');
  MultiByteToWideChar(cp, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

bool IsAscii(std::wstring_view text) {
  for (wchar_t c : text)
    if (c >= 0x80) return false;
  return true;
}

std::string ToCodePage(UINT cp, std::wstring_view text) {
  if (text.empty()) return {};
  // UTF-8 keeps ASCII as it is: most paths need no conversion call.
  if (cp == CP_UTF8 && IsAscii(text)) return std::string(text.begin(), text.end());
  int n = WideCharToMultiByte(cp, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(cp, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// Widens first so the system tables map every character, not only ASCII; the result stays UTF-16
// so callers can compare or search it.
std::wstring MapCase(std::string_view text, bool upper) {
  std::wstring w = Widen(text);
  if (!w.empty()) {
    if (upper)
      CharUpperBuffW(w.data(), static_cast<DWORD>(w.size()));
    else
      CharLowerBuffW(w.data(), static_cast<DWORD>(w.size()));
  }
  return w;
}

// Covers every byte up to and including the space, so control characters count as blanks; UTF-8
// lead and continuation bytes are 0x80 or above and are never trimmed.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::wstring Widen(std::string_view utf8) { return FromCodePage(CP_UTF8, utf8); }
std::string Narrow(std::wstring_view utf16) { return ToCodePage(CP_UTF8, utf16); }

void NarrowTo(std::wstring_view utf16, std::string& out) {
  if (utf16.empty()) {
    out.clear();
    return;
  }
  if (IsAscii(utf16)) {
    out.assign(utf16.begin(), utf16.end());
    return;
  }
  int length = static_cast<int>(utf16.size());
  // Three bytes per UTF-16 unit cover every character; the exact size comes back from the call.
  out.resize(utf16.size() * 3);
  int n =
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, out.data(), static_cast<int>(out.size()), nullptr, nullptr);
  out.resize(n);
}
std::string AnsiToUtf8(std::string_view ansi) { return Narrow(FromCodePage(CP_ACP, ansi)); }
std::string Utf8ToAnsi(std::string_view utf8) { return ToCodePage(CP_ACP, Widen(utf8)); }

std::string LowerCase(std::string_view text) { return Narrow(MapCase(text, false)); }
std::string UpperCase(std::string_view text) { return Narrow(MapCase(text, true)); }

void LowerCaseInPlace(std::wstring& text) {
  // ASCII lower-cases the same in every locale (only linguistic casing differs, and it is not asked
  // for): such texts need no call.
  if (IsAscii(text)) {
    for (wchar_t& c : text)
      if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c + (L'a' - L'A'));
  } else {
    CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
  }
}

// Orders by lower-cased code units, not by linguistic collation: "a" against "B" compares 'a' with
// 'b'.
int CompareText(std::string_view a, std::string_view b) {
  std::wstring wa = MapCase(a, false), wb = MapCase(b, false);
  return wa.compare(wb);
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() == b.size() && a == b) return true;
  return CompareText(a, b) == 0;
}

size_t Pos(std::string_view needle, std::string_view text) {
  if (needle.empty()) return 0;
  size_t at = text.find(needle);
  // Converts the 0-based find result to 1-based so that 0 can mean absent: "lo" in "hello" gives
  // 4.
  return at == std::string_view::npos ? 0 : at + 1;
}

bool Contains(std::string_view text, std::string_view needle) { return Pos(needle, text) > 0; }

bool StartsText(std::string_view prefix, std::string_view text) {
  if (prefix.size() > text.size()) return false;
  return SameText(prefix, text.substr(0, prefix.size()));
}

bool EndsText(std::string_view suffix, std::string_view text) {
  if (suffix.size() > text.size()) return false;
  return SameText(suffix, text.substr(text.size() - suffix.size()));
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  size_t start = 0;
  // The search resumes after each replaced text, so matches never overlap: "aaa" with from "aa"
  // gets one replacement and keeps the last "a".
  for (size_t at; (at = text.find(from, start)) != std::string_view::npos; start = at + from.size()) {
    out.append(text.substr(start, at - start));
    out.append(to);
  }
  out.append(text.substr(start));
  return out;
}

std::string ReplaceTextAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  // Case mapping can change byte lengths in UTF-8; work in UTF-16 where it cannot.
  std::wstring w = Widen(text), wl = MapCase(text, false), f = MapCase(from, false), t = Widen(to);
  if (wl.size() != w.size()) return ReplaceAll(text, from, to);
  std::wstring out;
  size_t start = 0;
  // Positions found in the lower-cased copy also index w, since both come from the same widened
  // text lowered in place; text outside the matches keeps its case.
  for (size_t at; (at = wl.find(f, start)) != std::wstring::npos; start = at + f.size()) {
    out.append(w, start, at - start);
    out.append(t);
  }
  out.append(w, start, std::wstring::npos);
  return Narrow(out);
}

std::string TrimLeft(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return std::string(text.substr(i));
}

std::string TrimRight(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && IsBlank(text[n - 1])) --n;
  return std::string(text.substr(0, n));
}

std::string Trim(std::string_view text) { return TrimRight(TrimLeft(text)); }

// Only spaces are skipped, and only before the sign. The sign comes before any "$" or "0x". A text
// that ends before a digit, such as "-" or "0x", is refused, and so is any trailing blank.
bool TryStrToInt64(std::string_view text, int64_t& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= text.size()) return false;
  uint64_t acc = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return false;
    // A multiplication that wraps past 64 bits no longer divides back to acc; acc 0 is exempt
    // because 0 * base + digit always fits.
    uint64_t next = acc * base + digit;
    if (next / base != acc && acc != 0) return false;
    acc = next;
  }
  // Only decimal input is range-checked, so hex takes any 64-bit pattern: "$FFFFFFFFFFFFFFFF"
  // gives -1. A negative decimal may reach INT64_MAX + 1, which 0 - acc turns into INT64_MIN.
  if (base == 10) {
    if (!negative && acc > static_cast<uint64_t>(INT64_MAX)) return false;
    if (negative && acc > static_cast<uint64_t>(INT64_MAX) + 1) return false;
  }
  value = negative ? static_cast<int64_t>(0 - acc) : static_cast<int64_t>(acc);
  return true;
}

int64_t StrToInt64Def(std::string_view text, int64_t fallback) {
  int64_t v;
  return TryStrToInt64(text, v) ? v : fallback;
}

int StrToIntDef(std::string_view text, int fallback) {
  int64_t v;
  // Accepts INT32_MIN through UINT32_MAX. Values above INT32_MAX wrap through int32_t, so
  // "4294967295" gives -1 while "4294967296" gives the fallback.
  if (!TryStrToInt64(text, v) || v < INT32_MIN || v > UINT32_MAX) return fallback;
  return static_cast<int>(static_cast<int64_t>(static_cast<int32_t>(v)));
}

std::string IntToStr(int64_t value) { return std::to_string(value); }

bool TryStrToFloatDot(std::string_view text, double& value) {
  std::string s = Trim(text);
  if (s.empty()) return false;
  // Only digits, signs, "." and exponent letters pass, so "inf", "nan", hex floats or a ","
  // separator are refused before strtod sees them.
  for (char c : s)
    if (!(c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E' || (c >= '0' && c <= '9'))) return false;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // strtod must consume the whole trimmed text, and an overflowing value such as "1e999" is
  // refused as not finite.
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

double StrToFloatDotDef(std::string_view text, double fallback) {
  double v;
  return TryStrToFloatDot(text, v) ? v : fallback;
}

// nearbyint rounds in the current rounding mode, which by default is to nearest with halves to
// even: 2.5 gives 2, 3.5 gives 4.
int64_t RoundHalfEven(double value) { return static_cast<int64_t>(std::nearbyint(value)); }

// n delimiters give n + 1 parts, empty ones included: "a,,b" gives "a", "", "b", and an empty text
// gives one empty part.
std::vector<std::string> SplitText(std::string_view text, char delimiter) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(delimiter, start)) != std::string_view::npos; start = at + 1)
    parts.emplace_back(text.substr(start, at - start));
  parts.emplace_back(text.substr(start));
  return parts;
}

}  // namespace sys
