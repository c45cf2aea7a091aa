// The start-up password: its stored form in the real registry, the prompt and the change-password form
// played as a user plays them.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "support/scripted_dialogs.h"
#include "sys/text.h"
#include "tweakmanager/model/password.h"
#include "tweakmanager/windows/password_prompt.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/forms.h"
#include "ui/button.h"
#include "ui/edit.h"

using namespace tweakmanager;

namespace {

// Drops the first character of kPasswordKey and widens the rest, giving the subkey path under
// HKEY_CURRENT_USER that the raw registry calls below use.
std::wstring KeyPath() { return sys::Widen(std::string(kPasswordKey).substr(1)); }

// Reads the value straight from the registry, apart from the program's own loading, so a test sees
// exactly what SavePassword wrote; any failed read, such as a missing key or value, gives nullopt.
std::optional<std::wstring> StoredValue() {
  wchar_t buffer[1024];
  // RegGetValueW takes and returns the size in bytes, not characters: 1024 wide characters are
  // 2048 bytes.
  DWORD size = sizeof buffer;
  if (RegGetValueW(HKEY_CURRENT_USER, KeyPath().c_str(), L"zarnikp", RRF_RT_REG_SZ, nullptr, buffer, &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  // With RRF_RT_REG_SZ the returned string is null-terminated, so the wstring ends where the
  // stored text ends.
  return std::wstring(buffer);
}

void Store(const std::wstring& value) {
  // The byte count includes the terminator: "ab" gives (2 + 1) * 2 = 6 bytes. RegSetKeyValueW
  // creates the subkey when it is absent.
  RegSetKeyValueW(HKEY_CURRENT_USER, KeyPath().c_str(), L"zarnikp", REG_SZ, value.c_str(),
                  static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

// The value as an earlier version stored it: one character per scrambled byte.
std::wstring ScrambledValue(const std::string& password) {
  std::wstring value;
  // Going through unsigned char keeps bytes above 0x7F in the range 0x80 to 0xFF; a byte 0xE9 held
  // in a signed char is -23 and would otherwise widen to 0xFFE9.
  for (char c : ScramblePassword(password)) value += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return value;
}

// Plays the prompt: the entry typed, then Ok or Cancel.
std::function<ui::ModalResult(ui::Form&)> Enter(const std::string& text, bool ok = true) {
  // The step goes to ScriptedDialogs, and the form's modal result it hands back is what the prompt
  // code sees as the way the dialog was closed.
  return [text, ok](ui::Form& form) {
    form.Find<ui::Edit>("Edit1")->SetText(text);
    form.Find<ui::Button>(ok ? "Ok" : "Cancel")->Click();
    return form.GetModalResult();
  };
}

// Each test gets its own OwnProgram and starts and ends with no stored value, so no test sees or
// leaves a password in the registry.
class PasswordTest : public ::testing::Test {
 protected:
  PasswordTest() {
    // English texts are loaded so that the captions the scripts wait for, such as "Enter
    // password", match.
    own_.program.LoadLanguage("english");
    RegDeleteKeyValueW(HKEY_CURRENT_USER, KeyPath().c_str(), L"zarnikp");
  }
  ~PasswordTest() override { RegDeleteKeyValueW(HKEY_CURRENT_USER, KeyPath().c_str(), L"zarnikp"); }
  OwnProgram own_;
};

TEST(PasswordFormTest, TheScrambleIsItsOwnInverseAndKeepsTheLength) {
  // Covers the empty text, one character, mixed text and 255 bytes of 0xFF; each must keep its
  // length and come back unchanged.
  for (std::string text : {std::string(), std::string("a"), std::string("Secret 123"), std::string(255, '\xFF')}) {
    std::string scrambled = ScramblePassword(text);
    EXPECT_EQ(scrambled.size(), text.size());
    EXPECT_EQ(UnscramblePassword(scrambled), text);
  }
  EXPECT_NE(ScramblePassword("abc"), "abc");
}

TEST(PasswordFormTest, HashesAreSaltedAndOnlyTheRightEntryMatches) {
  std::string first = HashPassword("secret"), second = HashPassword("secret");
  EXPECT_TRUE(first.starts_with("pbkdf2-sha256$100000$")) << first;
  // The prefix is 21 characters, so a hash is 21 + 32 + 1 + 64 = 118 characters: 32 after the
  // count, one '$', then 64 more.
  EXPECT_EQ(first.size(), std::string("pbkdf2-sha256$100000$").size() + 32 + 1 + 64);
  EXPECT_NE(first, second);  // a new salt each time
  EXPECT_EQ(first.find("secret"), std::string::npos);
  EXPECT_TRUE(PasswordMatches(first, "secret"));
  EXPECT_FALSE(PasswordMatches(first, "Secret"));
  EXPECT_FALSE(PasswordMatches(first, ""));
  // An empty password is stored as the empty string, and an empty stored value matches nothing,
  // not even an empty entry.
  EXPECT_EQ(HashPassword(""), "");
  EXPECT_FALSE(PasswordMatches("", ""));
  EXPECT_TRUE(PasswordMatches(ScramblePassword("old one"), "old one"));
}

TEST(PasswordFormTest, BrokenStoredHashesUnlockNothing) {
  std::string good = HashPassword("x");
  // Malformed forms: missing fields, an iteration count of zero, below zero or too large, a salt
  // of "zz", a hash one character short, and a good hash cut or extended. find('$', 15) passes the
  // '$' at index 13 and stops at the one at 20, leaving just "pbkdf2-sha256$100000".
  const std::string broken[] = {"pbkdf2-sha256$",
                                "pbkdf2-sha256$$$",
                                "pbkdf2-sha256$0$00$00",
                                "pbkdf2-sha256$-5$00$00",
                                "pbkdf2-sha256$1$zz$" + std::string(64, '0'),
                                "pbkdf2-sha256$1$00$" + std::string(63, '0'),
                                "pbkdf2-sha256$999999999999$00$" + std::string(64, '0'),
                                good.substr(0, good.size() - 2),
                                good.substr(0, good.find('$', 15)),
                                good + "$"};
  for (const std::string& stored : broken) EXPECT_FALSE(PasswordMatches(stored, "x")) << stored;
  // A byte changed anywhere in the hash.
  for (size_t i = good.rfind('$') + 1; i < good.size(); i += 7) {
    std::string mutated = good;
    mutated[i] = mutated[i] == '0' ? '1' : '0';
    EXPECT_FALSE(PasswordMatches(mutated, "x")) << mutated;
  }
}

TEST_F(PasswordTest, NoStoredValueStartsWithoutAPrompt) {
  // No steps are scripted, so the check must pass without showing any dialog.
  ui::ScriptedDialogs dialogs;
  ui::DialogsScope scope(dialogs);
  LoadPassword(Program());
  EXPECT_TRUE(CheckStartupPassword(Program()));
  EXPECT_TRUE(dialogs.Satisfied());
}

TEST_F(PasswordTest, WrongEntriesRetriedThenTheRightOneStarts) {
  // The hash is stored before LoadPassword so that the load picks it up.
  Store(sys::Widen(HashPassword("secret")));
  LoadPassword(Program());
  ui::ScriptedDialogs dialogs;
  for (const char* wrong : {"one", "two", "three"}) {
    dialogs.ExpectModal("Enter password", Enter(wrong));
    dialogs.ExpectMessage("Password incorrect! Do you replay?", IDYES);
  }
  dialogs.ExpectModal("Enter password", [](ui::Form& form) {
    EXPECT_EQ(form.Find<ui::Edit>("Edit1")->Text(), "three");  // the previous entry comes back
    return Enter("secret")(form);
  });
  ui::DialogsScope scope(dialogs);
  EXPECT_TRUE(CheckStartupPassword(Program()));
  EXPECT_TRUE(dialogs.Satisfied()) << dialogs.Failures().size();
}

TEST_F(PasswordTest, CancelOrNoEndsTheProgram) {
  Store(sys::Widen(HashPassword("secret")));
  LoadPassword(Program());
  ui::ScriptedDialogs dialogs;
  // The first call ends at Cancel, the second at a wrong entry answered No; both must return
  // false.
  dialogs.ExpectModal("Enter password", Enter("secret", false));
  dialogs.ExpectModal("Enter password", Enter("wrong"));
  dialogs.ExpectMessage("Password incorrect!", IDNO);
  ui::DialogsScope scope(dialogs);
  EXPECT_FALSE(CheckStartupPassword(Program()));
  EXPECT_FALSE(CheckStartupPassword(Program()));
  EXPECT_TRUE(dialogs.Satisfied());
}

TEST_F(PasswordTest, AScrambledValueUnlocksAndIsReplacedByAHash) {
  Store(ScrambledValue("legacy"));
  LoadPassword(Program());
  ui::ScriptedDialogs dialogs;
  dialogs.ExpectModal("Enter password", Enter("legacy"));
  ui::DialogsScope scope(dialogs);
  EXPECT_TRUE(CheckStartupPassword(Program()));
  SavePassword(Program());
  // A missing value reads as "", which is no hash, so the check below then fails.
  std::string stored = sys::Narrow(StoredValue().value_or(L""));
  EXPECT_TRUE(IsPasswordHash(stored)) << stored;
  EXPECT_TRUE(PasswordMatches(stored, "legacy"));
}

TEST_F(PasswordTest, TheSettingsDialogSetsChangesAndRemovesThePassword) {
  // Builds a step that types the two entries into Edit2 and Edit3 of the change form and clicks
  // Button1.
  auto fill = [](const std::string& first, const std::string& second) {
    return [first, second](ui::Form& form) {
      auto& change = static_cast<TForm7&>(form);
      change.Edit2->SetText(first);
      change.Edit3->SetText(second);
      change.Button1->Click();
      return form.GetModalResult();
    };
  };
  ui::ScriptedDialogs dialogs;
  // No password yet: the form at once; two different entries keep it open.
  dialogs.ExpectModal("Form7", [&](ui::Form& form) {
    fill("new", "other")(form);
    EXPECT_EQ(form.GetModalResult(), ui::ModalResult::None);
    return fill("new", "new")(form);
  });
  dialogs.ExpectMessage("Password not right!", IDOK);
  ui::DialogsScope scope(dialogs);
  ChangePasswordClick(Program());
  ASSERT_TRUE(dialogs.Satisfied()) << dialogs.Failures().size();
  EXPECT_TRUE(PasswordMatches(Program().lockPassword, "new"));
  EXPECT_EQ(Forms().Form7->Edit2->Text(), "");  // the edits are cleared after use
  SavePassword(Program());
  std::wstring stored = StoredValue().value_or(L"");
  EXPECT_TRUE(IsPasswordHash(sys::Narrow(stored)));
  // The plain text never appears in the stored value.
  EXPECT_EQ(stored.find(L"new"), std::wstring::npos);

  // The old password first: a cancelled prompt changes nothing; a wrong one is told and asked again.
  dialogs.ExpectModal("Enter old password", Enter("x", false));
  ChangePasswordClick(Program());
  dialogs.ExpectModal("Enter old password", Enter("wrong"));
  dialogs.ExpectMessage("Password incorrect!", IDOK);
  dialogs.ExpectModal("Enter old password", Enter("new"));
  dialogs.ExpectModal("Form7", [](ui::Form& form) {
    static_cast<TForm7&>(form).Button3->Click();
    return form.GetModalResult();
  });
  ChangePasswordClick(Program());
  EXPECT_TRUE(dialogs.Satisfied()) << dialogs.Failures().size();
  EXPECT_EQ(Program().lockPassword, "");
  SavePassword(Program());
  // The default "?" tells a missing value apart from the empty string that must be stored once the
  // password is removed with Button3.
  EXPECT_EQ(StoredValue().value_or(L"?"), L"");
}

}  // namespace
