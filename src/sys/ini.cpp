#include "sys/ini.h"

#include <windows.h>

#include <unordered_set>

#include "sys/ini_rules.h"
#include "sys/text.h"

namespace sys {
namespace {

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

int64_t IniSource::ReadInteger(std::string_view section, std::string_view key, int64_t fallback) const {
  return StrToInt64Def(ReadString(section, key, ""), fallback);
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

}  // namespace sys
