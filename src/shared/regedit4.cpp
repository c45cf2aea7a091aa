#include "shared/regedit4.h"

#include <cstdio>
#include <optional>

#include "sys/files.h"
#include "sys/registry.h"
#include "sys/text.h"

namespace shared {
namespace {

constexpr std::string_view kEol = "\r\n";
// Hex data lines are wrapped as the registry editor wraps them: past this column a "\" continues the line.
constexpr size_t kWrapColumn = 76;

std::string Escaped(std::string_view text) {
  return sys::ReplaceAll(sys::ReplaceAll(text, "\\", "\\\\"), "\"", "\\\"");
}

std::string NamePart(std::string_view name) {
  if (name.empty()) return "@=";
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

// The UTF-16 text of string data, as UTF-8; `untilNul` stops at the first terminator.
std::string DataText(const std::vector<uint8_t>& data, bool untilNul) {
  std::wstring w(data.size() / 2, L'\0');
  for (size_t i = 0; i < w.size(); ++i) w[i] = static_cast<wchar_t>(data[2 * i] | (data[2 * i + 1] << 8));
  if (untilNul) {
    size_t nul = w.find(L'\0');
    if (nul != std::wstring::npos) w.resize(nul);
  }
  return sys::Narrow(w);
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
    case REG_SZ: {
      std::string text = DataText(value->data, true);
      // A quoted text cannot hold a line break; the hex form of the same type can.
      if (text.find_first_of("\r\n") != std::string::npos)
        return hexForm(type, sys::Utf8ToAnsi(text) + std::string(1, '\0'));
      return line + "\"" + Escaped(text) + "\"";
    }
    case REG_EXPAND_SZ:
      return hexForm(type, sys::Utf8ToAnsi(DataText(value->data, true)) + std::string(1, '\0'));
    case REG_MULTI_SZ:
      return hexForm(type, sys::Utf8ToAnsi(DataText(value->data, false)));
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
  key.ForEachValue([&](const sys::RegistryEntry& entry) {
    if (!skip || !sys::SameText(entry.name, *skip)) {
      out += ValueLine(entry.name, sys::RegistryValue{entry.type, {entry.data.begin(), entry.data.end()}});
      out += kEol;
    }
    return true;
  });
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
  out += item.title;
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

std::string RenderRegSnapshot(const std::vector<SnapshotItem>& items) {
  sys::Registry reg;
  std::string out;
  for (const SnapshotItem& item : items) AppendItem(reg, item, out);
  return out;
}

DWORD WriteRegSnapshot(const std::string& fileName, std::string_view header, const std::vector<SnapshotItem>& items,
                       SnapshotTarget target) {
  std::string text = RenderRegSnapshot(items);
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
