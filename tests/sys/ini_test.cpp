/*
 * Compares two INI readers: IniFile, which goes through the Windows profile functions, and
 * IniReader, which parses the file itself. A table of files covers encodings, line ends, comments,
 * duplicates, quotes, headers, NULs and missing paths. For every listed and extra section and key,
 * plus case and blank variants, IniReader must answer as IniFile does. Further tests cover parsing
 * text in memory, integer and boolean rules, parity with GetPrivateProfileInt, writes through the
 * profile functions, EraseSections rewriting the file, and WriteStrings matching WriteString calls
 * made one after another.
 */
#include "sys/ini.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sys/files.h"
#include "sys/text.h"

using namespace std::string_literals;

namespace {

class IniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = sys::CreateTempFolder("zini_");
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override { (void)sys::RemoveFolderTree(folder_); }

  // Every file gets a name of its own: Wine caches profile files by name and modification time.
  std::string NewFile(const std::string& bytes) {
    std::string path = folder_ + "f" + std::to_string(++files_) + ".ini";
    EXPECT_TRUE(sys::WriteFileBytes(path, bytes));
    return path;
  }

  std::string folder_;
  int files_ = 0;
};

std::string Utf16(std::wstring_view text, bool bigEndian) {
  // Writes the byte-order mark, then splits each 16-bit wchar_t into two bytes in the chosen
  // order. For example, L'A' becomes 0x41 0x00 in little-endian and 0x00 0x41 in big-endian.
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (wchar_t c : text) {
    char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

std::string WindowsFolder() {
  wchar_t folder[MAX_PATH];
  // GetWindowsDirectoryW returns the length without the terminator, which is used as the view's
  // size.
  UINT n = GetWindowsDirectoryW(folder, MAX_PATH);
  return sys::Narrow(std::wstring_view(folder, n)) + "\\";
}

// Where the probed path points: a real file, a missing file, a file in a missing folder, a folder
// with the file's name, or a bare name that the profile functions look up in the Windows folder.
enum class Where { kFile, kMissingFile, kMissingFolder, kFolderInstead, kBareName };

struct IniCase {
  const char* label;
  std::string bytes;
  Where where = Where::kFile;
  std::vector<std::string> sections = {};  // probed beside the sections the file lists
  std::vector<std::string> keys = {};      // probed in every section beside its listed keys
};

// Cyrillic in the 1251 code page; read through the ANSI code page whatever it is.
const std::string kAnsiSection = "\xD0\xE0\xE7\xE4\xE5\xEB";  // "Раздел"
const std::string kAnsiKey = "\xCA\xEB\xFE\xF7";              // "Ключ"
const std::string kAnsiKeyLower = "\xEA\xEB\xFE\xF7";         // "ключ"

const std::wstring kWideText =
    L"[Раздел]\r\nКлюч=значение\r\nключ=второе\r\n\x3000пробел\x3000=\x00A0x\x00A0\r\n\tkey\t=\tv\t\r\n"
    L"[Sect]\r\nA=1\r\na=2\r\n[раздел]\r\nlate=1\r\n";

// Each case's bytes are written as they are. The s-suffixed literals keep embedded NULs that a
// plain char pointer would cut off.
std::vector<IniCase> Cases() {
  // A 100000-character value and a 3000-character section name check that both readers agree on
  // sizes well past short buffers.
  std::string huge(100000, 'v');
  return {
      {"plain",
       "[Main]\r\nVersion=1.0\r\nname = Value with  blanks \r\nmy key=inner blanks\r\na = b = c\r\nempty=\r\n"
       "\r\n   \r\n[Other]\r\nx=1\r\n",
       Where::kFile,
       {},
       {"my  key", "value"}},
      {"lf line ends", "[s]\nk1=1\nk2=2\n\n[t]\nk3=3\n"},
      {"lone cr line ends", "[s]\rk1=1\rk2=2\r\r[t]\rk3=3"},
      {"mixed line ends", "[s]\n\rk1=1\r\r\nk2=2\n\n\rk3=3\r\n"},
      {"tabs and ^Z",
       "\t[s]\t\r\n\tk1\t=\tv\t\r\nk2 \t= \t v  w \t\r\nd=4\x1a\r\n\x1a\r\n\x0b\x0ck3\x0c=\x0b"
       "5\r\n"},
      {"comments and lines without =",
       "[s]\r\n;comment=1\r\n; plain comment\r\nnoeq\r\n#hash=2\r\nrem=3\r\nlate\r\nlate=4\r\n[onlynoeq]\r\nalone\r\n"
       ";c=1\r\n",
       Where::kFile,
       {},
       {";comment", "; plain comment", "noeq", "#hash", "late", "alone", ";c"}},
      {"duplicates",
       "[Dup]\r\nx=1\r\nx=2\r\nX=3\r\ny=\r\ny=5\r\n[b]\r\nz=1\r\n[dup]\r\nw=2\r\nx=9\r\n[DUP]\r\n",
       Where::kFile,
       {},
       {"w"}},
      {"quotes",
       "[q]\r\nq1=\"abc\"\r\nq2='abc'\r\nq3=\"\r\nq4=\"\"\r\nq5=\" a \"\r\nq6=\"a'\r\nq7='\"'\r\nq8=\"\"\"\r\n"
       "q9=x\"y\"\r\nq10=\"a\" \r\n"},
      {"section headers",
       "[ sp ]\r\nk=1\r\n[\tTab\t]\r\nk=2\r\n[a]b]\r\nk=3\r\n[t] junk\r\nk=4\r\n[open\r\nq=5\r\n[op=6\r\n[]\r\nk=7\r\n"
       "[ ]\r\nk=8\r\n  [lead]\r\nk=9\r\n[x;y]\r\nk=10\r\n[a=b]\r\nk=11\r\n[ a b ]\r\nk=12\r\n[]]\r\nk=13\r\n",
       Where::kFile,
       {" sp ", "open", "[open", "a b", " a  b"},
       {"[open", "[op", "k"}},
      {"empty key names",
       "[e]\r\n=a\r\n=b\r\nx=1\r\n=c\r\n=\r\ny=2\r\n[f]\r\n=first\r\n[g]\r\nonly=1\r\n =  spaced \r\n",
       Where::kFile,
       {},
       {"", " "}},
      {"keys before any section",
       "pre=1\r\nPre=2\r\n=nameless\r\n[s]\r\nk=1\r\n[]\r\nlater=2\r\n",
       Where::kFile,
       {},
       {"pre", "later", ""}},
      {"ansi non-ascii",
       "[" + kAnsiSection + "]\r\n" + kAnsiKey + "=\xE7\xED\xE0\xF7\r\n" + kAnsiKeyLower +
           "=2\r\n\xC4"
           "Ab=3\r\n[" +
           kAnsiSection + "x]\r\n\xA0k\xA0=\xA0v\xA0\r\n\x85k2=x\x85\r\n",
       Where::kFile,
       {},
       {"\xC3\xA4"
        "ab",
        "\xC3\x84"
        "AB",
        "\xC3\xA4"
        "Ab"}},
      {"utf-8 bom",
       "\xEF\xBB\xBF[\xD0\xA0\xD0\xB0\xD0\xB7]\r\n\xD0\x9A=\xD0\xB4\r\n\xD0\xBA=2\r\n[s]\r\nk=\xE2\x82\xAC\r\n"
       "bad=\xFF\xFE\r\n",
       Where::kFile,
       {"\xD1\x80\xD0\xB0\xD0\xB7"},
       {"\xD0\xBA"}},
      {"utf-8 without bom", "[s]\r\nk=\xD0\x9F\xD1\x80\xD0\xB8\r\n\xD0\x9A=1\r\n"},
      {"utf-16 le bom", Utf16(kWideText, false)},
      {"utf-16 be bom", Utf16(kWideText, true)},
      {"bom only utf-8", "\xEF\xBB\xBF"},
      {"bom only utf-16", "\xFF\xFE"},
      {"utf-16 le cut after a key's equals sign", "\xFF\xFE[\0s\0]\0\r\0\n\0k\0="s},
      {"utf-16 le cut after a value's first byte", "\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0v\0X"s},
      {"utf-16 be cut after a key's equals sign", "\xFE\xFF\0[\0s\0]\0\r\0\n\0k="s},
      {"nul characters",
       "[s]\r\nk\0x=1\r\nv=a\0b\r\n\0z=2\r\n[n\0m]\r\nq=3\r\n[t]\r\n\0abc\r\n=v\r\nk=1\r\n"s,
       Where::kFile,
       {"n"},
       {"k", "z", ""}},
      {"huge value", "[big]\r\nhuge=" + huge + "\r\nafter=1\r\n[" + std::string(3000, 's') + "]\r\nk=1\r\n"},
      {"empty file", ""},
      {"missing file", "", Where::kMissingFile, {"s"}, {"k"}},
      {"missing folder", "", Where::kMissingFolder, {"s"}, {"k"}},
      {"folder in place of the file", "", Where::kFolderInstead, {"s"}, {"k"}},
      {"bare name in the windows folder", "[w]\r\nk=1\r\n", Where::kBareName},
  };
}

std::vector<std::string> Variants(const std::string& name) {
  // Upper and lower forms, the name padded with a blank and a tab on either side, and an
  // ASCII-only uppercase that leaves other bytes alone, so non-ASCII case folding is probed
  // separately. For example, "Ab" gives "AB", "ab", " Ab\t", "\tAb " and "AB".
  std::vector<std::string> v = {sys::UpperCase(name), sys::LowerCase(name), " " + name + "\t", "\t" + name + " "};
  std::string asciiUpper = name;
  for (char& c : asciiUpper)
    if (c >= 'a' && c <= 'z') c -= 32;
  v.push_back(asciiUpper);
  return v;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& from) {
  // Appends only strings not already present and keeps first-seen order, so each probe runs once.
  for (const std::string& s : from)
    if (std::find(to.begin(), to.end(), s) == to.end()) to.push_back(s);
}

// IniReader must answer every probe as the profile functions do.
void ExpectSameAnswers(const IniCase& c, const std::string& path) {
  // Both readers open the same path. Sections are compared as lists, so order matters as well as
  // content.
  sys::IniFile real(path);
  sys::IniReader mine(path);
  EXPECT_EQ(mine.ReadSections(), real.ReadSections());

  // The profile functions' section list drives the probes, with the case's extra sections, the
  // empty name and an absent name added.
  std::vector<std::string> sections = real.ReadSections();
  Append(sections, c.sections);
  Append(sections, {"", "absent"});
  for (const std::string& s : sections) {
    std::vector<std::string> listed = real.ReadSection(s);
    EXPECT_EQ(mine.ReadSection(s), listed) << "section [" << s << "]";
    EXPECT_EQ(mine.SectionExists(s), real.SectionExists(s)) << "section [" << s << "]";

    std::vector<std::string> keys = listed;
    Append(keys, c.keys);
    for (const std::string& k : listed) Append(keys, Variants(k));
    Append(keys, {"absent"});
    for (const std::string& k : keys) {
      // Using "dflt" as the default tells a missing key apart from one with an empty value.
      EXPECT_EQ(mine.ReadString(s, k, "dflt"), real.ReadString(s, k, "dflt")) << "[" << s << "] " << k;
      EXPECT_EQ(mine.ValueExists(s, k), real.ValueExists(s, k)) << "[" << s << "] " << k;
    }

    // The key probed in section variants is the first listed key, else the case's first extra key,
    // else "k".
    std::string someKey = listed.empty() ? (c.keys.empty() ? "k" : c.keys[0]) : listed[0];
    for (const std::string& v : Variants(s)) {
      EXPECT_EQ(mine.ReadSection(v), real.ReadSection(v)) << "section [" << v << "]";
      EXPECT_EQ(mine.SectionExists(v), real.SectionExists(v)) << "section [" << v << "]";
      EXPECT_EQ(mine.ReadString(v, someKey, "dflt"), real.ReadString(v, someKey, "dflt"))
          << "[" << v << "] " << someKey;
    }
  }

  // Defaults: trailing spaces and quotes.
  std::string s = sections.front();
  for (const char* fallback : {"", "dflt", "\"q\"", "'q'", "\"q", "x  ", " ", "   ", "a \t ", "\"q\"  ", " \"q\""})
    EXPECT_EQ(mine.ReadString(s, "no such key", fallback), real.ReadString(s, "no such key", fallback))
        << "default '" << fallback << "'";
}

TEST_F(IniTest, ReaderAnswersAsTheProfileFunctions) {
  for (const IniCase& c : Cases()) {
    SCOPED_TRACE(c.label);
    std::string path;
    switch (c.where) {
      case Where::kFile:
        path = NewFile(c.bytes);
        break;
      case Where::kMissingFile:
        path = folder_ + "missing.ini";
        break;
      case Where::kMissingFolder:
        path = folder_ + "no folder\\x.ini";
        break;
      case Where::kFolderInstead:
        path = folder_ + "folder.ini";
        ASSERT_TRUE(sys::CreateDirectory(path));
        break;
      case Where::kBareName:
        // The process id makes the bare name unique per run. The file is placed in the Windows
        // folder, where the profile functions look for a name without a path, and deleted after
        // the probes.
        path = "zarnik_sys_test_" + std::to_string(GetCurrentProcessId()) + ".ini";
        ASSERT_TRUE(sys::WriteFileBytes(WindowsFolder() + path, c.bytes));
        break;
    }
    ExpectSameAnswers(c, path);
    if (c.where == Where::kBareName) (void)sys::DeleteFile(WindowsFolder() + path);
  }
}

TEST_F(IniTest, ReaderParsesTextInMemoryAndReportsMissingFiles) {
  sys::IniReader reader;
  EXPECT_FALSE(reader.Loaded());
  // Parse takes text directly. Lookups ignore case and surrounding blanks, so "S" and " K " find
  // k.
  reader.Parse("[s]\r\nk=v\r\n");
  EXPECT_EQ(reader.ReadString("S", " K ", "d"), "v");

  // A failed Open drops the earlier parsed text but keeps the file name, and lookups fall back to
  // the default.
  EXPECT_FALSE(reader.Open(folder_ + "missing.ini"));
  EXPECT_FALSE(reader.Loaded());
  EXPECT_EQ(reader.FileName(), folder_ + "missing.ini");
  EXPECT_EQ(reader.ReadString("s", "k", "d"), "d");

  std::string path = NewFile("");
  // An empty file still counts as loaded.
  ASSERT_TRUE(reader.Open(path));
  EXPECT_TRUE(reader.Loaded());

  sys::IniReader moved(NewFile("[a]\r\nb=c\r\n"));
  // A reader that is moved to keeps the parsed content and its case-insensitive lookups.
  sys::IniReader target = std::move(moved);
  EXPECT_EQ(target.ReadString("a", "b", ""), "c");
  EXPECT_TRUE(target.ValueExists("A", "B"));
}

// The class library's rules on top of the profile functions.
TEST_F(IniTest, ExistenceAndNumbersFollowTheClassLibrary) {
  sys::IniFile ini(NewFile(
      "[s]\r\nempty=\r\nnoeq\r\n;c=1\r\ndec= 12 \r\nneg=-7\r\nhex1=$1F\r\nhex2=0x1f\r\nbad=12a\r\nbig=5000000000\r\n"
      "two=2\r\nword=yes\r\nmax=2147483647\r\nover=2147483648\r\nmin=-2147483648\r\nunder=-2147483649\r\n"
      "hexmax=$FFFFFFFE\r\nhexover=$100000000\r\n[onlynoeq]\r\nalone\r\n"));
  EXPECT_TRUE(ini.SectionExists("S"));
  // A section whose only line lacks = does not exist, because it holds no value.
  EXPECT_FALSE(ini.SectionExists("onlynoeq"));
  EXPECT_FALSE(ini.SectionExists("absent"));
  EXPECT_TRUE(ini.ValueExists("s", "EMPTY"));
  EXPECT_FALSE(ini.ValueExists("s", "noeq"));
  EXPECT_FALSE(ini.ValueExists("s", ";c"));
  EXPECT_EQ(ini.ReadString("s", "empty", "d"), "");
  EXPECT_EQ(ini.ReadString("s", "noeq", "d"), "d");

  struct Case {
    const char* key;
    int64_t expected;
  } numbers[] = {{"dec", 12},   {"neg", -7},    {"hex1", 31},  {"hex2", 31},        {"bad", -1},
                 {"empty", -1}, {"absent", -1}, {"word", -1},  {"max", 2147483647}, {"min", -2147483648},
                 {"big", -1},   {"over", -1},   {"under", -1}, {"hexmax", -2},      {"hexover", -1}};
  // ReadInteger accepts blanks, a leading minus, $ or 0x hex, and the int32 range. Anything else,
  // including values past that range, gives the default. $FFFFFFFE gives -2 because hex is taken
  // as 32 bits and wraps, while $100000000 needs 33 bits and fails.
  for (const Case& c : numbers) EXPECT_EQ(ini.ReadInteger("s", c.key, -1), c.expected) << c.key;
  // ReadBool treats a nonzero number as true, and a word that is not a number leaves the default.
  EXPECT_TRUE(ini.ReadBool("s", "two", false));
  EXPECT_FALSE(ini.ReadBool("s", "absent", false));
  EXPECT_TRUE(ini.ReadBool("s", "word", true));
  EXPECT_FALSE(ini.ReadBool("s", "word", false));
}

// Both kinds read integers as GetPrivateProfileInt does, proven against the function itself.
TEST_F(IniTest, ProfileIntegersReadAsTheSystemReadsThem) {
  // clang-format off
  const char* values[] = {"42", " 42", "-4", "+7", "300x", "abc", "0x10", "$10", "12 34", "- 3", "4294967296",
                          "4294967295", "99999999999", "\"12\"", "'-9'", "00000000000000000000000000012345678", "007",
                          "-", "\x01" "5", "0X10", "0b101", "0o17", "0x1G", "-0xff", ""};
  // clang-format on
  std::vector<std::string> keys;
  std::string text = "[s]\r\n";
  for (const char* value : values) {
    // Keys k0, k1 and so on follow the order of values, so keys[i] holds values[i]; "absent" is
    // added last.
    keys.push_back(std::string("k") += std::to_string(keys.size()));
    ((text += keys.back()) += "=") += std::string(value) + "\r\n";
  }
  keys.push_back("absent");
  std::string path = NewFile(text);
  sys::IniFile file(path);
  sys::IniReader reader(path);
  std::wstring wide = sys::Widen(path);
  for (const std::string& key : keys) {
    // The system's own answer, with -77 as the default, is the expected value. The UINT result is
    // cast to int32 so that negative numbers compare.
    auto expected = static_cast<int32_t>(GetPrivateProfileIntW(L"s", sys::Widen(key).c_str(), -77, wide.c_str()));
    EXPECT_EQ(file.ReadProfileInt("s", key, -77), expected) << key;
    EXPECT_EQ(reader.ReadProfileInt("s", key, -77), expected) << key;
  }
  // The last value is empty, so ReadProfileIntValue reports no value, while k5 ("abc") reads as 0
  // rather than as nothing.
  EXPECT_FALSE(reader.ReadProfileIntValue("s", keys[std::size(values) - 1]));
  EXPECT_EQ(reader.ReadProfileIntValue("s", "k5"), 0);
}

TEST_F(IniTest, WritesGoThroughTheProfileFunctions) {
  std::string path = folder_ + "written.ini";
  sys::IniFile ini(path);
  // AnsiToUtf8 turns three ANSI bytes into UTF-8, so the written file can be checked through
  // Utf8ToAnsi.
  std::string latin = sys::AnsiToUtf8("\xC0\xE9\xFF");  // representable in the ANSI code page
  std::string huge(70000, 'h');
  ASSERT_TRUE(ini.WriteString("main", "text", latin));
  ASSERT_TRUE(ini.WriteInteger("main", "number", -42));
  ASSERT_TRUE(ini.WriteBool("main", "yes", true));
  ASSERT_TRUE(ini.WriteBool("main", "no", false));
  ASSERT_TRUE(ini.WriteString("main", "huge", huge));
  ASSERT_TRUE(ini.WriteString("other", "a", "1"));
  ASSERT_TRUE(ini.WriteString("gone", "a", "1"));

  auto bytes = sys::ReadFileBytes(path);
  ASSERT_TRUE(bytes);
  // rfind at position 0 checks that the file starts with [main], so no byte-order mark was
  // written.
  EXPECT_EQ(bytes->rfind("[main]", 0), 0u);  // 8-bit text without BOM
  EXPECT_NE(bytes->find("yes=1"), std::string::npos);
  EXPECT_NE(bytes->find("no=0"), std::string::npos);
  EXPECT_NE(bytes->find("text=" + sys::Utf8ToAnsi(latin)), std::string::npos);

  EXPECT_EQ(ini.ReadString("MAIN", "Text", ""), latin);
  EXPECT_EQ(ini.ReadInteger("main", "number", 0), -42);
  EXPECT_EQ(ini.ReadString("main", "huge", ""), huge);

  ASSERT_TRUE(ini.DeleteKey("main", "number"));
  ASSERT_TRUE(ini.EraseSection("gone"));
  // Sections keep their file order, and the erased one is gone.
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"main", "other"}));
  // Deleting a key keeps the order of the rest, and ReadSectionValues gives key and value pairs in
  // that same order.
  EXPECT_EQ(ini.ReadSection("main"), (std::vector<std::string>{"text", "yes", "no", "huge"}));
  auto values = ini.ReadSectionValues("main");
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[1], (std::pair<std::string, std::string>{"yes", "1"}));

  // A reader of the same file sees what was written.
  sys::IniReader reader(path);
  EXPECT_EQ(reader.ReadString("main", "text", ""), latin);
  EXPECT_EQ(reader.ReadString("main", "huge", ""), huge);
  EXPECT_FALSE(reader.ValueExists("main", "number"));
  EXPECT_FALSE(reader.SectionExists("gone"));
}

}  // namespace

