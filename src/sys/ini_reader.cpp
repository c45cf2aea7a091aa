// The file is read once and parsed the way Wine's profile functions parse it:
// - decoding: a UTF-8 BOM, then a UTF-16 LE or BE BOM (a last odd byte is a unit of its own), else the
//   ANSI code page;
// - lines end at any run of CR and LF; blanks at both ends of a line are dropped, blank lines skipped;
// - "[" starts a section header when the line holds a "]": the name lies up to the last "]", trimmed;
//   without "]" the line is an ordinary key line;
// - a key line splits at its first "=": name trimmed at its end, value at its start; a line without
//   "=" is a key without value, which reads as the default and is not listed;
// - an empty key name is kept unless the key before it (in the same section) also had one;
// - keys and sections named twice: the first one wins, later sections of the same name are unseen;
// - no comments as such: a ";" line is a key that listings skip but a look-up finds;
// - a listing whose first name is empty comes back empty;
// - look-ups trim the requested names, listings take them as given;
// - a value (or the default) in matching single or double quotes loses them.
#include <windows.h>

#include <unordered_map>
#include <unordered_set>

#include "sys/handles.h"
#include "sys/ini.h"
#include "sys/ini_rules.h"
#include "sys/text.h"

namespace sys {

using ini_rules::Fold;
using ini_rules::IsBlank;
using ini_rules::UpToNul;

struct IniReader::Data {
  struct Key {
    std::wstring_view name, folded, value;
    bool hasValue;
  };
  struct Name {
    size_t firstKey;
    bool listed;  // some key of this name has a value and does not start with ";"
  };
  struct Section {
    std::wstring_view name, folded;
    std::vector<Key> keys;
    std::unordered_map<std::wstring_view, Name> index;
    bool anyListed = false;
    // The listing comes back empty when its first name is empty (the empty name ends the list).
    bool listed = false;
  };

  std::string fileName;
  bool loaded = false;
  // The profile functions open a missing file as an empty one; other failures (a missing folder,
  // a folder in place of the file) leave the default untouched by the quote rule.
  bool opens = true;
  std::wstring text, folded;
  std::vector<Section> sections;
  std::unordered_map<std::wstring_view, size_t> sectionIndex;

