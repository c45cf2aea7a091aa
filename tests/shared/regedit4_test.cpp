/*
 * Tests turning recorded registry places into REGEDIT4 text and writing that text to files that
 * undo changes. Values are set under a test key, recorded as snapshot items and rendered; the
 * round-trip tests then change or delete those places, import the file with the registry editor
 * and compare a dump of the key with the dump taken before. The helpers build raw registry data:
 * UTF-16 strings with terminators, multi-string lists, little-endian DWORDs and byte runs. The
 * last test checks that data REGEDIT4 cannot hold makes rendering return an empty text with a
 * reason, and makes writing fail with ERROR_INVALID_DATA without creating a file.
 */
#include "shared/regedit4.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "support/registry_key.h"
#include "support/temp_folder.h"
#include "sys/ini.h"
#include "sys/text.h"

namespace {

using shared::SnapshotItem;
using shared::SnapshotTarget;
using testing_support::TempFolder;
using Bytes = testing_support::TestRegistryKey::Bytes;
constexpr DWORD kOk = ERROR_SUCCESS;

// A header as a program writes it: four framed comment lines.
const std::string& Header() {
  // RegFileHeader puts "REGEDIT4" and a blank line before these lines and a blank line after them,
  // as the file test checks line by line.
  static constexpr std::string_view kLines[] = {
      ";--------------- Windows registry file -----------;", ";-------- Zarnik Utilities Tweak Manager ---------;",
      ";------ Import it with the registry editor -------;", ";-------- to restore the recorded values ---------;"};
  // Built once, so every test compares against the same header text.
  static const std::string header = shared::RegFileHeader(kLines);
  return header;
}

Bytes Sz(std::wstring_view text) {
  // The size includes one zero-filled wchar_t terminator: "x" gives the four bytes 'x',0,0,0.
  Bytes data((text.size() + 1) * sizeof(wchar_t), 0);
  std::memcpy(data.data(), text.data(), text.size() * sizeof(wchar_t));
  return data;
}
Bytes Sz(std::string_view utf8) { return Sz(sys::Widen(utf8)); }
Bytes Multi(const std::vector<std::string>& parts) {
  std::wstring all;
  // Each part gets its own NUL and Sz adds one more, so {"a","b"} is a, NUL, b, NUL, NUL. This is
  // the data rendered as hex(7):61,00,62,00,00.
  for (const std::string& part : parts) all += sys::Widen(part) + L'\0';
  return Sz(all);  // the terminator of the last string is the list's end
}
// Little-endian byte order, as the registry stores a DWORD: 10 gives 0a,00,00,00.
Bytes Dword(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }
Bytes Sequence(size_t n) {
  Bytes data(n);
  // The bytes wrap modulo 256 and are never all equal: 0 gives 01, 1 gives 26 and 2 gives 4B.
  for (size_t i = 0; i < n; ++i) data[i] = uint8_t(i * 37 + 1);
  return data;
}

// A text with a character beyond ASCII that the ANSI code page holds: Cyrillic where it is a Cyrillic page.
std::string NationalText() {
  // The first text that survives the trip through the ANSI code page unchanged is used; if neither
  // does, the test falls back to ASCII only.
  for (std::string text : {"Привет, мир", "Grüße, café"})
    if (sys::AnsiToUtf8(sys::Utf8ToAnsi(text)) == text) return text;
  return "plain";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(TempFolder::Native(path), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

size_t Count(std::string_view text, std::string_view part) {
  size_t n = 0;
  // The search restarts one character after each hit, so overlapping matches are counted too.
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The test key, with the snapshot item of one of its values.
class TestKey : public testing_support::TestRegistryKey {
 public:
  TestKey() : TestRegistryKey("Snapshot") {}

  // A non-empty deleted path fills deletedKeyPath, which makes the item record and restore a whole
  // key rather than one value.
  SnapshotItem Item(std::string_view key, std::string_view value, std::string_view deleted = "") const {
    SnapshotItem item;
    item.title = "title of " + std::string(value);
    item.rootName = "HKEY_CURRENT_USER";
    item.keyPath = Path(key);
    item.valueName = std::string(value);
    if (!deleted.empty()) item.deletedKeyPath = Path(deleted);
    return item;
  }
};

// Imports a file the way an undo does: the registry editor, silently, waiting for it to end.
void ImportWithRegedit(const std::string& file) {
  wchar_t windows[MAX_PATH];
  GetWindowsDirectoryW(windows, MAX_PATH);
  // The /s switch imports without asking; the editor is taken from the Windows directory.
  std::wstring command = L"\"" + std::wstring(windows) + L"\\regedit.exe\" /s \"" + sys::Widen(file) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
      << GetLastError();
  // The wait makes the registry finish restoring before the test dumps the key.
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

// Renders one item, the same text a snapshot file holds after its header.
std::string Block(const SnapshotItem& item) { return shared::RenderRegSnapshot({item}); }

TEST(RegSnapshotText, ValueLinesByStoredType) {
  TestKey key;
  struct Case {
    const char* name;
    DWORD type;
    Bytes data;
    std::string line;
  };
  // Quoted text is used only for plain strings, with backslash and quote escaped. A string with a
  // line break becomes hex(1), and a DWORD whose data is not four bytes long, like "short", falls
  // back to hex(4). The default value is written as @.
  const Case cases[] = {
      {"v", REG_DWORD, Dword(10), "\"v\"=dword:0000000a"},
      {"b", REG_BINARY, {1, 2, 3, 4}, "\"b\"=hex:01,02,03,04"},
      {"b6", REG_BINARY, {1, 2, 3, 4, 0xab, 0xcd}, "\"b6\"=hex:01,02,03,04,AB,CD"},
      {"empty", REG_BINARY, {}, "\"empty\"=hex:"},
      {"", REG_SZ, Sz("x"), "@=\"x\""},
      {"a\\b\"c", REG_SZ, Sz("1\\2\"3"), "\"a\\\\b\\\"c\"=\"1\\\\2\\\"3\""},
      {"lines", REG_SZ, Sz("a\r\nb"), "\"lines\"=hex(1):61,0D,0A,62,00"},
      {"e", REG_EXPAND_SZ, Sz("ab"), "\"e\"=hex(2):61,62,00"},
      {"m", REG_MULTI_SZ, Multi({"a", "b"}), "\"m\"=hex(7):61,00,62,00,00"},
      {"q", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 0xf8}, "\"q\"=hex(b):01,02,03,04,05,06,07,F8"},
      {"n", REG_NONE, {}, "\"n\"=hex(0):"},
      {"short", REG_DWORD, {1, 2}, "\"short\"=hex(4):01,02"},
  };
  for (const Case& c : cases) {
    key.Set("", c.name, c.type, c.data);
    SnapshotItem item = key.Item("", c.name);
    // Each block has a comment line with the title, the key line, the value line and a blank line,
    // all ending in CR LF.
    EXPECT_EQ(Block(item), ";" + item.title + "\r\n[HKEY_CURRENT_USER" + key.Path() + "]\r\n" + c.line + "\r\n\r\n")
        << c.name;
  }
  SnapshotItem absent = key.Item("", "absent");
  // A value that is absent when recorded is written as "=-", so the import deletes it.
  EXPECT_EQ(Block(absent), ";" + absent.title + "\r\n[HKEY_CURRENT_USER" + key.Path() + "]\r\n\"absent\"=-\r\n\r\n");
  SnapshotItem missingKey = key.Item("Missing", "v");
  // A missing key is written as a deletion line "[-…]" with no value lines.
  EXPECT_EQ(Block(missingKey), ";" + missingKey.title + "\r\n[-HKEY_CURRENT_USER" + key.Path("Missing") + "]\r\n\r\n");
}

TEST(RegSnapshotText, LongHexWrapsLikeTheRegistryEditorAndKeepsEveryByte) {
  TestKey key;
  Bytes data = Sequence(100);
  key.Set("", "long", REG_BINARY, data);
  std::string block = Block(key.Item("", "long"));
  std::istringstream lines(block);
  // getline drops only the LF, so the CR is still counted in the length.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 81u) << line;  // 80 and the CR
  // Each wrap is a comma, a backslash, CR LF and two spaces of indent; 100 bytes at three
  // characters each need at least three of them.
  EXPECT_GE(Count(block, ",\\\r\n  "), 3u);
  std::string expected = "\"long\"=hex:";
  char digits[4];
  for (uint8_t byte : data) {
    std::snprintf(digits, sizeof digits, "%02X,", byte);
    expected += digits;
  }
  // The last byte has no comma after it, and its value line ends in CR LF, so the comma is
  // replaced by CR.
  expected.back() = '\r';
  // With the continuations removed, the value must be one unbroken list of all 100 bytes.
  EXPECT_NE(sys::ReplaceAll(block, "\\\r\n  ", "").find(expected), std::string::npos) << block;
}

TEST(RegSnapshotText, HexBytesText) {
  EXPECT_EQ(shared::HexBytesText("ab"), "61,62,00");
  EXPECT_EQ(shared::HexBytesText(""), "00");
  // 40 characters and a terminator are 41 bytes, and 41 × 3 − 1 = 122 characters, which is 40 × 3
  // + 2, with no wrap sequence in between.
  EXPECT_EQ(shared::HexBytesText(std::string(40, 'z')).size(), 40u * 3 + 2);  // one line, never wrapped
}

TEST(RegSnapshotFile, HeaderOnceWhenAppendingAndNewRecordsReplaceStaleFiles) {
  TestKey key;
  TempFolder folder;
  key.Set("", "v", REG_DWORD, Dword(1));
  std::string file = folder.Path() + "\\export.reg";

  // Appending twice to the same file: the second write must add only its record, not a second
  // header.
  ASSERT_EQ(shared::WriteRegSnapshot(file, Header(), {key.Item("", "v")}, SnapshotTarget::kAppend), kOk);
  key.Set("", "v", REG_DWORD, Dword(2));
  ASSERT_EQ(shared::WriteRegSnapshot(file, Header(), {key.Item("", "v")}, SnapshotTarget::kAppend), kOk);
  std::string text = ReadFile(file);
  EXPECT_TRUE(text.starts_with("REGEDIT4\r\n\r\n;--------------- Windows registry file -----------;\r\n")) << text;
  EXPECT_EQ(Count(text, "REGEDIT4"), 1u);
  EXPECT_EQ(Count(text, "dword:00000001"), 1u);
  EXPECT_EQ(Count(text, "dword:00000002"), 1u);
  // Every LF in the file belongs to a CR LF pair.
  EXPECT_EQ(Count(text, "\n"), Count(text, "\r\n"));
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  std::getline(lines, line);
  for (int i = 0; i < 4; ++i) {
    std::getline(lines, line);
    EXPECT_EQ(line.size(), 52u) << line;  // 51 and the CR
    EXPECT_TRUE(line.starts_with(";-") && line.ends_with("-;\r")) << line;
  }
  std::getline(lines, line);
  // The header ends with one blank line before the first record.
  EXPECT_EQ(line, "\r");

  // A stale undo file of the same number, even a read-only one, is replaced, not appended to.
  std::string undo =
      folder.Write("0.reg", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Stale]\r\n\"x\"=\"1\"\r\n\r\n");
  // Read-only, so replacing it requires the writer to clear that attribute or otherwise get past
  // it.
  SetFileAttributesW(sys::Widen(undo).c_str(), FILE_ATTRIBUTE_READONLY);
  ASSERT_EQ(shared::WriteRegSnapshot(undo, Header(), {key.Item("", "v")}, SnapshotTarget::kNewFile), kOk);
  // The result is exactly the header plus the new block, so nothing of the stale content is left.
  EXPECT_EQ(ReadFile(undo), Header() + shared::RenderRegSnapshot({key.Item("", "v")}));

  // An empty file chosen for an export gets the header the registry editor needs.
  std::string empty = folder.Write("empty.reg", "");
  // The empty file has no header yet, so appending to it starts with one.
  ASSERT_EQ(shared::WriteRegSnapshot(empty, Header(), {key.Item("", "v")}, SnapshotTarget::kAppend), kOk);
  EXPECT_TRUE(ReadFile(empty).starts_with("REGEDIT4\r\n"));

  // An open that fails returns its Windows error code, here for a folder that does not exist.
  EXPECT_EQ(shared::WriteRegSnapshot(folder.Path() + "\\no such folder\\1.reg", Header(), {}, SnapshotTarget::kNewFile),
            static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(RegSnapshotFile, TextIsWrittenInTheAnsiCodePage) {
  TestKey key;
  TempFolder folder;
  std::string national = NationalText();
  key.Set("", "t", REG_SZ, Sz(national));
  key.Set("", "e", REG_EXPAND_SZ, Sz(national));
  std::string file = folder.Path() + "\\1.reg";
  ASSERT_EQ(shared::WriteRegSnapshot(file, Header(), {key.Item("", "t"), key.Item("", "e")}, SnapshotTarget::kNewFile),
            kOk);
  std::string text = ReadFile(file);
  // REG_SZ text is written quoted, in the bytes of the ANSI code page.
  EXPECT_NE(text.find("\"t\"=\"" + sys::Utf8ToAnsi(national) + "\""), std::string::npos);
  // REG_EXPAND_SZ is written as hex(2) of the ANSI bytes plus a terminator, one byte per character
  // rather than UTF-16.
  EXPECT_NE(text.find("\"e\"=hex(2):" + shared::HexBytesText(national)), std::string::npos);
}

// Everything recorded comes back when the registry editor imports the file after the places were changed.
TEST(RegSnapshotRoundTrip, RegeditRestoresEveryRecordedPlace) {
  TestKey key;
  TempFolder folder;
  std::string national = NationalText();
  const struct {
    const char* name;
    DWORD type;
    Bytes data;
  } values[] = {
      {"sz", REG_SZ, Sz("say \"hi\" to \\\\server\\share\\ " + national)},
      {"", REG_SZ, Sz("default value")},
      {"odd \"name\" \\ here", REG_DWORD, Dword(7)},
      {"lines", REG_SZ, Sz("one\r\ntwo")},
      {"ex", REG_EXPAND_SZ, Sz("%SystemRoot%\\system32;" + national)},
      {"dw", REG_DWORD, Dword(0xdeadbeef)},
      {"bin0", REG_BINARY, {}},
      {"bin3", REG_BINARY, {0xff, 0, 0x10}},
      {"bin20", REG_BINARY, Sequence(20)},
      {"bin300", REG_BINARY, Sequence(300)},
      {"multi", REG_MULTI_SZ, Multi({"first", national, "third"})},
      {"qw", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"none", REG_NONE, {9, 8, 7}},
      {"none0", REG_NONE, {}},
  };
  std::vector<SnapshotItem> items;
  for (const auto& v : values) {
    key.Set("Values", v.name, v.type, v.data);
    items.push_back(key.Item("Values", v.name));
  }
  // Recorded as absent; it is created later, and the import must remove it again.
  items.push_back(key.Item("Values", "absent"));
  // A key that does not exist when recorded; it is created later, and the check at the end
  // requires it to be gone after the import.
  items.push_back(key.Item("Missing", "x"));
  // A key check box whose Delete_key_path names another key, and an edit that deletes its own key.
  key.Set("Tree", "", REG_SZ, Sz("tree default"));
  key.Set("Tree", "n", REG_DWORD, Dword(3));
  key.Set("Tree\\A", "multi", REG_MULTI_SZ, Multi({"x", "y"}));
  key.Set("Tree\\A\\Deep", "bin", REG_BINARY, Sequence(40));
  key.MakeKey("Tree\\B");
  // Recording a value of Values with Tree as its deleted path makes the file restore the whole
  // Tree, including the nested keys and the empty key B.
  items.push_back(key.Item("Values", "", "Tree"));
  key.Set("Own", "v", REG_SZ, Sz("own"));
  key.Set("Own", "other", REG_EXPAND_SZ, Sz("%TEMP%"));
  key.Set("Own\\Sub", "q", REG_QWORD, Sequence(8));
  // Here the deleted path is the item's own key, so Own and its subkey Sub must come back after
  // DeleteTree.
  items.push_back(key.Item("Own", "v", "Own"));
  // The dump maps each key path to its values, each a pair of type and data, as the comparison
  // below reads it.
  auto original = key.Dump();

  std::string file = folder.Path() + "\\0.reg";
  ASSERT_EQ(shared::WriteRegSnapshot(file, Header(), items, SnapshotTarget::kNewFile), kOk);

  // What applying may do: change values and their types, delete values and keys, create what was absent.
  key.Set("Values", "sz", REG_SZ, Sz("changed"));
  key.Set("Values", "", REG_DWORD, Dword(1));
  key.Set("Values", "lines", REG_SZ, Sz("one line"));
  key.Set("Values", "ex", REG_SZ, Sz("plain now"));
  key.Set("Values", "dw", REG_DWORD, Dword(0));
  key.Set("Values", "bin0", REG_BINARY, {1});
  key.Set("Values", "bin3", REG_BINARY, {1, 2, 3, 4});
  key.Set("Values", "bin20", REG_BINARY, {5});
  key.Set("Values", "multi", REG_SZ, Sz("single"));
  key.DeleteValue("Values", "qw");
  key.DeleteValue("Values", "none");
  key.DeleteValue("Values", "odd \"name\" \\ here");
  key.Set("Values", "absent", REG_SZ, Sz("created"));
  key.Set("Missing", "x", REG_DWORD, Dword(1));
  key.DeleteTree("Tree");
  key.DeleteTree("Own");
  ASSERT_NE(key.Dump(), original);

  ImportWithRegedit(file);
  auto restored = key.Dump();
  // The same key count means no extra key, such as Missing, survived the import.
  EXPECT_EQ(restored.size(), original.size());
  for (const auto& [path, expected] : original) {
    ASSERT_TRUE(restored.count(path)) << "key " << path;
    for (const auto& [name, value] : expected) {
      ASSERT_TRUE(restored[path].count(name)) << path << " value " << name;
      EXPECT_EQ(restored[path][name].first, value.first) << path << " value " << name;
      EXPECT_EQ(restored[path][name].second, value.second) << path << " value " << name;
    }
    // Equal value counts mean values created after recording were removed.
    EXPECT_EQ(restored[path].size(), expected.size()) << path;
  }
  EXPECT_FALSE(restored.count("Missing"));
}

// Data a quoted text cannot hold exactly comes back through the hex form; what REGEDIT4 cannot hold at
// all (line breaks in names, characters outside the code page, odd-length text) is never written.
TEST(RegSnapshotRoundTrip, HexFormsRestoreExactlyAndUnwritablePlacesAreRefused) {
  TestKey key;
  TempFolder folder;
  const struct {
    const char* name;
    DWORD type;
    Bytes data;
  } exact[] = {
      {"inner nul", REG_SZ, {'a', 0, 0, 0, 'b', 0, 0, 0}},
      {"no terminator", REG_SZ, {'a', 0, 'b', 0}},
      {"empty data", REG_SZ, {}},
      {"two terminators", REG_SZ, {'a', 0, 0, 0, 0, 0}},
      {"expand tail", REG_EXPAND_SZ, {'x', 0, 0, 0, 'y', 0}},
  };
  std::vector<SnapshotItem> items;
  for (const auto& v : exact) {
    key.Set("Exact", v.name, v.type, v.data);
    items.push_back(key.Item("Exact", v.name));
  }
  auto original = key.Dump();
  std::string file = folder.Path() + "\\exact.reg";
  ASSERT_EQ(shared::WriteRegSnapshot(file, Header(), items, SnapshotTarget::kNewFile), kOk);
  // Every value is overwritten with another type, so the import has to restore types as well as
  // bytes.
  for (const auto& v : exact) key.Set("Exact", v.name, REG_DWORD, Dword(1));
  ImportWithRegedit(file);
  // Inner NULs, a missing terminator, empty data and a second terminator must all come back byte
  // for byte through the hex forms.
  EXPECT_EQ(key.Dump(), original);

  const std::string emoji = "\xF0\x9F\x98\x80";
  const struct {
    const char* what;
    std::string key, name;
    Bytes data;
    std::string deleted;
  } refused[] = {
      {"line break in a value name", "Refused", "x\r\n[-HKEY_CURRENT_USER\\Software\\Victim]\r\ny", Sz("v"), ""},
      {"name outside the code page", "Refused", "n" + emoji, Sz("v"), ""},
      {"text outside the code page", "Refused", "t", Sz("a" + emoji), ""},
      {"odd-length text", "Refused", "odd", {'a', 0, 'b'}, ""},
      {"line break in a subkey of a deleted tree", "Refused\\sub\r\nkey", "v", Sz("v"), "Refused"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.what);
    // Making and then deleting the tree leaves no key from the previous case behind.
    key.MakeKey("Refused");
    key.DeleteTree("Refused");
    key.Set(r.key, r.name, REG_SZ, r.data);
    SnapshotItem item = key.Item(r.key, r.name, r.deleted);
    // For the subkey case, the item names an absent value with Refused as its deleted tree, so
    // rendering must walk the tree and reach the subkey whose name has a line break.
    if (!r.deleted.empty()) item = key.Item("Refused", "absent", "Refused");
    std::string why;
    // A refusal renders nothing at all and fills in the reason.
    EXPECT_EQ(shared::RenderRegSnapshot({item}, &why), "");
    EXPECT_FALSE(why.empty());
    std::string undo = folder.Path() + "\\refused.reg";
    why.clear();
    EXPECT_EQ(shared::WriteRegSnapshot(undo, Header(), {item}, SnapshotTarget::kNewFile, &why),
              static_cast<DWORD>(ERROR_INVALID_DATA));
    EXPECT_FALSE(why.empty());
    // A refused write leaves no file behind.
    EXPECT_EQ(GetFileAttributesW(sys::Widen(undo).c_str()), INVALID_FILE_ATTRIBUTES);
  }
}

}  // namespace
