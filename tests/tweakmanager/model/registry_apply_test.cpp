/*
 * Tests the writing side of registry objects against a real key under HKEY_CURRENT_USER. Each test
 * loads a one-object plug-in through the fixture, calls an Apply* routine or a low-level bit
 * helper, then checks the stored values, whether keys exist, the captured log lines and the
 * captured notices. Context() routes the log and notice callbacks into log_ and notices_, so
 * expectations on those vectors show exactly what a routine reported. Table-driven tests call
 * Reset before each case so that no case sees keys, log lines or notices left by the previous one.
 */
#include "tweakmanager/model/registry_apply.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "model/registry_test_fixture.h"

namespace {

using namespace tweakmanager;
using Fixture = testing_support::RegistryObjectFixture;
using Bytes = std::vector<uint8_t>;

// Adds two helpers to the shared fixture for tests that run several cases in one body or compare
// raw binary data.
class RegistryApplyTest : public Fixture {
 protected:
  // Deletes the whole test key tree and empties both capture vectors; a loop must call this before
  // loading each case's object.
  void Reset() {
    RegDeleteTreeW(HKEY_CURRENT_USER, Sub("").c_str());
    log_.clear();
    notices_.clear();
  }
  // Yields nullopt both for a missing value and for a value of another type, so a comparison with
  // Bytes also fails when the type is wrong.
  std::optional<Bytes> GetBinary(const std::string& name) {
    std::optional<sys::RegistryValue> value = Get("k", name);
    if (!value || value->type != REG_BINARY) return std::nullopt;
    return value->data;
  }
};

// With BitNum=3, setting the bit on a stored 1 gives 1|8 = 9 and clearing it gives 1 again, so the
// other bits survive a round trip; the log records the whole resulting number.
TEST_F(RegistryApplyTest, DwordBitRoundTrip) {
  LoadObject("Type=checkbox\nKeyPath=%BASE%\\k\nValName=v\nValType=REG_DWORD\nBitState=1\nBitNum=3");
  SetDword("k", "v", 1);
  RegistryContext context = Context();
  ApplyCheckBox(context, "o", true);
  EXPECT_EQ(GetDword("k", "v"), 9u);
  EXPECT_TRUE(ReadCheckBox(context, ResolveObject(context, "o")));
  ApplyCheckBox(context, "o", false);
  EXPECT_EQ(GetDword("k", "v"), 1u);
  EXPECT_TRUE(Logged("Result: 9"));
  EXPECT_TRUE(notices_.empty());
}

// Calls the bit helpers directly; they take value names relative to whatever key registry_ has
// open, so base_\k is created and opened first.
TEST_F(RegistryApplyTest, BitRoutines) {
  MakeKey("k");
  ASSERT_TRUE(registry_.OpenKey(base_ + "\\k", false));
  TextSink notice = [this](const std::string& text) { notices_.push_back(text); };

  // A missing value starts from 0.
  EXPECT_EQ(WriteDwordBit(registry_, notice, "d", 2, true), 4u);
  EXPECT_TRUE(ReadDwordBit(registry_, notice, "d", 2));
  // Binsize above 8 writes 8 bytes.
  EXPECT_EQ(WriteBinaryBit(registry_, notice, "b", 63, 12, true), uint64_t{1} << 63);
  EXPECT_EQ(GetBinary("b"), (Bytes{0, 0, 0, 0, 0, 0, 0, 0x80}));
  EXPECT_TRUE(ReadBinaryBit(registry_, notice, "b", 63));
  // Only the first byte-count bytes are written.
  EXPECT_EQ(WriteBinaryBit(registry_, notice, "b", 0, 2, true), 1u);
  EXPECT_EQ(GetBinary("b"), (Bytes{1, 0}));
  EXPECT_TRUE(notices_.empty());

  // Errors: a bit number of 64, a value of another type, a binary value longer than 8 bytes.
  EXPECT_EQ(WriteDwordBit(registry_, notice, "d", 64, true), std::nullopt);
  EXPECT_FALSE(ReadDwordBit(registry_, notice, "d", 64));
  EXPECT_EQ(GetDword("k", "d"), 4u);
  // "b" holds REG_BINARY, so the DWORD helper refuses it instead of overwriting it.
  EXPECT_EQ(WriteDwordBit(registry_, notice, "b", 1, true), std::nullopt);
  // Nine bytes exceed what the binary helpers accept, so both the read and the write fail and the
  // value keeps its nine 0xFF bytes.
  SetBinary("k", "long", Bytes(9, 0xFF));
  EXPECT_FALSE(ReadBinaryBit(registry_, notice, "long", 0));
  EXPECT_EQ(WriteBinaryBit(registry_, notice, "long", 0, 4, false), std::nullopt);
  EXPECT_EQ(GetBinary("long"), Bytes(9, 0xFF));
  // A missing value makes the read helper fail with a notice, while the write helper treats a
  // missing value as 0, as the first write showed.
  EXPECT_FALSE(ReadDwordBit(registry_, notice, "missing", 0));
  // Each failing call adds one notice, named after its value, in call order; successful calls add
  // none.
  EXPECT_EQ(notices_, (std::vector<std::string>{"Error writing bit - d", "Error reading bit - d",
                                                "Error writing bit - b", "Error reading bit - long",
                                                "Error writing bit - long", "Error reading bit - missing"}));
}

// The stored value is the shown value divided by Scale, rounded half to even: 15/0.5 = 30, 10/4 =
// 2.5 gives 2, 14/4 = 3.5 gives 4. Scale 0 stores the shown value unchanged, -1 wraps to
// 0xFFFFFFFF in a DWORD, REG_SZ stores the decimal text, and for REG_BINARY the case expects
// neither a DWORD nor a string.
TEST_F(RegistryApplyTest, SpinEditStoredValue) {
  struct Case {
    std::string keys;
    int64_t shown;
    std::optional<DWORD> dword;
    std::optional<std::string> text;
  };
  const std::string key = "Type=spinedit\nKeyPath=%BASE%\\k\nValName=v\n";
  const Case cases[] = {
      {key + "ValType=REG_DWORD\nScale=0.5", 15, 30, {}}, {key + "ValType=REG_DWORD\nScale=0", 15, 15, {}},
      {key + "ValType=REG_DWORD\nScale=4", 10, 2, {}},  // 2.5 to even
      {key + "ValType=REG_DWORD\nScale=4", 14, 4, {}},  // 3.5 to even
      {key + "ValType=REG_DWORD", -1, 0xFFFFFFFF, {}},    {key + "ValType=REG_SZ\nScale=0.5", 15, {}, "30"},
      {key + "ValType=REG_BINARY", 15, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Reset();
    LoadObject(c.keys);
    ApplySpinEdit(Context(), "o", c.shown);
    EXPECT_EQ(GetDword("k", "v"), c.dword);
    EXPECT_EQ(GetString("k", "v"), c.text);
  }
}

// Reading and writing back with Scale 0 must not change the number, so opening and applying
// without edits leaves 37 in place.
TEST_F(RegistryApplyTest, ScaleZeroWritesTheStoredValueBack) {
  LoadObject("Type=spinedit\nKeyPath=%BASE%\\k\nValName=v\nValType=REG_DWORD\nScale=0");
  SetDword("k", "v", 37);
  RegistryContext context = Context();
  int64_t shown = ReadSpinEdit(context, ResolveObject(context, "o"));
  EXPECT_EQ(shown, 37);
  ApplySpinEdit(context, "o", shown);
  EXPECT_EQ(GetDword("k", "v"), 37u);
}

// Each case names its expectation; the check closures run after the apply and inspect the key tree
// directly.
TEST_F(RegistryApplyTest, CheckBoxRules) {
  struct Case {
    const char* what;
    std::string keys;
    bool checked;
    std::function<void()> check;
    bool stored = true;  // k holds v = 7 and a subkey beforehand
  };
  const std::string key = "Type=checkbox\nKeyPath=%BASE%\\k\nValName=v\n";
  // Delete_key=1 deletes k when checked and creates it when unchecked; Delete_key=0 reverses this.
  // Delete_key_path moves the deletion to another key and leaves k. ValType is matched
  // case-insensitively, as reg_expand_sz shows.
  const Case cases[] = {
      {"Delete_key 1 unchecked creates the key", key + "Delete_key=1", false, [this] { EXPECT_TRUE(KeyExists("k")); },
       false},
      {"Delete_key 1 checked deletes the key", key + "Delete_key=1", true, [this] { EXPECT_FALSE(KeyExists("k")); }},
      {"Delete_key 0 unchecked deletes the key", key + "Delete_key=0", false, [this] { EXPECT_FALSE(KeyExists("k")); }},
      {"Delete_key 0 checked writes the value", key + "Delete_key=0\nValType=REG_DWORD\nValTrue=3", true,
       [this] { EXPECT_EQ(GetDword("k", "v"), 3u); }},
      {"Delete_key_path deletes that key", key + "Delete_key=1\nDelete_key_path=%BASE%\\other", true,
       [this] {
         EXPECT_FALSE(KeyExists("other"));
         EXPECT_TRUE(KeyExists("k"));
       }},
      {"REG_DWORD without ValFalse deletes the value", key + "ValType=REG_DWORD\nValTrue=1", false,
       [this] {
         EXPECT_TRUE(KeyExists("k"));
         EXPECT_FALSE(Get("k", "v"));
       }},
      {"REG_DWORD ValFalse", key + "ValType=REG_DWORD\nValTrue=1\nValFalse=0", false,
       [this] { EXPECT_EQ(GetDword("k", "v"), 0u); }},
      {"REG_SZ ValTrue", key + "ValType=REG_SZ\nValTrue=on", true, [this] { EXPECT_EQ(GetString("k", "v"), "on"); }},
      {"REG_EXPAND_SZ ValFalse", key + "ValType=reg_expand_sz\nValFalse=%TEMP%", false,
       [this] { EXPECT_EQ(Get("k", "v")->type, static_cast<DWORD>(REG_EXPAND_SZ)); }},
      {"REG_BINARY ValTrue -1 in Binsize 2", key + "ValType=REG_BINARY\nBinsize=2\nValTrue=-1", true,
       [this] {
         EXPECT_EQ(GetBinary("v"), (Bytes{0xFF, 0xFF}));
       }},
      {"REG_BINARY bit, Binsize above 8", key + "ValType=REG_BINARY\nBinsize=9\nBitState=1\nBitNum=9", true,
       [this] {
         // Binsize 9 is held to 8 bytes, and bit 9 is bit 1 of byte 1, hence 0x02 in the second
         // byte.
         EXPECT_EQ(GetBinary("v"), (Bytes{0, 2, 0, 0, 0, 0, 0, 0}));
       },
       false},
      {"no ValType writes no value", key + "ValTrue=1", true,
       [this] {
         EXPECT_TRUE(KeyExists("k"));
         EXPECT_FALSE(Get("k", "v"));
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    if (c.stored) {
      SetDword("k", "v", 7);
      // Gives k a subkey, so a deletion of k must remove a non-empty tree.
      SetDword("k\\sub", "w", 1);
    }
    // Created in every case so that Delete_key_path has a real key to remove.
    MakeKey("other");
    LoadObject(c.keys);
    ApplyCheckBox(Context(), "o", c.checked);
    c.check();
  }
}

// The steps share one key k, so each later step starts from the state the previous one left.
TEST_F(RegistryApplyTest, EditRules) {
  const std::string key = "Type=edit\nKeyPath=%BASE%\\k\nValName=v\n";
  // REG_EXPAND_SZ stores the text with %PATH% unexpanded.
  LoadObject(key + "ValType=REG_EXPAND_SZ");
  ApplyEdit(Context(), "o", "%PATH%");
  EXPECT_EQ(Get("k", "v")->type, static_cast<DWORD>(REG_EXPAND_SZ));
  EXPECT_EQ(GetString("k", "v"), "%PATH%");

  // With both flags set, the empty text deletes only the value and the key stays.
  LoadObject(key + "ValType=REG_SZ\nDelete_value_if_empty=1\nDelete_key_if_empty=1");
  ApplyEdit(Context(), "o", "");
  EXPECT_TRUE(KeyExists("k"));
  EXPECT_FALSE(Get("k", "v"));

  // With only Delete_key_if_empty, the empty text deletes the whole key.
  LoadObject(key + "Delete_key_if_empty=1");
  ApplyEdit(Context(), "o", "");
  EXPECT_FALSE(KeyExists("k"));
  EXPECT_TRUE(Logged("Result: Key is deleted!!!"));

  // Without any deletion flag or ValType, the empty text is still written as an empty string.
  LoadObject(key);
  ApplyEdit(Context(), "o", "");
  EXPECT_EQ(GetString("k", "v"), "");
}

// Password=1 makes the log show eight asterisks in place of the result, and no log line may
// contain the text anywhere.
TEST_F(RegistryApplyTest, PasswordIsNeverLogged) {
  LoadObject("Type=edit\nKeyPath=%BASE%\\k\nValName=v\nValType=REG_SZ\nPassword=1");
  ApplyEdit(Context(), "o", "s3cret");
  EXPECT_EQ(GetString("k", "v"), "s3cret");
  EXPECT_TRUE(Logged("Result: ********"));
  EXPECT_FALSE(LogContains("s3cret"));
}

// ValCase is a comma-separated list chosen by index; for REG_BINARY the case "-1" fills all three
// Binsize bytes with 0xFF, and the log shows the case text.
TEST_F(RegistryApplyTest, ComboBoxWritesItsCase) {
  const std::string key = "Type=combobox\nKeyPath=%BASE%\\k\nValName=v\nValCase=a,2,-1\n";
  LoadObject(key + "ValType=REG_SZ");
  ApplyComboBox(Context(), "o", 0);
  EXPECT_EQ(GetString("k", "v"), "a");
  LoadObject(key + "ValType=REG_DWORD");
  ApplyComboBox(Context(), "o", 1);
  EXPECT_EQ(GetDword("k", "v"), 2u);
  LoadObject(key + "ValType=REG_BINARY\nBinsize=3");
  ApplyComboBox(Context(), "o", 2);
  EXPECT_EQ(GetBinary("v"), (Bytes{0xFF, 0xFF, 0xFF}));
  EXPECT_TRUE(Logged("Result: -1"));
}

// A negative index, an index past the end, a missing ValCase, a non-numeric DWORD case and an
// empty binary case all throw before anything is opened, so k is never created.
TEST_F(RegistryApplyTest, ComboBoxWithoutAValidCaseStopsBeforeWriting) {
  struct Case {
    std::string keys;
    int index;
  };
  const std::string key = "Type=combobox\nKeyPath=%BASE%\\k\nValName=v\n";
  const Case cases[] = {
      {key + "ValType=REG_SZ\nValCase=a,b", -1},
      {key + "ValType=REG_SZ\nValCase=a,b", 2},
      {key + "ValType=REG_SZ", 0},
      {key + "ValType=REG_DWORD\nValCase=1,x", 1},
      {key + "ValType=REG_BINARY\nValCase=1,", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys + " @" + std::to_string(c.index));
    Reset();
    LoadObject(c.keys);
    EXPECT_THROW(ApplyComboBox(Context(), "o", c.index), std::runtime_error);
    EXPECT_FALSE(KeyExists("k"));
  }
}

// The log keeps the unknown root name as written before reporting it, and nothing is created under
// any root.
TEST_F(RegistryApplyTest, UnknownRootWritesNothing) {
  LoadObject("Type=checkbox\nRootKey=HKEY_NOWHERE\nKeyPath=%BASE%\\k\nValName=v\nValType=REG_DWORD\nValTrue=1");
  ApplyCheckBox(Context(), "o", true);
  EXPECT_FALSE(KeyExists("k"));
  EXPECT_EQ(log_, (std::vector<std::string>{"Write to registry - Open or create key: HKEY_NOWHERE" + base_ + "\\k",
                                            "Result: Unknown root key!!!"}));
}

// Each case leaves an empty path to delete: an empty KeyPath, a Delete_key_path made only of a
// placeholder that expands to nothing, and a KeyPath of a lone backslash. k is made beforehand to
// show that nothing else is removed.
TEST_F(RegistryApplyTest, DeletionBelowAnEmptyPathIsRefused) {
  struct Case {
    const char* what;
    std::string keys;
    bool checked;
  };
  const Case cases[] = {
      {"Delete_key on the root", "Type=checkbox\nKeyPath=\nDelete_key=1", true},
      {"Delete_key_path expanding to nothing", "Type=checkbox\nKeyPath=%BASE%\\k\nDelete_key=0\nDelete_key_path=[gone]",
       false},
      {"Delete_key_if_empty on the root", "Type=edit\nKeyPath=\\\nDelete_key_if_empty=1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    MakeKey("k");
    // The language section defines gone as empty, so the [gone] placeholder in Delete_key_path
    // expands to nothing.
    Load("[main]\nversion=1\nobjects=o\n[english]\ngone=\n[o]\n" + c.keys + "\n");
    // The edit case is told apart by its description, since only ApplyEdit reaches
    // Delete_key_if_empty.
    if (std::string(c.what).starts_with("Delete_key_if_empty"))
      ApplyEdit(Context(), "o", "");
    else
      ApplyCheckBox(Context(), "o", c.checked);
    EXPECT_TRUE(KeyExists("k"));
    EXPECT_TRUE(Logged("Result: Key is not deleted: its path is empty!!!"));
    EXPECT_FALSE(Logged("Result: Key is deleted!!!"));
  }
}

// An uncreatable key is logged rather than thrown, and no value write follows it.
TEST_F(RegistryApplyTest, KeyThatCannotBeCreatedWritesNothing) {
  // A key name component longer than 255 characters cannot be created.
  LoadObject("Type=checkbox\nKeyPath=%BASE%\\" + std::string(300, 'x') + "\nValName=v\nValType=REG_DWORD\nValTrue=1");
  EXPECT_NO_THROW(ApplyCheckBox(Context(), "o", true));
  EXPECT_TRUE(LogContains("Result: Key can't be opened or created"));
  EXPECT_FALSE(Logged("Write to registry - Value: v:REG_DWORD"));
}

// The apply ends in deleting a value that never existed, and that still counts as success instead
// of throwing.
TEST_F(RegistryApplyTest, AnAbsentValueCountsAsDeleted) {
  LoadObject("Type=checkbox\nKeyPath=%BASE%\\k\nValType=REG_SZ\nValName=absent");
  EXPECT_NO_THROW(ApplyCheckBox(Context(), "o", true));
  EXPECT_TRUE(Logged("Result: Value is deleted!!!"));
}

// A failed value write throws runtime_error whose message starts with the quoted value name.
TEST_F(RegistryApplyTest, ValueThatCannotBeWrittenThrows) {
  // A value name longer than 16383 characters cannot be written.
  LoadObject("Type=edit\nKeyPath=%BASE%\\k\nValType=REG_SZ\nValName=" + std::string(20000, 'n'));
  try {
    ApplyEdit(Context(), "o", "text");
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("Can't write the registry value \"nnn"));
  }
}

// The unchecked apply opens k, writes no ValFalse and so deletes v; the checked apply then deletes
// k because of Delete_key=1. Both applies log the same open line first.
TEST_F(RegistryApplyTest, LogLines) {
  LoadObject("Type=checkbox\nKeyPath=%BASE%\\k\nValName=v\nValType=REG_DWORD\nValTrue=1\nDelete_key=1");
  RegistryContext context = Context();
  LogPluginApply(context);
  ApplyCheckBox(context, "o", false);
  ApplyCheckBox(context, "o", true);
  const std::string open = "Write to registry - Open or create key: HKEY_CURRENT_USER" + base_ + "\\k";
  EXPECT_EQ(log_,
            (std::vector<std::string>{"Appling plugin: Test - " + plugin_->FileName(), open,
                                      "Write to registry - Value: v:REG_DWORD", "Result: Value is deleted!!!", open,
                                      "Write to registry - Delete key: HKEY_CURRENT_USER" + base_ + "\\k"}));
  log_.clear();
  // With logWriting off no line at all is written, not only the value lines.
  context.logWriting = false;
  ApplyCheckBox(context, "o", false);
  EXPECT_TRUE(log_.empty());
}

}  // namespace
