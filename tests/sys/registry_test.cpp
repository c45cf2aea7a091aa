/*
 * Tests Registry, a stateful object that holds a root hive and one open key and performs typed
 * reads and writes on that key. OpenKey and OpenKeyReadOnly replace the open key, accept paths
 * with or without a leading backslash, and report failures through LastError. Value calls need an
 * open key first. The fixture builds a per-test path under the current user's Software key and
 * deletes its tree before and after each test. RawKeyExists checks results through the Windows API
 * directly, so those checks do not depend on the object under test.
 */
#include "sys/registry.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "sys/text.h"

namespace {

// A fresh key under HKCU\Software\ZarnikTests, removed after the test.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = "\\Software\\ZarnikTests\\sys_" + std::to_string(GetCurrentProcessId()) + "_" + info->name();
    // substr(1) drops the leading backslash before the path goes straight to the Windows API.
    RegDeleteTreeW(HKEY_CURRENT_USER, sys::Widen(path_.substr(1)).c_str());
  }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, sys::Widen(path_.substr(1)).c_str()); }

  bool RawKeyExists(const std::string& path) {
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, sys::Widen(path.substr(1)).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
      return false;
    RegCloseKey(key);
    return true;
  }

  std::string path_;
  sys::Registry reg_;
};

// Unlike the helper in registry_key_test.cpp, this adds no terminating NUL: L"abc" gives six
// bytes, so each test controls every NUL the data holds.
std::vector<uint8_t> Bytes(std::wstring_view text) {
  auto* p = reinterpret_cast<const uint8_t*>(text.data());
  return std::vector<uint8_t>(p, p + text.size() * sizeof(wchar_t));
}

TEST_F(RegistryTest, TypedValuesRoundTripWithTheirTypes) {
  ASSERT_TRUE(reg_.OpenKey(path_, true));
  EXPECT_EQ(reg_.CurrentPath(), path_);
  ASSERT_TRUE(reg_.WriteString("", "default text"));
  ASSERT_TRUE(reg_.WriteString("cyr", "Привет, мир"));
  ASSERT_TRUE(reg_.WriteString("empty", ""));
  ASSERT_TRUE(reg_.WriteExpandString("expand", "%SystemRoot%\\x"));
  ASSERT_TRUE(reg_.WriteInteger("zero", 0));
  ASSERT_TRUE(reg_.WriteInteger("max", 0xFFFFFFFFu));
  ASSERT_TRUE(reg_.WriteBinary("bin", {0, 1, 0xFE, 0xFF}));
  ASSERT_TRUE(reg_.WriteBinary("nobytes", {}));
  // The multi-string is five characters with explicit NULs, ten bytes in all, and it is compared
  // byte for byte after reading.
  sys::RegistryValue multi{REG_MULTI_SZ, Bytes(std::wstring_view(L"a\0b\0\0", 5))};
  ASSERT_TRUE(reg_.WriteValue("multi", multi));

  // Read back through a fresh object, so nothing comes from the writer's state.
  sys::Registry reader;
  ASSERT_TRUE(reader.OpenKeyReadOnly(path_));
  EXPECT_EQ(reader.ReadString(""), "default text");
  EXPECT_EQ(reader.ReadString("cyr"), "Привет, мир");
  EXPECT_EQ(reader.ReadString("empty"), "");
  EXPECT_EQ(reader.ReadString("expand"), "%SystemRoot%\\x");  // stays unexpanded
  EXPECT_EQ(reader.ReadInteger("zero"), 0u);
  EXPECT_EQ(reader.ReadInteger("max"), 0xFFFFFFFFu);
  EXPECT_EQ(reader.ReadBinary("bin"), (std::vector<uint8_t>{0, 1, 0xFE, 0xFF}));
  EXPECT_EQ(reader.ReadBinary("nobytes"), std::vector<uint8_t>{});

  struct Case {
    const char* name;
    DWORD type;
  } cases[] = {{"", REG_SZ},       {"cyr", REG_SZ},     {"expand", REG_EXPAND_SZ},
               {"max", REG_DWORD}, {"bin", REG_BINARY}, {"multi", REG_MULTI_SZ}};
  for (const Case& c : cases) {
    auto value = reader.ReadValue(c.name);
    ASSERT_TRUE(value) << c.name;
    EXPECT_EQ(value->type, c.type) << c.name;
  }
  EXPECT_EQ(reader.ReadValue("multi")->data, multi.data);
  // Expand strings are stored with one terminating NUL: 14 characters plus one, at two bytes each,
  // give 30 bytes.
  EXPECT_EQ(reader.ReadValue("expand")->data.size(), (std::string("%SystemRoot%\\x").size() + 1) * 2);
}

