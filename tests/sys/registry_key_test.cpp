/*
 * Exercises RegistryKey, a handle wrapper that opens and creates subkeys relative to itself, reads
 * and writes raw typed values, lists values and subkeys through callbacks, and deletes trees. A
 * fixture creates a per-test key under the current user's Software key, named from the process id
 * and the test name, and removes the whole tree afterwards. Further tests check that a 32-bit view
 * set on a root passes to keys opened from it and lands under Wow6432Node. The last test checks
 * that Registry's open key can hand out a RegistryKey for relative access.
 */
#include "sys/registry_key.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sys/registry.h"
#include "sys/text.h"

namespace {

// Returns the UTF-16 bytes of text plus one terminating NUL character, so L"1" gives four bytes;
// the helper of the same name in registry_test.cpp adds no NUL.
std::vector<uint8_t> Bytes(std::wstring_view text) {
  auto* p = reinterpret_cast<const uint8_t*>(text.data());
  return std::vector<uint8_t>(p, p + (text.size() + 1) * sizeof(wchar_t));
}

// A fresh key below HKCU\Software\ZarnikTests, removed after the test.
class RegistryKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = "Software\\ZarnikTests\\key_" + std::to_string(GetCurrentProcessId()) + "_" + info->name();
    // Removing any key left over before creating it makes each test start with no values or
    // subkeys, which the exact counts checked later rely on.
    RegDeleteTreeW(HKEY_CURRENT_USER, sys::Widen(path_).c_str());
    key_ = sys::RegistryKey::Root(HKEY_CURRENT_USER).Create(path_);
    ASSERT_TRUE(key_);
  }
  void TearDown() override {
    // Closing first releases this object's handle on the key that the next line deletes.
    key_.Close();
    RegDeleteTreeW(HKEY_CURRENT_USER, sys::Widen(path_).c_str());
  }

  std::string path_;
  sys::RegistryKey key_;
};

