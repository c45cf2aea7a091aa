#include "sys/ini.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "sys/files.h"
#include "sys/ini_rules.h"
#include "sys/text.h"

namespace sys {
namespace {

bool HasByteOrderMark(std::string_view bytes) {
  return bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

// A non-blank line of an 8-bit INI file as the profile functions read it: a header ("[" first, the name up to
// the last "]") or a key line (the name up to the first "=").
struct IniLine {
  size_t start, end;  // the line with its line end
  bool header;
  std::wstring name;  // trimmed and folded: the section's or the key's
  std::wstring text;  // the line trimmed
};

std::vector<IniLine> SplitIniLines(const std::string& bytes) {
  std::vector<IniLine> lines;
  for (size_t next = 0; next < bytes.size();) {
    size_t start = next;
    while (next < bytes.size() && bytes[next] != '\n' && bytes[next] != '\r') ++next;
    size_t stop = next;
    while (next < bytes.size() && (bytes[next] == '\n' || bytes[next] == '\r')) ++next;
    std::wstring text(ini_rules::Trim(Widen(AnsiToUtf8(std::string_view(bytes).substr(start, stop - start)))));
    if (text.empty()) continue;
    size_t close = text.rfind(L']');
    bool header = text.front() == L'[' && close != std::wstring::npos && close > 0;
    std::wstring_view name =
        header ? std::wstring_view(text).substr(1, close - 1) : std::wstring_view(text).substr(0, text.find(L'='));
    lines.push_back({start, next, header, ini_rules::Fold(ini_rules::Trim(name)), text});
  }
  return lines;
}

// Splits a list of NUL-terminated names (count characters long) and keeps each name once, the
// first of those the profile functions take for one name.
std::vector<std::string> UniqueNames(const wchar_t* list, size_t count) {
  std::vector<std::string> names;
  std::unordered_set<std::wstring> seen;
  for (size_t at = 0; at < count;) {
    std::wstring_view name(list + at);
    if (name.size() > count - at) name = name.substr(0, count - at);
    if (seen.insert(ini_rules::Fold(name)).second) names.push_back(Narrow(name));
    at += name.size() + 1;
  }
  return names;
}

// Calls a profile function with a growing buffer until its answer is whole. The functions cut a
// long answer to the buffer (a quoted value loses one more character), so an answer within two
// characters of the end may be cut.
template <typename Call>
std::wstring WholeAnswer(Call call) {
  std::wstring buffer(1024, L'\0');
  for (;;) {
    DWORD n = call(buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n + 2 < buffer.size()) {
      buffer.resize(n);
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

bool IniSource::SectionExists(std::string_view section) const { return !ReadSection(section).empty(); }

bool IniSource::ValueExists(std::string_view section, std::string_view key) const {
  std::wstring wanted = ini_rules::Fold(Widen(key));
  for (const std::string& name : ReadSection(section))
    if (ini_rules::Fold(Widen(name)) == wanted) return true;
  return false;
}

std::optional<int32_t> IniSource::ReadIntegerValue(std::string_view section, std::string_view key) const {
  std::string text = ReadString(section, key, "");
  int64_t value = 0;
  if (!TryStrToInt64(text, value)) return std::nullopt;
  // The class library reads an Integer: decimal within 32 bits; hexadecimal of up to 32 bits, the top bit
  // giving the sign.
  if (text.find_first_of("$xX") != std::string::npos) {
    if (value < -static_cast<int64_t>(UINT32_MAX) || value > static_cast<int64_t>(UINT32_MAX)) return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(value));
  }
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

int64_t IniSource::ReadInteger(std::string_view section, std::string_view key, int64_t fallback) const {
  std::optional<int32_t> value = ReadIntegerValue(section, key);
  return value ? *value : fallback;
}

std::optional<int32_t> IniSource::ReadProfileIntValue(std::string_view section, std::string_view key) const {
  // The system reads the value into 30 characters and converts what came as RtlUnicodeStringToInteger does.
  std::wstring text = Widen(ReadString(section, key, ""));
  if (text.empty()) return std::nullopt;
  std::wstring_view rest = std::wstring_view(text).substr(0, 29);
  while (!rest.empty() && rest.front() <= L' ') rest.remove_prefix(1);
  bool negative = false;
  if (!rest.empty() && (rest.front() == L'+' || rest.front() == L'-')) {
    negative = rest.front() == L'-';
    rest.remove_prefix(1);
  }
  uint32_t base = 10;
  if (rest.size() >= 2 && rest[0] == L'0' && (rest[1] == L'b' || rest[1] == L'o' || rest[1] == L'x')) {
    base = rest[1] == L'b' ? 2 : rest[1] == L'o' ? 8 : 16;
    rest.remove_prefix(2);
  }
  uint32_t total = 0;
  for (wchar_t c : rest) {
    uint32_t digit = c >= L'0' && c <= L'9'   ? c - L'0'
                     : c >= L'a' && c <= L'z' ? c - L'a' + 10
                     : c >= L'A' && c <= L'Z' ? c - L'A' + 10
                                              : base;
    if (digit >= base) break;
    total = total * base + digit;
  }
  return static_cast<int32_t>(negative ? 0u - total : total);
}

int32_t IniSource::ReadProfileInt(std::string_view section, std::string_view key, int32_t fallback) const {
  return ReadProfileIntValue(section, key).value_or(fallback);
}

bool IniSource::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

IniFile::IniFile(std::string fileName) : fileName_(std::move(fileName)) {}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  std::wstring s = Widen(section), k = Widen(key), d = Widen(fallback), f = Widen(fileName_);
  return Narrow(WholeAnswer([&](wchar_t* buffer, DWORD size) {
    return GetPrivateProfileStringW(s.c_str(), k.c_str(), d.c_str(), buffer, size, f.c_str());
  }));
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  std::wstring s = Widen(section), f = Widen(fileName_);
  std::wstring list = WholeAnswer([&](wchar_t* buffer, DWORD size) {
    return GetPrivateProfileStringW(s.c_str(), nullptr, L"", buffer, size, f.c_str());
  });
  return UniqueNames(list.data(), list.size());
}

std::vector<std::string> IniFile::ReadSections() const {
  std::wstring f = Widen(fileName_);
  std::wstring list =
      WholeAnswer([&](wchar_t* buffer, DWORD size) { return GetPrivateProfileSectionNamesW(buffer, size, f.c_str()); });
  return UniqueNames(list.data(), list.size());
}

std::vector<std::pair<std::string, std::string>> IniFile::ReadSectionValues(std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> values;
  for (std::string& key : ReadSection(section)) {
    std::string value = ReadString(section, key, "");
    values.emplace_back(std::move(key), std::move(value));
  }
  return values;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  return WritePrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(), Widen(value).c_str(),
                                    Widen(fileName_).c_str()) != FALSE;
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int64_t value) {
  return WriteString(section, key, IntToStr(value));
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
  return WritePrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(), nullptr, Widen(fileName_).c_str()) !=
         FALSE;
}

bool IniFile::EraseSection(std::string_view section) {
  return WritePrivateProfileStringW(Widen(section).c_str(), nullptr, nullptr, Widen(fileName_).c_str()) != FALSE;
}

bool IniFile::EraseSections(const std::vector<std::string>& sections) {
  if (sections.empty()) return true;
  std::unordered_set<std::wstring> names;
  for (const std::string& name : sections) names.insert(ini_rules::Fold(ini_rules::Trim(Widen(name))));
  // All three names null flush the profile functions' cached copy of the file: before the rewrite so that
  // it reads all they wrote, after it so that they never answer from a copy older than the rewrite.
  std::wstring file = Widen(fileName_);
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, file.c_str());
  std::optional<std::string> bytes = ReadFileBytes(fileName_);
  if (!bytes) return GetLastError() == ERROR_FILE_NOT_FOUND;
  // A file with a byte-order mark is left to the profile functions, which know its encoding.
  if (HasByteOrderMark(*bytes)) {
    bool ok = true;
    for (const std::string& name : sections)
      for (int round = 0; round < 64 && ok && SectionExists(name); ++round) ok = EraseSection(name);
    return ok;
  }
  // A dropped section reaches from its header to the next header.
  std::string kept;
  kept.reserve(bytes->size());
  size_t copied = 0;
  bool dropping = false;
  for (const IniLine& line : SplitIniLines(*bytes)) {
    if (!line.header) continue;
    if (!dropping) kept.append(*bytes, copied, line.start - copied);
    copied = line.start;
    dropping = names.count(line.name) > 0;
  }
  if (!dropping) kept.append(*bytes, copied, std::string::npos);
  bool written = kept.size() == bytes->size() || WriteFileBytes(fileName_, kept);
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, file.c_str());
  return written;
}

bool IniFile::WriteStrings(std::string_view section, const std::vector<std::pair<std::string, std::string>>& values) {
  if (values.empty()) return true;
  auto oneLine = [](std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) == text.npos; };
  std::wstring file = Widen(fileName_);
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, file.c_str());
  std::optional<std::string> bytes = ReadFileBytes(fileName_);
  bool bom = bytes && HasByteOrderMark(*bytes);
  bool plain = oneLine(section) && !section.empty();
  for (const auto& [key, value] : values) plain = plain && oneLine(key) && oneLine(value) && !Trim(key).empty();
  if (!bytes || bom || !plain) {
    // The profile functions themselves: a new file, another encoding, or names they treat apart.
    bool ok = true;
    for (const auto& [key, value] : values) ok = WriteString(section, key, value) && ok;
    return ok;
  }
  std::vector<IniLine> lines = SplitIniLines(*bytes);
  std::wstring wanted = ini_rules::Fold(ini_rules::Trim(Widen(section)));
  size_t first = lines.size(), last = lines.size();  // the section's header and its last line
  for (size_t i = 0; i < lines.size() && first == lines.size(); ++i)
    if (lines[i].header && lines[i].name == wanted) first = last = i;
  for (size_t i = first + 1; first < lines.size() && i < lines.size() && !lines[i].header; ++i) last = i;

  // A key keeps the name it has in the file; one added is written with the name it was first given.
  std::vector<std::string> replaced(lines.size());  // new text of a key line, by line
  std::vector<bool> changed(lines.size(), false);
  std::vector<std::pair<std::wstring, std::string>> appended;  // folded name, line
  for (const auto& [key, value] : values) {
    std::wstring name = ini_rules::Fold(ini_rules::Trim(Widen(key)));
    size_t at = lines.size();
    for (size_t i = first + 1; first < lines.size() && i <= last && at == lines.size(); ++i)
      if (lines[i].name == name) at = i;
    std::string text;
    if (at < lines.size()) {
      const std::wstring& line = lines[at].text;
      text = Utf8ToAnsi(Narrow(ini_rules::Trim(std::wstring_view(line).substr(0, line.find(L'=')))));
    } else {
      text = Utf8ToAnsi(Trim(key));
    }
    text += '=';
    text += Utf8ToAnsi(value);
    text += "\r\n";
    auto earlier = std::find_if(appended.begin(), appended.end(), [&](const auto& a) { return a.first == name; });
    if (at < lines.size()) {
      replaced[at] = std::move(text);
      changed[at] = true;
    } else if (earlier != appended.end()) {
      earlier->second = earlier->second.substr(0, earlier->second.find('=')) + text.substr(text.find('='));
    } else {
      appended.emplace_back(name, std::move(text));
    }
  }
  std::string added;
  for (const auto& [name, text] : appended) added += text;
  std::string out;
  out.reserve(bytes->size() + added.size() + section.size() + 8);
  size_t copied = 0;
  auto lineEnd = [](const std::string& text) { return text.empty() || text.back() == '\n' || text.back() == '\r'; };
  for (size_t i = 0; i < lines.size(); ++i) {
    if (changed[i]) {
      out.append(*bytes, copied, lines[i].start - copied);
      out += replaced[i];
      copied = lines[i].end;
    }
    if (i == last && !added.empty()) {
      out.append(*bytes, copied, lines[i].end - copied);
      if (!lineEnd(out)) out += "\r\n";
      out += added;
      copied = lines[i].end;
      added.clear();
    }
  }
  out.append(*bytes, copied, std::string::npos);
  if (!added.empty()) {
    if (!lineEnd(out)) out += "\r\n";
    out += '[';
    out += Utf8ToAnsi(section);
    out += "]\r\n";
    out += added;
  }
  bool written = WriteFileBytes(fileName_, out);
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, file.c_str());
  return written;
}

}  // namespace sys