TEST_F(RegistryTest, TypedReadsRefuseOtherTypesAndAbsentValues) {
  ASSERT_TRUE(reg_.OpenKey(path_, true));
  EXPECT_TRUE(reg_.WriteInteger("dword", 7));
  EXPECT_TRUE(reg_.WriteString("text", "7"));
  EXPECT_TRUE(reg_.WriteBinary("bin", {7, 0, 0, 0}));
  EXPECT_TRUE(reg_.WriteValue("multi", {REG_MULTI_SZ, Bytes(std::wstring_view(L"7\0\0", 3))}));

  // Typed reads give an empty result when the stored type differs, even where the bytes would fit,
  // such as bin's four bytes 7,0,0,0 for ReadInteger.
  EXPECT_FALSE(reg_.ReadString("dword"));
  EXPECT_EQ(reg_.LastError(), ERROR_DATATYPE_MISMATCH);
  EXPECT_FALSE(reg_.ReadString("multi"));
  EXPECT_FALSE(reg_.ReadInteger("text"));
  EXPECT_FALSE(reg_.ReadInteger("bin"));
  EXPECT_FALSE(reg_.ReadBinary("dword"));
  EXPECT_FALSE(reg_.ReadBinary("text"));

  EXPECT_FALSE(reg_.ReadString("absent"));
  EXPECT_EQ(reg_.LastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(reg_.ValueExists("absent"));
  EXPECT_FALSE(reg_.ValueExists(""));  // a default value never set is absent
  EXPECT_FALSE(reg_.ReadString(""));
  EXPECT_TRUE(reg_.ValueExists("DWORD"));  // value names ignore case
}

TEST_F(RegistryTest, StringsLoseTheirTerminatingNulsOnly) {
  ASSERT_TRUE(reg_.OpenKey(path_, true));
  EXPECT_TRUE(reg_.WriteValue("none", {REG_SZ, Bytes(L"abc")}));
  EXPECT_TRUE(reg_.WriteValue("two", {REG_SZ, Bytes(std::wstring_view(L"abc\0\0", 5))}));
  EXPECT_TRUE(reg_.WriteValue("inner", {REG_EXPAND_SZ, Bytes(std::wstring_view(L"a\0b\0", 4))}));
  // An odd final byte is dropped: the three bytes a,0,b form one UTF-16 character and a leftover
  // byte, so only "a" comes back.
  EXPECT_TRUE(reg_.WriteValue("odd", {REG_SZ, {'a', 0, 'b'}}));
  EXPECT_EQ(reg_.ReadString("none"), "abc");
  EXPECT_EQ(reg_.ReadString("two"), "abc");
  EXPECT_EQ(reg_.ReadString("inner"), std::string("a\0b", 3));
  EXPECT_EQ(reg_.ReadString("odd"), "a");
  // Written as given: the system adds no NUL that happens to follow the data in memory.
  std::vector<uint8_t> followed = Bytes(std::wstring_view(L"xyz\0", 4));
  // end() - 2 cuts off the wide NUL, so six bytes are written even though a NUL sits right after
  // them in memory.
  ASSERT_TRUE(reg_.WriteValue("unterminated", {REG_SZ, {followed.begin(), followed.end() - 2}}));
  EXPECT_EQ(reg_.ReadValue("unterminated")->data, Bytes(L"xyz"));
}

TEST_F(RegistryTest, PathsWithAndWithoutLeadingBackslashNameTheSameKey) {
  ASSERT_TRUE(reg_.OpenKey(path_ + "\\Sub", true));
  EXPECT_TRUE(reg_.WriteString("v", "x"));
  ASSERT_TRUE(reg_.OpenKeyReadOnly(path_.substr(1) + "\\sub"));
  // CurrentPath keeps the casing given in the call and restores the leading backslash that the
  // call left out.
  EXPECT_EQ(reg_.CurrentPath(), path_ + "\\sub");
  EXPECT_EQ(reg_.ReadString("v"), "x");
  EXPECT_TRUE(reg_.KeyExists(path_ + "\\Sub"));
  EXPECT_TRUE(reg_.KeyExists(path_.substr(1) + "\\SUB"));

  // Opening without create neither creates nor keeps the previous key open.
  EXPECT_FALSE(reg_.OpenKey(path_ + "\\Missing", false));
  EXPECT_EQ(reg_.LastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(reg_.HasOpenKey());
  EXPECT_FALSE(reg_.KeyExists(path_ + "\\Missing"));
  EXPECT_FALSE(RawKeyExists(path_ + "\\Missing"));
}

TEST_F(RegistryTest, ReadOnlyKeyRefusesWrites) {
  ASSERT_TRUE(reg_.OpenKey(path_, true));
  // Reopening read-only replaces the writable key, so writes now fail with ERROR_ACCESS_DENIED.
  ASSERT_TRUE(reg_.OpenKeyReadOnly(path_));
  EXPECT_FALSE(reg_.WriteString("v", "x"));
  EXPECT_EQ(reg_.LastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(reg_.ValueExists("v"));
}

TEST_F(RegistryTest, DeleteKeyRemovesTheWholeTree) {
  ASSERT_TRUE(reg_.OpenKey(path_ + "\\A\\B\\C", true));
  EXPECT_TRUE(reg_.WriteString("deep", "1"));
  ASSERT_TRUE(reg_.OpenKey(path_ + "\\A", true));
  EXPECT_TRUE(reg_.WriteInteger("top", 1));
  ASSERT_TRUE(reg_.OpenKey(path_ + "\\Keep", true));
  // The open key B lies inside the tree deleted next, and deleting that tree is expected to close
  // it.
  ASSERT_TRUE(reg_.OpenKey(path_ + "\\A\\B", false));

  // The lowercase name without a leading backslash still names the tree created as "\A".
  ASSERT_TRUE(reg_.DeleteKey(path_.substr(1) + "\\a"));
  EXPECT_FALSE(reg_.HasOpenKey());  // the open key lay inside the deleted tree
  EXPECT_FALSE(RawKeyExists(path_ + "\\A"));
  EXPECT_TRUE(RawKeyExists(path_ + "\\Keep"));

  EXPECT_FALSE(reg_.DeleteKey(path_ + "\\A"));
  EXPECT_EQ(reg_.LastError(), ERROR_FILE_NOT_FOUND);

  // A key beside the deleted one with a longer name stays open.
  ASSERT_TRUE(reg_.OpenKey(path_ + "\\Keeper", true));
  // Keep is a string prefix of Keeper; the open key must stay open, so a name that only starts
  // with the deleted path does not count as inside it.
  ASSERT_TRUE(reg_.DeleteKey(path_ + "\\Keep"));
  EXPECT_TRUE(reg_.HasOpenKey());
}

TEST_F(RegistryTest, DeleteKeyRefusesTheRootItself) {
  ASSERT_TRUE(reg_.OpenKey(path_, true));
  // Both paths would name the root hive itself; they are refused with ERROR_INVALID_PARAMETER, and
  // the test key stays.
  EXPECT_FALSE(reg_.DeleteKey(""));
  EXPECT_FALSE(reg_.DeleteKey("\\"));
  EXPECT_EQ(reg_.LastError(), ERROR_INVALID_PARAMETER);
  EXPECT_TRUE(RawKeyExists(path_));
}

TEST_F(RegistryTest, NamesOfValuesAndSubkeys) {
  ASSERT_TRUE(reg_.OpenKey(path_, true));
  EXPECT_TRUE(reg_.GetValueNames().empty());
  EXPECT_TRUE(reg_.GetKeyNames().empty());
  std::string longName(300, 'n');
  for (const char* name : {"", "One", "Два"}) EXPECT_TRUE(reg_.WriteString(name, "x"));
  EXPECT_TRUE(reg_.WriteInteger(longName, 1));
  // Subkeys are created through separate temporary Registry objects so that reg_ keeps its key
  // open at path_.
  for (const char* sub : {"K1", "Ключ"}) ASSERT_TRUE(sys::Registry().OpenKey(path_ + "\\" + sub, true));

  auto values = reg_.GetValueNames();
  std::sort(values.begin(), values.end());
  // Sorted byte-wise, the 300-character name comes before the Cyrillic one because that name's
  // first encoded byte is above 'n', while "One" sorts earlier since 'O' is below 'n'.
  EXPECT_EQ(values, (std::vector<std::string>{"", "One", longName, "Два"}));
  auto keys = reg_.GetKeyNames();
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"K1", "Ключ"}));

  ASSERT_TRUE(reg_.DeleteValue("One"));
  EXPECT_FALSE(reg_.ValueExists("One"));
  EXPECT_FALSE(reg_.DeleteValue("One"));
  EXPECT_EQ(reg_.LastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, CallsWithoutOpenKeyFail) {
  EXPECT_FALSE(reg_.HasOpenKey());
  EXPECT_FALSE(reg_.ReadString("x"));
  // With no open key, every call fails: reads report ERROR_INVALID_HANDLE, and both name listings
  // return empty vectors.
  EXPECT_EQ(reg_.LastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(reg_.WriteString("x", "y"));
  EXPECT_FALSE(reg_.ValueExists("x"));
  EXPECT_FALSE(reg_.DeleteValue("x"));
  EXPECT_TRUE(reg_.GetValueNames().empty());
  EXPECT_TRUE(reg_.GetKeyNames().empty());
}

TEST_F(RegistryTest, ChangingTheRootClosesTheKey) {
  ASSERT_TRUE(reg_.OpenKey(path_, true));
  // Setting the same root again keeps the open key; only a different root closes it.
  reg_.SetRoot(HKEY_CURRENT_USER);
  EXPECT_TRUE(reg_.HasOpenKey());
  reg_.SetRoot(HKEY_LOCAL_MACHINE);
  EXPECT_FALSE(reg_.HasOpenKey());
  EXPECT_EQ(reg_.Root(), HKEY_LOCAL_MACHINE);
  // Opening read-only under the new root shows that the object stays usable after the switch.
  EXPECT_TRUE(reg_.OpenKeyReadOnly("\\Software\\Microsoft\\Windows"));
  EXPECT_FALSE(reg_.GetKeyNames().empty());
}

TEST(RegistryRoots, FullNamesIgnoringCase) {
  struct Case {
    const char* name;
    HKEY root;
  } cases[] = {
      {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
      {"hkey_current_user", HKEY_CURRENT_USER},
      {"HKEY_Local_Machine", HKEY_LOCAL_MACHINE},
      {"HKEY_USERS", HKEY_USERS},
      {"HKEY_PERFORMANCE_DATA", HKEY_PERFORMANCE_DATA},
      {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
      {"hkey_dyn_data", HKEY_DYN_DATA},
  };
  for (const Case& c : cases) {
    // RootFromName accepts the full hive names in any letter case, and RootName gives back a name
    // equal to the input when case is ignored.
    EXPECT_EQ(sys::Registry::RootFromName(c.name), c.root) << c.name;
    EXPECT_TRUE(sys::SameText(sys::Registry::RootName(c.root), c.name));
  }
  // Abbreviations, trailing spaces, partial names and plain key names give an empty result, and a
  // null root has an empty name.
  for (const char* bad : {"", "HKCU", "HKEY_CURRENT_USER ", "HKEY_CURRENT", "SOFTWARE"})
    EXPECT_FALSE(sys::Registry::RootFromName(bad)) << bad;
  EXPECT_EQ(sys::Registry::RootName(nullptr), "");
}

}  // namespace