TEST_F(RegistryKeyTest, SubkeysOpenRelativeToTheirParent) {
  sys::RegistryKey a = key_.Create("A\\B");
  ASSERT_TRUE(a);
  std::vector<uint8_t> one = Bytes(L"1");
  ASSERT_TRUE(a.WriteValue("v", REG_SZ, one));

  sys::RegistryKey parent = key_.Open("\\A");  // a leading backslash is optional
  ASSERT_TRUE(parent);
  // Opening "b" finds the key created as "B", so subkey names match without regard to case.
  sys::RegistryKey child = parent.Open("b");
  ASSERT_TRUE(child);
  EXPECT_EQ(child.ReadValue("v")->data, one);
  EXPECT_TRUE(key_.SubKeyExists("A\\B"));
  EXPECT_TRUE(sys::RegistryKey::Root(HKEY_CURRENT_USER).Open(path_ + "\\A\\B"));

  sys::RegistryKey missing = parent.Open("Missing");
  EXPECT_FALSE(missing);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(key_.SubKeyExists("A\\Missing"));
  // Opening through a key that failed to open fails with ERROR_INVALID_HANDLE instead of reaching
  // a real key.
  EXPECT_FALSE(missing.Open("x"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

  // A read-only key refuses writes.
  EXPECT_FALSE(key_.Open("A", KEY_READ).WriteValue("w", REG_SZ, one));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

  // Moving hands the open key over; a root handle is never closed.
  sys::RegistryKey moved = std::move(child);
  EXPECT_FALSE(child);
  EXPECT_TRUE(moved.ValueExists("v"));
  { sys::RegistryKey root = sys::RegistryKey::Root(HKEY_CURRENT_USER); }
  EXPECT_TRUE(sys::RegistryKey::Root(HKEY_CURRENT_USER).SubKeyExists(path_));
}

TEST_F(RegistryKeyTest, OneValueListingGivesNamesTypesAndData) {
  // Names and data of unusual size and content check that the listing returns each value whole: a
  // 300-character name, 100000 bytes of data, an empty default name, Cyrillic names and text, a
  // zero-length value and a list with embedded NULs.
  std::string longName(300, 'n');
  std::vector<uint8_t> big(100000);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
  std::vector<uint8_t> dword = {1, 2, 3, 4};
  std::map<std::string, sys::RegistryValue> written = {
      {"", {REG_SZ, Bytes(L"default")}}, {"Два", {REG_EXPAND_SZ, Bytes(L"%TEMP%\\Папка")}},
      {"dword", {REG_DWORD, dword}},     {"empty", {REG_BINARY, {}}},
      {"big", {REG_BINARY, big}},        {longName, {REG_MULTI_SZ, Bytes(std::wstring_view(L"a\0b\0", 4))}},
  };
  for (const auto& [name, value] : written) ASSERT_TRUE(key_.WriteValue(name, value.type, value.data)) << name;
  // A subkey is added so the listing is seen to report values only, and so Info can count exactly
  // one subkey.
  ASSERT_TRUE(key_.Create("sub"));

  std::map<std::string, sys::RegistryValue> listed;
  ASSERT_TRUE(key_.ForEachValue([&](const sys::RegistryEntry& entry) {
    // The narrow name must equal Narrow applied to the wide name that the entry also carries.
    EXPECT_EQ(sys::Narrow(entry.wideName), entry.name);
    // The data is copied into a vector here, so listed holds its own bytes after the callback
    // returns.
    listed[std::string(entry.name)] = {entry.type, {entry.data.begin(), entry.data.end()}};
    return true;
  }));
  ASSERT_EQ(listed.size(), written.size());
  for (const auto& [name, value] : written) {
    ASSERT_TRUE(listed.count(name)) << name;
    EXPECT_EQ(listed[name].type, value.type) << name;
    EXPECT_EQ(listed[name].data, value.data) << name;
  }

  // Text data decodes as ReadString does.
  std::string text;
  EXPECT_TRUE(key_.ForEachValue([&](const sys::RegistryEntry& entry) {
    if (entry.name == "Два") {
      EXPECT_TRUE(entry.IsText());
      text = entry.Text();
    }
    return true;
  }));
  EXPECT_EQ(text, "%TEMP%\\Папка");

  std::optional<sys::RegistryKeyInfo> info = key_.Info();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->values, written.size());
  EXPECT_EQ(info->subKeys, 1u);
  // maxValueName must equal the character count of the longest name, 300 here, while maxValueData
  // is only required to be at least the largest value.
  EXPECT_EQ(info->maxValueName, longName.size());
  EXPECT_GE(info->maxValueData, big.size());

  std::vector<std::string> names = key_.ValueNames();
  EXPECT_EQ(names.size(), written.size());
}

TEST_F(RegistryKeyTest, ValuesThatGrowDuringTheListingAreReadWhole) {
  std::vector<uint8_t> small = {1};
  for (const char* name : {"a", "b", "c"}) ASSERT_TRUE(key_.WriteValue(name, REG_BINARY, small));
  std::vector<uint8_t> grown(70000, 0xAB);
  std::map<std::string, size_t> sizes;
  ASSERT_TRUE(key_.ForEachValue([&](const sys::RegistryEntry& entry) {
    // The first value met makes the others larger than the buffers sized before the listing.
    if (sizes.empty())
      for (const char* name : {"a", "b", "c"})
        if (entry.name != name) {
          EXPECT_TRUE(key_.WriteValue(name, REG_BINARY, grown));
        }
    sizes[std::string(entry.name)] = entry.data.size();
    return true;
  }));
  ASSERT_EQ(sizes.size(), 3u);
  // Of the three values, the one met first keeps its single byte and the other two are rewritten
  // to 70000 bytes. Exactly two full-size entries prove that the rewritten values were read at
  // their new size.
  int grownCount = 0;
  for (const auto& [name, size] : sizes) grownCount += size == grown.size();
  EXPECT_EQ(grownCount, 2);
}

TEST_F(RegistryKeyTest, SubkeyListingAndEarlyStop) {
  for (const char* name : {"K1", "Ключ", "K3"}) ASSERT_TRUE(key_.Create(name));
  std::vector<std::string> keys = key_.SubKeyNames();
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"K1", "K3", "Ключ"}));

  int visited = 0;
  EXPECT_TRUE(key_.ForEachSubKey([&](const sys::RegistryEntry& entry) {
    EXPECT_TRUE(entry.data.empty());
    // Returning false stops the listing after the second subkey, yet ForEachSubKey still returns
    // true, so its false result is kept for real failures; subkey entries carry no data.
    return ++visited < 2;
  }));
  EXPECT_EQ(visited, 2);

  // A walk that opens each subkey through its parent reaches the whole tree.
  ASSERT_TRUE(key_.Create("K1\\Deep\\Deeper"));
  std::vector<std::string> paths;
  std::function<void(const sys::RegistryKey&, const std::string&)> walk = [&](const sys::RegistryKey& key,
                                                                              const std::string& path) {
    EXPECT_TRUE(key.ForEachSubKey([&](const sys::RegistryEntry& entry) {
      std::string child = path + "\\" + std::string(entry.name);
      paths.push_back(child);
      // Each child is opened through its parent key with the bare name, never through a full path,
      // so the recursion checks that relative opens compose over three levels.
      walk(key.Open(entry.name), child);
      return true;
    }));
  };
  walk(key_, "");
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{"\\K1", "\\K1\\Deep", "\\K1\\Deep\\Deeper", "\\K3", "\\Ключ"}));

  // A default-constructed key holds no handle: listings fail with ERROR_INVALID_HANDLE, and
  // ValueNames gives an empty vector.
  sys::RegistryKey closed;
  EXPECT_FALSE(closed.ForEachSubKey([](const sys::RegistryEntry&) { return true; }));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_TRUE(closed.ValueNames().empty());
}

