/*
 * Tests the reading side of registry objects: how ResolveObject picks keys for the
 * operating-system code, all-users mode and placeholders, and how each Read* routine turns the
 * stored data into a control's state, its hint text and its log lines. Each test loads a plug-in
 * through the fixture, writes the values it needs under the test key, resolves the object with a
 * context and hands the result to the matching Read* routine. Preset functions take the plug-in
 * alone and are tested against its text without any registry access.
 */
#include "tweakmanager/model/registry_object.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/registry_test_fixture.h"

namespace {

using namespace tweakmanager;
using Fixture = testing_support::RegistryObjectFixture;
using Bytes = std::vector<uint8_t>;

// Resolve lets a test choose all-users mode; CheckBox uses one context for both the resolve and
// the read, as the Read* routines expect.
class RegistryReadTest : public Fixture {
 protected:
  RegistryObject Resolve(bool allUsers = false) { return ResolveObject(Context(allUsers), "o"); }
  bool CheckBox() {
    RegistryContext context = Context();
    return ReadCheckBox(context, ResolveObject(context, "o"));
  }
};

TEST_F(RegistryReadTest, CheckBoxState) {
  struct Case {
    const char* what;
    std::string keys;
    std::function<void()> setup;
    bool checked;
  };
  const std::string key = "Type=checkbox\nKeyPath=%BASE%\\k\nValName=v\n";
  // Each helper returns a setup closure holding its argument, so a table can list the writes and
  // run them only after the tree has been cleared and the object loaded.
  auto dword = [this](DWORD n) { return [this, n] { SetDword("k", "v", n); }; };
  auto binary = [this](Bytes bytes) { return [this, bytes] { SetBinary("k", "v", bytes); }; };
  auto text = [this](std::string s) { return [this, s] { SetString("k", "v", s); }; };
  auto makeKey = [this] { MakeKey("k"); };
  // A missing key or ValTrue shows the default; with Delete_key=1 the box is checked exactly when
  // the key is absent. Without ValType the value is read as REG_DWORD, so the string "1" reads
  // unchecked. Binary data is compared as a little-endian number of its first Binsize bytes: {1,
  // 2} is 0x0201 = 513, while all four bytes give 0xFFFF0201. Bit 40 is bit 0 of byte 5. A failed
  // bit read shows unchecked, not the default.
  const Case cases[] = {
      {"ValTrue absent shows the default", key + "ValType=REG_DWORD\ndefault=1", dword(0), true},
      {"missing key shows the default", key + "ValTrue=1\ndefault=1", [] {}, true},
      {"Delete_key 1, key absent", key + "Delete_key=1", [] {}, true},
      {"Delete_key 1, key present", key + "Delete_key=1", makeKey, false},
      {"Delete_key 0, key present", key + "Delete_key=0", makeKey, true},
      {"valueexists, value present", key + "readtype=ValueExists\nValType=REG_SZ", text(""), true},
      {"valueexists, value absent", key + "readtype=valueexists\ndefault=1", makeKey, false},
      {"string compare is case-sensitive", key + "ValType=REG_SZ\nValTrue=yes", text("Yes"), false},
      {"CaseSensitivity 0", key + "ValType=REG_SZ\nValTrue=yes\nCaseSensitivity=0", text("Yes"), true},
      {"REG_DWORD equals ValTrue", key + "ValTrue=5", dword(5), true},
      {"REG_DWORD ValTrue $FFFFFFFF", key + "ValTrue=$FFFFFFFF", dword(0xFFFFFFFF), true},
      {"REG_DWORD holding a string", key + "ValTrue=1\ndefault=1", text("1"), false},
      {"dword bit 3 of 9", key + "BitState=1\nBitNum=3", dword(9), true},
      {"dword bit 3 of 1, no ValTrue needed", key + "BitState=1\nBitNum=3\ndefault=1", dword(1), false},
      {"BitNum 64 reads false", key + "BitState=1\nBitNum=64\nValTrue=1", dword(0xFFFFFFFF), false},
      {"binary, first Binsize bytes", key + "ValType=REG_BINARY\nBinsize=2\nValTrue=513", binary({1, 2, 0xFF, 0xFF}),
       true},
      {"binary, all 4 bytes", key + "ValType=REG_BINARY\nValTrue=513", binary({1, 2, 0xFF, 0xFF}), false},
      {"binary ValTrue -1 in 2 bytes", key + "ValType=REG_BINARY\nBinsize=2\nValTrue=-1", binary({0xFF, 0xFF}), true},
      {"binary Binsize above 8", key + "ValType=REG_BINARY\nBinsize=12\nValTrue=1", binary({1, 0, 0, 0, 0, 0, 0, 0}),
       true},
      {"binary bit 40", key + "ValType=REG_BINARY\nBinsize=8\nBitState=1\nBitNum=40", binary({0, 0, 0, 0, 0, 1, 0, 0}),
       true},
      {"binary bit of a 9-byte value", key + "ValType=REG_BINARY\nBitState=1\nBitNum=0\ndefault=1",
       binary({1, 1, 1, 1, 1, 1, 1, 1, 1}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes everything the previous case wrote, since each setup assumes an empty tree.
    RegDeleteTreeW(HKEY_CURRENT_USER, Sub("").c_str());
    LoadObject(c.keys);
    c.setup();
    EXPECT_EQ(CheckBox(), c.checked);
  }
}

// Bit 64 cannot be read, so the box shows unchecked even though ValTrue is given, and one notice
// names the value.
TEST_F(RegistryReadTest, BitErrorsShowTheirNotice) {
  LoadObject("Type=checkbox\nKeyPath=%BASE%\\k\nValName=v\nBitState=1\nBitNum=64\nValTrue=1");
  SetDword("k", "v", 1);
  EXPECT_FALSE(CheckBox());
  EXPECT_EQ(notices_, std::vector<std::string>{"Error reading bit - v"});
}

// A missing value yields the default text, but a value of the wrong type yields an empty string
// and a log line instead.
TEST_F(RegistryReadTest, EditText) {
  LoadObject("Type=edit\nKeyPath=%BASE%\\k\nValName=v\ndefault=fallback");
  RegistryContext context = Context();
  EXPECT_EQ(ReadEdit(context, ResolveObject(context, "o")), "fallback");
  SetString("k", "v", "stored");
  EXPECT_EQ(ReadEdit(context, ResolveObject(context, "o")), "stored");
  SetDword("k", "v", 1);
  EXPECT_EQ(ReadEdit(context, ResolveObject(context, "o")), "");
  EXPECT_TRUE(Logged("Result: value type is't REG_SZ!!!"));
}

// The text is returned in full while the log shows only asterisks.
TEST_F(RegistryReadTest, PasswordIsNeverLogged) {
  LoadObject("Type=edit\nKeyPath=%BASE%\\k\nValName=v\nPassword=1");
  SetString("k", "v", "s3cret");
  RegistryContext context = Context();
  EXPECT_EQ(ReadEdit(context, ResolveObject(context, "o")), "s3cret");
  EXPECT_TRUE(Logged("Result: ********"));
  EXPECT_FALSE(LogContains("s3cret"));
}

TEST_F(RegistryReadTest, SpinEditShownValue) {
  struct Case {
    std::string keys;
    std::function<void()> setup;
    int64_t shown;
  };
  const std::string key = "Type=spinedit\nKeyPath=%BASE%\\k\nValName=v\n";
  auto dword = [this](DWORD n) { return [this, n] { SetDword("k", "v", n); }; };
  const Case cases[] = {
      {key + "Scale=0.5", dword(30), 15},
      {key + "Scale=0", dword(30), 30},
      {key + "Scale=-2", dword(30), 30},
      {key + "Scale=0.5", dword(5), 2},  // 2.5 to even
      {key + "Scale=0.5", dword(7), 4},  // 3.5 to even
      {key + "Scale=2\ndefault=7", [] {}, 14},
      {key + "", dword(0xFFFFFFFF), -1},
      {key + "ValType=REG_SZ", [this] { SetString("k", "v", "42"); }, 42},
      {key + "ValType=REG_SZ\ndefault=3", [this] { SetString("k", "v", "many"); }, 3},
      {key + "ValType=REG_SZ\ndefault=3", dword(9), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    RegDeleteTreeW(HKEY_CURRENT_USER, Sub("").c_str());
    LoadObject(c.keys);
    c.setup();
    RegistryContext context = Context();
    EXPECT_EQ(ReadSpinEdit(context, ResolveObject(context, "o")), c.shown);
  }
}

// The index is the position of the stored value in ValCase; an unmatched value gives the default.
// The non-numeric "x" still takes a position, -1 matches 0xFFFFFFFF, strings match
// case-sensitively, binary {3, 0} reads as 3, and under REG_EXPAND_SZ the stored "a" still yields
// the default 1.
TEST_F(RegistryReadTest, ComboBoxIndex) {
  struct Case {
    std::string keys;
    std::function<void()> setup;
    int index;
  };
  const std::string key = "Type=combobox\nKeyPath=%BASE%\\k\nValName=v\n";
  auto dword = [this](DWORD n) { return [this, n] { SetDword("k", "v", n); }; };
  auto binary = [this](Bytes bytes) { return [this, bytes] { SetBinary("k", "v", bytes); }; };
  const Case cases[] = {
      {key + "ValCase=0,1,2", dword(2), 2},
      {key + "ValCase=0,1,2\ndefault=1", dword(9), 1},
      {key + "ValCase=0,x,-1", dword(0xFFFFFFFF), 2},
      {key + "ValType=REG_SZ\nValCase=a,b,B", [this] { SetString("k", "v", "B"); }, 2},
      {key + "ValType=REG_BINARY\nBinsize=2\nValCase=1,2,3", binary({3, 0}), 2},
      {key + "ValType=REG_BINARY\nBinsize=2\nValCase=5,0", binary({3, 0, 0}), 1},  // longer than Binsize: 0
      {key + "ValType=REG_EXPAND_SZ\nValCase=a,b\ndefault=1", [this] { SetString("k", "v", "a"); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    RegDeleteTreeW(HKEY_CURRENT_USER, Sub("").c_str());
    LoadObject(c.keys);
    c.setup();
    RegistryContext context = Context();
    EXPECT_EQ(ReadComboBox(context, ResolveObject(context, "o")).itemIndex, c.index);
  }
}

// Combo items and the button caption come from the language section; the command is RunXP because
// the fixture loads with the XP code.
TEST_F(RegistryReadTest, ComboBoxItemsLabelAndButton) {
  Load(R"([main]
version=1
objects=c,l,b
[english]
c_Items=One,Two
b_title=Go
[c]
Type=combobox
[l]
Type=label
KeyPath=%BASE%\k
ValName=v
[b]
Type=button
Run=plain.exe
RunXP=xp.exe
)");
  SetString("k", "v", "label text");
  RegistryContext context = Context();
  EXPECT_EQ(ReadComboBox(context, ResolveObject(context, "c")).items, (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(ReadLabel(context, ResolveObject(context, "l")), "label text");
  ButtonState button = ReadButton(*plugin_, "b");
  EXPECT_EQ(button.caption, "Go");
  EXPECT_EQ(button.command, "xp.exe");
}

// A key suffixed with the running code wins over the plain one: under XP KeyPathXP, ValTypeXP and
// defaultXP apply, under 2000 only ValName2000 does. defaultKey records which default key was
// chosen.
TEST_F(RegistryReadTest, PerSystemKeysWinForTheRunningOsCode) {
  const std::string keys =
      "Type=checkbox\nKeyPath=%BASE%\\plain\nKeyPathXP=%BASE%\\xp\nValName=a\nValName2000=b\n"
      "ValType=REG_DWORD\nValTypeXP=REG_SZ\ndefault=0\ndefaultXP=1";
  LoadObject(keys, "XP");
  RegistryObject xp = Resolve();
  EXPECT_EQ(xp.path, base_ + "\\xp");
  EXPECT_EQ(xp.valName, "a");
  EXPECT_EQ(xp.valType, "REG_SZ");
  EXPECT_EQ(xp.defaultKey, "defaultXP");
  LoadObject(keys, "2000");
  RegistryObject w2k = Resolve();
  EXPECT_EQ(w2k.path, base_ + "\\plain");
  EXPECT_EQ(w2k.valName, "b");
  EXPECT_EQ(w2k.valType, "REG_DWORD");
  EXPECT_EQ(w2k.defaultKey, "default");
}

// The all-users root and path are used only in an all-users context; allUsers is set even in the
// normal resolve, and the root and path names match case-insensitively.
TEST_F(RegistryReadTest, AllUsersModePicksTheAllUsersRootAndPath) {
  LoadObject(
      "Type=checkbox\nRootKey=HKEY_CLASSES_ROOT\nRootKeyAllUsersXP=hkey_current_user\nKeyPath=\\nowhere\n"
      "KeyPathAllusers=%BASE%\\all\nValName=v\nValTrue=1");
  SetDword("all", "v", 1);
  RegistryObject normal = Resolve(false);
  EXPECT_EQ(normal.KeyName(), "HKEY_CLASSES_ROOT\\nowhere");
  EXPECT_TRUE(normal.allUsers);
  RegistryContext context = Context(true);
  RegistryObject all = ResolveObject(context, "o");
  EXPECT_EQ(all.KeyName(), "HKEY_CURRENT_USER" + base_ + "\\all");
  EXPECT_TRUE(ReadCheckBox(context, all));
}

// [SUB] is replaced from the language entry sub. In profy mode the hint adds a placement part with
// the root, path and value name and type, parts joined by '#'; an object without info starts with
// '#'. Outside profy mode only the info and recommended value remain.
TEST_F(RegistryReadTest, PlaceholderAndHints) {
  Load(R"([main]
version=1
objects=o,d
[english]
sub=real
o_Info=About o
[o]
Type=checkbox
KeyPath=%BASE%\[SUB]\x
ValName=v
recommended=1
[d]
Type=checkbox
KeyPath=%BASE%
Delete_key=1
)");
  RegistryContext context = Context();
  context.profyMode = true;
  RegistryObject o = ResolveObject(context, "o");
  EXPECT_EQ(o.path, base_ + "\\real\\x");
  EXPECT_EQ(o.hint, "About o#Placement:  HKEY_CURRENT_USER" + base_ + "\\real\\x - v:REG_DWORD#Recommended value: 1");
  EXPECT_EQ(ResolveObject(context, "d").hint, "#Placement:  HKEY_CURRENT_USER" + base_ + "#");
  context.profyMode = false;
  EXPECT_EQ(ResolveObject(context, "o").hint, "About o#Recommended value: 1");
}

// The unresolved root is empty, the default is shown, and the registry keeps its previous root
// instead of reading the same path below HKEY_CURRENT_USER.
TEST_F(RegistryReadTest, UnknownRootShowsTheDefaultAndIsLogged) {
  LoadObject("Type=checkbox\nRootKey=HKEY_NOWHERE\nKeyPath=%BASE%\\k\nValName=v\nValTrue=1\ndefault=1");
  SetDword("k", "v", 0);  // the same path below the previous root must not be read
  RegistryContext context = Context();
  RegistryObject object = ResolveObject(context, "o");
  EXPECT_FALSE(object.root);
  EXPECT_TRUE(ReadCheckBox(context, object));
  EXPECT_EQ(log_, (std::vector<std::string>{"Read from registry - Openkey: HKEY_NOWHERE" + base_ + "\\k",
                                            "Result: Unknown root key!!!"}));
  EXPECT_EQ(registry_.Root(), HKEY_CURRENT_USER);
}

// Three reads log a missing key, then a string of the wrong type, then the DWORD 1; each read
// starts with its open line. With logReading off nothing is logged.
TEST_F(RegistryReadTest, LogLines) {
  LoadObject("Type=checkbox\nKeyPath=%BASE%\\k\nValName=v\nValTrue=1");
  RegistryContext context = Context();
  LogPluginRead(context);
  EXPECT_FALSE(ReadCheckBox(context, ResolveObject(context, "o")));
  SetString("k", "v", "1");
  EXPECT_FALSE(ReadCheckBox(context, ResolveObject(context, "o")));
  SetDword("k", "v", 1);
  EXPECT_TRUE(ReadCheckBox(context, ResolveObject(context, "o")));
  const std::string openKey = "Read from registry - Openkey: HKEY_CURRENT_USER" + base_ + "\\k";
  const std::string value = "Read from registry - Value: v:REG_DWORD";
  EXPECT_EQ(log_, (std::vector<std::string>{"Reading plugin: Test - " + plugin_->FileName(), openKey,
                                            "Result: Key not found!!!", openKey, value,
                                            "Result: value type is't REG_DWORD!!!", openKey, value, "Result: 1"}));

  log_.clear();
  context.logReading = false;
  ReadCheckBox(context, ResolveObject(context, "o"));
  EXPECT_TRUE(log_.empty());
}

TEST_F(RegistryReadTest, PresetValues) {
  // Sections c, e and k are not listed under objects, yet the preset functions read them by name.
  Load(R"([main]
version=1
objects=s
[s]
Type=spinedit
recommended=RAM*2
default=25
defaultXP=26
Best=RAM*x
Empty=
Text=abc
[c]
Type=checkbox
default=1
recommended=abc
[e]
default=text
[k]
default=2
)");
  // RAM in an expression is replaced by the last argument, so RAM*2 with 512 gives 1024; a default
  // prefers defaultXP, a key that is present but not a usable number gives the fallback 5, and a
  // missing key gives nullopt.
  EXPECT_EQ(PresetSpinEdit(*plugin_, "s", kPresetRecommended, 5, 512), 1024);
  EXPECT_EQ(PresetSpinEdit(*plugin_, "s", kPresetDefault, 5, 512), 26);
  EXPECT_EQ(PresetSpinEdit(*plugin_, "s", "Best", 5, 512), 5);
  EXPECT_EQ(PresetSpinEdit(*plugin_, "s", "Empty", 5, 512), 5);
  EXPECT_EQ(PresetSpinEdit(*plugin_, "s", "Text", 5, 512), 5);
  EXPECT_EQ(PresetSpinEdit(*plugin_, "s", "Missing", 5, 512), std::nullopt);
  EXPECT_EQ(PresetCheckBox(*plugin_, "c", kPresetDefault, false), true);
  EXPECT_EQ(PresetCheckBox(*plugin_, "c", kPresetRecommended, false), false);
  EXPECT_EQ(PresetEdit(*plugin_, "e", kPresetDefault), "text");
  EXPECT_EQ(PresetComboBox(*plugin_, "k", kPresetDefault, 0), 2);
  EXPECT_EQ(PresetComboBox(*plugin_, "k", kPresetRecommended, 0), std::nullopt);

  // Compares against the total physical memory from Windows in whole megabytes, doubled for RAM*2.
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  ASSERT_TRUE(GlobalMemoryStatusEx(&status));
  EXPECT_EQ(PresetSpinEdit(*plugin_, "s", kPresetRecommended, 5, PhysicalMemoryMb()),
            static_cast<int64_t>(2 * (status.ullTotalPhys / (1024 * 1024))));
}

}  // namespace
