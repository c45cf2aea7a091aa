#include "shared/regedit4.h"

#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "sys/files.h"
#include "sys/registry.h"
#include "sys/text.h"

namespace shared {
namespace {

constexpr std::string_view kEol = "\r\n";
// Hex data lines are wrapped as the registry editor wraps them: past this column a "\" continues the line.
constexpr size_t kWrapColumn = 76;

// The ANSI form of UTF-16 units, or nullopt when one of them has none (the registry editor reads REGEDIT4
// text, quoted or in hex(1), hex(2) and hex(7) form, in the ANSI code page).
std::optional<std::string> ExactAnsi(std::wstring_view units) {
  if (units.empty()) return std::string();
  BOOL lossy = FALSE;
  int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, units.data(), static_cast<int>(units.size()), nullptr, 0,
                              nullptr, &lossy);
  if (n <= 0 || lossy) return std::nullopt;
  std::string ansi(n, '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, units.data(), static_cast<int>(units.size()), ansi.data(), n,
                      nullptr, &lossy);
  std::wstring back(units.size() + 1, L'\0');
  int m = MultiByteToWideChar(CP_ACP, 0, ansi.data(), n, back.data(), static_cast<int>(back.size()));
  if (lossy || m != static_cast<int>(units.size()) || std::wstring_view(back.data(), m) != units) return std::nullopt;
  return ansi;
}

// A key or value name the file can carry exactly: one line, every character in the ANSI code page.
bool WritableName(std::string_view name) {
  if (name.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return false;
  return ExactAnsi(sys::Widen(name)).has_value();
}

// Thrown while rendering: the place cannot be written so that importing restores it.
struct Unwritable {
  std::string reason;
};

std::string Escaped(std::string_view text) {
  return sys::ReplaceAll(sys::ReplaceAll(text, "\\", "\\\\"), "\"", "\\\"");
}

std::string NamePart(std::string_view name) {
  if (name.empty()) return "@=";
  if (!WritableName(name)) throw Unwritable{"the value name \"" + std::string(name) + "\""};
  std::string part(1, '"');
  part += Escaped(name);
  part += "\"=";
  return part;
}

// "\"-rooted, so root name and path written one after the other form the full key name.
std::string RootedPath(std::string_view path) {
  std::string rooted;
  if (!path.empty() && path.front() != '\\') rooted = '\\';
  rooted += path;
  return rooted;
}

// "[root\path]", or "[-root\path]" for a key deletion, and the line end.
void AppendKeyLine(std::string& out, const SnapshotItem& item, std::string_view path, bool deletion) {
  if (!WritableName(path)) throw Unwritable{"the key \"" + item.rootName + RootedPath(path) + "\""};
  out += deletion ? "[-" : "[";
  out += item.rootName;
  out += RootedPath(path);
  out += "]";
  out += kEol;
}

bool SamePath(std::string_view a, std::string_view b) {
  auto bare = [](std::string_view p) {
    while (!p.empty() && p.front() == '\\') p.remove_prefix(1);
    while (!p.empty() && p.back() == '\\') p.remove_suffix(1);
    return p;
  };
  return sys::SameText(bare(a), bare(b));
}

// Bytes as "XX,XX,..."; with a start column, wrapped with "\" and an indented continuation once a line passes
// the wrap column.
std::string HexList(std::string_view bytes, std::optional<size_t> startColumn) {
  size_t column = startColumn.value_or(0);
  std::string out;
  char digits[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(bytes[i]));
    out += digits;
    column += 2;
    if (i + 1 == bytes.size()) break;
    out += ',';
    ++column;
    if (startColumn && column > kWrapColumn) {
      out += "\\";
      out += kEol;
      out += "  ";
      column = 2;
    }
  }
  return out;
}

std::string_view Bytes(const std::vector<uint8_t>& data) {
  return {reinterpret_cast<const char*>(data.data()), data.size()};
}

// The UTF-16 units of string data.
std::wstring DataUnits(const std::vector<uint8_t>& data) {
  std::wstring w(data.size() / 2, L'\0');
  for (size_t i = 0; i < w.size(); ++i) w[i] = static_cast<wchar_t>(data[2 * i] | (data[2 * i + 1] << 8));
  return w;
}

// "name"=data for a value as stored; nullopt writes the deletion of the value. REGEDIT4 holds the text
// of the string types in the ANSI code page, inside hex(n) forms too.
std::string ValueLine(std::string_view name, const std::optional<sys::RegistryValue>& value) {
  std::string line = NamePart(name);
  if (!value) return line + "-";
  auto hexForm = [&](std::string_view prefix, std::string_view bytes) {
    line += prefix;
    line += HexList(bytes, line.size());
    return line;
  };
  char type[16];
  std::snprintf(type, sizeof type, "hex(%lx):", static_cast<unsigned long>(value->type));
  switch (value->type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
    case REG_MULTI_SZ: {
      // The registry editor turns the ANSI bytes back into UTF-16: only whole units of the code page return.
      std::wstring units = DataUnits(value->data);
      std::optional<std::string> ansi = ExactAnsi(units);
      if (value->data.size() % 2 || !ansi)
        throw Unwritable{"the data of the value \"" + std::string(name) + "\" (characters outside the code page)"};
      // A quoted text is one line ending in one terminator; anything else keeps every byte in hex form.
      bool quotable = value->type == REG_SZ && !ansi->empty() && ansi->back() == '\0' &&
                      ansi->find_first_of(std::string_view("\r\n\0", 3)) == ansi->size() - 1;
      if (quotable) return line + "\"" + Escaped(sys::AnsiToUtf8(ansi->substr(0, ansi->size() - 1))) + "\"";
      return hexForm(type, *ansi);
    }
    case REG_DWORD:
      if (value->data.size() == sizeof(uint32_t)) {
        uint32_t v = value->data[0] | (value->data[1] << 8) | (value->data[2] << 16) |
                     (static_cast<uint32_t>(value->data[3]) << 24);
        char text[16];
        std::snprintf(text, sizeof text, "dword:%08x", static_cast<unsigned>(v));
        return line + text;
      }
      return hexForm(type, Bytes(value->data));
    case REG_BINARY:
      return hexForm("hex:", Bytes(value->data));
    default:
      return hexForm(type, Bytes(value->data));
  }
}

// The key's values (but `skip`, already written), then every subkey the same way, depth first; subkeys
// are opened through their parent.
void AppendTree(const sys::RegistryKey& key, const SnapshotItem& item, const std::string& path, std::string& out,
                const std::string* skip) {
  // Gathered first: a value that cannot be written stops the rendering outside the listing.
  std::vector<std::pair<std::string, sys::RegistryValue>> values;
  // A key that cannot be listed gives the values listed so far.
  (void)key.ForEachValue([&](const sys::RegistryEntry& entry) {
    if (!skip || !sys::SameText(entry.name, *skip))
      values.emplace_back(entry.name, sys::RegistryValue{entry.type, {entry.data.begin(), entry.data.end()}});
    return true;
  });
  for (const auto& [name, value] : values) {
    out += ValueLine(name, value);
    out += kEol;
  }
  for (const std::string& name : key.SubKeyNames()) {
    sys::RegistryKey child = key.Open(name);
    if (!child) continue;
    std::string childPath = path;
    childPath += '\\';
    childPath += name;
    out += kEol;
    AppendKeyLine(out, item, childPath, false);
    AppendTree(child, item, childPath, out, nullptr);
  }
}

void AppendItem(sys::Registry& reg, const SnapshotItem& item, std::string& out) {
  out += ";";
  // A comment is one line.
  out += sys::ReplaceAll(sys::ReplaceAll(item.title, "\r", " "), "\n", " ");
  out += kEol;
  std::optional<HKEY> root = sys::Registry::RootFromName(item.rootName);
  if (root) {
    reg.SetRoot(*root);
    std::string path = RootedPath(item.keyPath);
    bool deletesOwnKey = !item.deletedKeyPath.empty() && SamePath(item.deletedKeyPath, path);
    if (reg.OpenKeyReadOnly(path)) {
      AppendKeyLine(out, item, path, false);
      // A value that exists but cannot be read is left out rather than written as a deletion.
      std::optional<sys::RegistryValue> value = reg.ReadValue(item.valueName);
      if (value || !reg.ValueExists(item.valueName)) {
        out += ValueLine(item.valueName, value);
        out += kEol;
      }
      if (deletesOwnKey) AppendTree(reg.Key(), item, path, out, &item.valueName);
    } else {
      AppendKeyLine(out, item, path, true);
    }
    // Applying cannot create another key it deletes, so one missing now needs nothing.
    std::string deleted = RootedPath(item.deletedKeyPath);
    if (!item.deletedKeyPath.empty() && !deletesOwnKey && reg.OpenKeyReadOnly(deleted)) {
      AppendKeyLine(out, item, deleted, false);
      AppendTree(reg.Key(), item, deleted, out, nullptr);
    }
    reg.CloseKey();
  }
  // An unknown root name: nothing the registry editor could import, so the place is left out.
  out += kEol;
}

}  // namespace