TEST_F(RegistryKeyTest, DeleteTreeAndValues) {
  ASSERT_TRUE(key_.Create("A\\B\\C"));
  ASSERT_TRUE(key_.Create("Keep"));
  std::vector<uint8_t> one = {1};
  ASSERT_TRUE(key_.WriteValue("v", REG_BINARY, one));
  // "a" deletes the subtree created as "A", including its nested B and C, while the sibling Keep
  // and the value v stay.
  ASSERT_TRUE(key_.DeleteTree("a"));
  EXPECT_FALSE(key_.SubKeyExists("A"));
  EXPECT_TRUE(key_.SubKeyExists("Keep"));
  EXPECT_FALSE(key_.DeleteTree("A"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // An empty path or a lone backslash would name the key itself; both are refused with
  // ERROR_INVALID_PARAMETER, and Keep survives.
  EXPECT_FALSE(key_.DeleteTree(""));
  EXPECT_FALSE(key_.DeleteTree("\\"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_TRUE(key_.SubKeyExists("Keep"));

  EXPECT_TRUE(key_.DeleteValue("v"));
  EXPECT_FALSE(key_.ValueExists("v"));
  // Deleting an absent value fails with ERROR_FILE_NOT_FOUND, and ReadValue then gives an empty
  // optional.
  EXPECT_FALSE(key_.DeleteValue("v"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(key_.ReadValue("v"));
}

// The 32-bit programs' registry lies under Wow6432Node of the machine's Software key.
class RegistryViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name carries the process id, and Cleanup runs both before and after the test, removing
    // the key from the plain Software location and from Wow6432Node.
    name_ = "ZarnikTests_view_" + std::to_string(GetCurrentProcessId());
    Cleanup();
  }
  void TearDown() override { Cleanup(); }
  void Cleanup() {
    for (const std::string& path : {"Software\\" + name_, "Software\\Wow6432Node\\" + name_})
      RegDeleteTreeW(HKEY_LOCAL_MACHINE, sys::Widen(path).c_str());
  }
  std::string name_;
};

TEST_F(RegistryViewTest, The32BitViewIsRedirectedAndCarriesToSubkeys) {
  sys::RegistryKey software32 = sys::RegistryKey::Root(HKEY_LOCAL_MACHINE, sys::RegistryView::k32Bit).Open("Software");
  ASSERT_TRUE(software32);
  // View reports the view set on the root; keys created below it carry the same view, as the next
  // check shows.
  EXPECT_EQ(software32.View(), sys::RegistryView::k32Bit);
  sys::RegistryKey key = software32.Create(name_ + "\\Sub");
  ASSERT_TRUE(key) << GetLastError();
  EXPECT_EQ(key.View(), sys::RegistryView::k32Bit);
  std::vector<uint8_t> one = {1};
  ASSERT_TRUE(key.WriteValue("v", REG_BINARY, one));

  sys::RegistryKey machine64 = sys::RegistryKey::Root(HKEY_LOCAL_MACHINE, sys::RegistryView::k64Bit);
  // Seen through the 64-bit view, the key made through the 32-bit Software lies under Wow6432Node
  // and not directly under Software, and the default view does not see it under Software either.
  EXPECT_TRUE(machine64.SubKeyExists("Software\\Wow6432Node\\" + name_ + "\\Sub"));
  EXPECT_FALSE(machine64.SubKeyExists("Software\\" + name_));
  EXPECT_FALSE(sys::RegistryKey::Root(HKEY_LOCAL_MACHINE).SubKeyExists("Software\\" + name_));

  // The same path in each view names its own key, and deleting in one view leaves the other.
  ASSERT_TRUE(machine64.Create("Software\\" + name_));
  ASSERT_TRUE(software32.DeleteTree(name_));
  EXPECT_FALSE(machine64.SubKeyExists("Software\\Wow6432Node\\" + name_));
  EXPECT_TRUE(machine64.SubKeyExists("Software\\" + name_));

  // The registry object takes the view too.
  sys::Registry registry(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(registry.OpenKey("\\Software\\" + name_, false));
  // SetView closes the open key. In the 32-bit view the same path no longer finds the key just
  // made in the 64-bit view, and a key created through it lands under Wow6432Node.
  registry.SetView(sys::RegistryView::k32Bit);
  EXPECT_FALSE(registry.HasOpenKey());
  EXPECT_FALSE(registry.KeyExists("\\Software\\" + name_));
  ASSERT_TRUE(registry.OpenKey("\\Software\\" + name_ + "\\X", true));
  EXPECT_TRUE(machine64.SubKeyExists("Software\\Wow6432Node\\" + name_ + "\\X"));
}

TEST(RegistryObjectKey, TheOpenKeyOpensSubkeysAndListsValuesWithData) {
  std::string path = "\\Software\\ZarnikTests\\object_" + std::to_string(GetCurrentProcessId());
  sys::Registry registry;
  ASSERT_TRUE(registry.OpenKey(path + "\\Child", true));
  ASSERT_TRUE(registry.WriteInteger("n", 5));
  ASSERT_TRUE(registry.OpenKey(path, false));
  // Key() exposes the Registry object's open key, here path, so Child can be opened relative to it
  // without repeating the full path.
  sys::RegistryKey child = registry.Key().Open("Child");
  ASSERT_TRUE(child);
  std::vector<std::string> seen;
  EXPECT_TRUE(child.ForEachValue([&](const sys::RegistryEntry& entry) {
    seen.emplace_back(entry.name);
    // WriteInteger stores a four-byte REG_DWORD, and the child key holds only that one value.
    EXPECT_EQ(entry.type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(entry.data.size(), 4u);
    return true;
  }));
  EXPECT_EQ(seen, std::vector<std::string>{"n"});
  EXPECT_TRUE(registry.DeleteKey(path));
}

}  // namespace