namespace {

std::string FileBytes(const std::string& path) { return sys::ReadFileBytes(path).value_or("<none>"); }

}  // namespace

TEST_F(IniTest, EraseSectionsRemovesEveryOccurrenceInOneRewriteAndTheProfileFunctionsSeeIt) {
  sys::IniFile ini(
      NewFile("[keep]\r\n;note\r\na=1\r\n[Gone]\r\nx=1\r\n[other]\r\nb=2\r\n[gone]\r\ny=2\r\n[ two ]\r\nz=3\r\n"));
  ASSERT_TRUE(ini.WriteString("other", "c", "3"));  // cached by the profile functions just before the rewrite
  // Names match regardless of case and surrounding blanks: GONE removes both [Gone] and [gone],
  // and two removes [ two ]. Comments in kept sections stay.
  ASSERT_TRUE(ini.EraseSections({"GONE", "two"}));
  EXPECT_EQ(FileBytes(ini.FileName()), "[keep]\r\n;note\r\na=1\r\n[other]\r\nb=2\r\nc=3\r\n");
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"keep", "other"}));
  ASSERT_TRUE(ini.WriteString("keep", "d", "4"));  // must not bring the erased sections back
  EXPECT_EQ(ini.ReadString("gone", "y", "<none>"), "<none>");
  EXPECT_EQ(FileBytes(ini.FileName()).find("[gone]"), std::string::npos);
  // An empty list is accepted and reports success.
  EXPECT_TRUE(ini.EraseSections({}));
}