std::string RegFileHeader(std::span<const std::string_view> commentLines) {
  std::string out = "REGEDIT4";
  out += kEol;
  out += kEol;
  for (std::string_view line : commentLines) {
    out += line;
    out += kEol;
  }
  out += kEol;
  return out;
}

std::string RenderRegSnapshot(const std::vector<SnapshotItem>& items, std::string* unwritable) {
  sys::Registry reg;
  std::string out;
  try {
    for (const SnapshotItem& item : items) AppendItem(reg, item, out);
  } catch (const Unwritable& fault) {
    if (unwritable) *unwritable = "REGEDIT4 text cannot hold " + fault.reason + " so that importing restores it";
    return {};
  }
  if (unwritable) unwritable->clear();
  return out;
}

DWORD WriteRegSnapshot(const std::string& fileName, std::string_view header, const std::vector<SnapshotItem>& items,
                       SnapshotTarget target, std::string* unwritable) {
  std::string problem;
  std::string text = RenderRegSnapshot(items, &problem);
  if (unwritable) *unwritable = problem;
  if (!problem.empty()) return ERROR_INVALID_DATA;
  if (target == SnapshotTarget::kNewFile && sys::FileExists(fileName) && !sys::ForceDeleteFile(fileName))
    return GetLastError();
  // A new or empty file gets the header first.
  bool empty = sys::FileSize(fileName) <= 0;
  if (!sys::AppendFileBytes(fileName, sys::Utf8ToAnsi((empty ? std::string(header) : std::string()) + text)))
    return GetLastError();
  return ERROR_SUCCESS;
}

std::string HexBytesText(std::string_view text) {
  return HexList(sys::Utf8ToAnsi(text) + std::string(1, '\0'), std::nullopt);
}

}  // namespace shared