  const Section* Find(std::wstring_view foldedName) const {
    auto it = sectionIndex.find(foldedName);
    return it == sectionIndex.end() ? nullptr : &sections[it->second];
  }
};

namespace {

std::wstring Decode(std::string_view bytes) {
  auto convert = [](UINT codePage, std::string_view part) {
    std::wstring out;
    if (part.empty()) return out;
    int n = MultiByteToWideChar(codePage, 0, part.data(), static_cast<int>(part.size()), nullptr, 0);
    out.resize(n);
    MultiByteToWideChar(codePage, 0, part.data(), static_cast<int>(part.size()), out.data(), n);
    return out;
  };
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return convert(CP_UTF8, bytes.substr(3));
  if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) {
    bool bigEndian = bytes[0] == '\xFE';
    std::wstring out((bytes.size() - 2) / 2, L'\0');
    for (size_t i = 0; i < out.size(); ++i) {
      auto first = static_cast<unsigned char>(bytes[2 + 2 * i]), second = static_cast<unsigned char>(bytes[3 + 2 * i]);
      out[i] = static_cast<wchar_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    // The profile functions read a last odd byte as a unit of its own, in either byte order.
    if (bytes.size() % 2) out += static_cast<wchar_t>(static_cast<unsigned char>(bytes.back()));
    return out;
  }
  return convert(CP_ACP, bytes);
}

// The quote rule of a returned value and of the default.
std::wstring_view Unquote(std::wstring_view value) {
  if (value.size() > 1 && (value[0] == L'"' || value[0] == L'\'') && value.back() == value[0])
    return value.substr(1, value.size() - 2);
  return value;
}

std::wstring Requested(std::string_view name, bool trim) {
  std::wstring wide = Widen(name);
  std::wstring_view view = UpToNul(wide);
  if (trim) view = ini_rules::Trim(view);
  return Fold(view);
}

// Where the profile functions look for a file: a bare name lies in the Windows folder.
std::wstring ProfilePath(const std::string& fileName) {
  std::wstring name = Widen(fileName);
  bool bare = name.find_first_of(L"\\/") == std::wstring::npos && !(name.size() >= 2 && name[1] == L':');
  if (!bare) return name;
  wchar_t folder[MAX_PATH];
  UINT n = GetWindowsDirectoryW(folder, MAX_PATH);
  return std::wstring(folder, n) + L"\\" + name;
}

}  // namespace

IniReader::IniReader() : data_(std::make_unique<Data>()) {}

// Loaded() tells whether the file was read.
IniReader::IniReader(std::string fileName) : IniReader() { (void)Open(std::move(fileName)); }

IniReader::~IniReader() = default;
IniReader::IniReader(IniReader&&) noexcept = default;
IniReader& IniReader::operator=(IniReader&&) noexcept = default;

bool IniReader::Open(std::string fileName) {
  if (!data_) data_ = std::make_unique<Data>();
  Parse({});
  data_->fileName = std::move(fileName);
  UniqueHandle file(CreateFileW(ProfilePath(data_->fileName).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    data_->opens = GetLastError() == ERROR_FILE_NOT_FOUND;
    return false;
  }
  std::string bytes;
  LARGE_INTEGER size;
  bool ok = GetFileSizeEx(file.Get(), &size) != FALSE && size.QuadPart < 0x7FFFFFFF;
  if (ok) {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    size_t done = 0;
    while (ok && done < bytes.size()) {
      DWORD got = 0;
      ok = ReadFile(file.Get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got, nullptr) && got > 0;
      done += got;
    }
  }
  file.Reset();
  if (!ok) return false;
  Parse(bytes);
  data_->loaded = true;
  return true;
}

bool IniReader::Loaded() const { return data_ && data_->loaded; }

void IniReader::Parse(std::string_view bytes) {
  if (!data_) data_ = std::make_unique<Data>();
  Data& d = *data_;
  d.sections.clear();
  d.sectionIndex.clear();
  d.loaded = false;
  d.opens = true;
  d.text = Decode(bytes);
  d.folded = Fold(d.text);
  const std::wstring& t = d.text;
  auto view = [&](const std::wstring& of, size_t from, size_t to) {
    return UpToNul(std::wstring_view(of).substr(from, to - from));
  };

  d.sections.push_back({});  // the keys before the first header
  d.sectionIndex.emplace(std::wstring_view(), 0);
  enum { kNoKey, kEmptyName, kName } previous = kNoKey;
  size_t end = t.size();
  for (size_t next = 0; next < end;) {
    size_t start = next;
    while (next < end && t[next] != L'\n' && t[next] != L'\r') ++next;
    size_t stop = next;
    while (next < end && (t[next] == L'\n' || t[next] == L'\r')) ++next;
    while (start < stop && IsBlank(t[start])) ++start;
    while (stop > start && IsBlank(t[stop - 1])) --stop;
    if (start >= stop) continue;

    if (t[start] == L'[') {
      size_t close = stop - 1;
      while (close > start && t[close] != L']') --close;
      if (close > start) {
        size_t from = start + 1, to = close;
        while (from < to && IsBlank(t[from])) ++from;
        while (to > from && IsBlank(t[to - 1])) --to;
        Data::Section section;
        section.name = view(t, from, to);
        section.folded = view(d.folded, from, to);
        d.sections.push_back(std::move(section));
        d.sectionIndex.emplace(d.sections.back().folded, d.sections.size() - 1);
        previous = kNoKey;
        continue;
      }
    }

    size_t nameEnd = stop, valueStart = stop;
    bool hasValue = false;
    for (size_t i = start; i < stop; ++i) {
      if (t[i] == L'=') {
        hasValue = true;
        nameEnd = i;
        valueStart = i + 1;
        while (nameEnd > start && IsBlank(t[nameEnd - 1])) --nameEnd;
        while (valueStart < stop && IsBlank(t[valueStart])) ++valueStart;
        break;
      }
    }
    if (nameEnd == start && previous == kEmptyName) continue;
    Data::Section& section = d.sections.back();
    Data::Key key{view(t, start, nameEnd), view(d.folded, start, nameEnd), view(t, valueStart, stop), hasValue};
    previous = key.name.empty() ? kEmptyName : kName;
    bool listed = hasValue && (key.name.empty() || key.name[0] != L';');
    auto [it, added] = section.index.emplace(key.folded, Data::Name{section.keys.size(), listed});
    if (!added) it->second.listed = it->second.listed || listed;
    if (listed && !section.anyListed) section.listed = !key.name.empty();
    section.anyListed = section.anyListed || listed;
    section.keys.push_back(key);
  }
}

const std::string& IniReader::FileName() const {
  static const std::string none;
  return data_ ? data_->fileName : none;
}

std::string IniReader::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  std::wstring wideFallback = Widen(fallback);
  std::wstring_view def = UpToNul(wideFallback);
  // The profile functions drop trailing spaces (only spaces, and never the first character).
  while (def.size() > 1 && def.back() == L' ') def.remove_suffix(1);
  if (!data_ || !data_->opens) return Narrow(def);
  if (const Data::Section* s = data_->Find(Requested(section, true))) {
    auto it = s->index.find(Requested(key, true));
    if (it != s->index.end() && s->keys[it->second.firstKey].hasValue)
      return Narrow(Unquote(s->keys[it->second.firstKey].value));
  }
  return Narrow(Unquote(def));
}

std::vector<std::string> IniReader::ReadSection(std::string_view section) const {
  std::vector<std::string> names;
  const Data::Section* s = data_ ? data_->Find(Requested(section, false)) : nullptr;
  if (!s || !s->listed) return names;
  std::unordered_set<std::wstring_view> seen;
  for (const Data::Key& key : s->keys) {
    if (!key.hasValue || (!key.name.empty() && key.name[0] == L';')) continue;
    if (seen.insert(key.folded).second) names.push_back(Narrow(key.name));
  }
  return names;
}

std::vector<std::string> IniReader::ReadSections() const {
  std::vector<std::string> names;
  if (!data_) return names;
  std::unordered_set<std::wstring_view> seen;
  for (const Data::Section& s : data_->sections)
    if (!s.name.empty() && seen.insert(s.folded).second) names.push_back(Narrow(s.name));
  return names;
}

bool IniReader::SectionExists(std::string_view section) const {
  const Data::Section* s = data_ ? data_->Find(Requested(section, false)) : nullptr;
  return s && s->listed;
}

bool IniReader::ValueExists(std::string_view section, std::string_view key) const {
  const Data::Section* s = data_ ? data_->Find(Requested(section, false)) : nullptr;
  if (!s || !s->listed) return false;
  auto it = s->index.find(Requested(key, false));
  return it != s->index.end() && it->second.listed;
}

}  // namespace sys