namespace {

// What the profile functions answer about a file: every section with its keys and values.
std::string ProfileView(const std::string& path) {
  // Builds one line per section with its key=value pairs in order, using "?" where a listed key
  // reads nothing.
  sys::IniFile ini(path);
  std::string view;
  for (const std::string& section : ini.ReadSections()) {
    view += "[" + section + "]";
    for (const std::string& key : ini.ReadSection(section)) view += " " + key + "=" + ini.ReadString(section, key, "?");
    view += "\n";
  }
  return view;
}

}  // namespace

TEST_F(IniTest, WriteStringsActsAsOneWriteStringAfterAnother) {
  using Values = std::vector<std::pair<std::string, std::string>>;
  const struct {
    const char* name;
    std::string text;
    std::string section;
    Values values;
  } cases[] = {
      {"keys replaced in place, new ones at the end of the section",
       "[a]\r\nx=1\r\n[s]\r\nk=old\r\n;c\r\nK2 = 2\r\n\r\n[b]\r\ny=2\r\n",
       "S",
       {{"k", "new"}, {"k2", "two"}, {"n", "added"}}},
      {"a new section after a last line without its end", "[a]\r\nx=1", "s", {{"k", "v"}, {"m", ""}}},
      {"only the first of two sections", "[s]\r\nk=1\r\n[s]\r\nk=2\r\nm=3\r\n", "s", {{"k", "9"}, {"m", "8"}}},
      {"a key without a value", "[s]\r\nalone\r\nafter=1\r\n", "s", {{"alone", "v"}}},
      {"an empty file", "", "s", {{"k", "v"}}},
      {"a header as the last line", "[x]\r\nq=1\r\n[s]", "s", {{"k", "v"}}},
      {"a key before any section", "k=top\r\n[s]\r\n", "s", {{"k", "v"}}},
      {"the same key twice", "[s]\r\nk=1\r\n", "s", {{"k", "2"}, {"K", "3"}, {"new", "a"}, {"NEW", "b"}}},
      {"text of the code page", "[s]\r\nk=1\r\n", "s", {{"k", "caf\xC3\xA9"}}},
      {"a value with a line break goes to the profile functions", "[s]\r\nk=1\r\n", "s", {{"k", "a\r\nb"}}},
  };
  // Each case gets two copies of the same text. One is updated with a WriteString per pair and the
  // other with a single WriteStrings. Both must look the same to the profile functions, and a
  // parse of the batch copy must list the section's keys as the profile functions do for the
  // other.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string one = NewFile(c.text), batch = NewFile(c.text);
    for (const auto& [key, value] : c.values) ASSERT_TRUE(sys::IniFile(one).WriteString(c.section, key, value));
    ASSERT_TRUE(sys::IniFile(batch).WriteStrings(c.section, c.values));
    EXPECT_EQ(ProfileView(batch), ProfileView(one));
    sys::IniReader parsed(batch);
    EXPECT_EQ(parsed.ReadSection(c.section), sys::IniFile(one).ReadSection(c.section));
  }
}
