/*
 * Tests a program base that makes its windows through slots only when first asked for, destroys
 * them in reverse order of creation, loads language files and applies their texts, and turns an
 * escaping exception into a message and exit code 1. The fixture writes two language files into a
 * temporary folder and points the program at it before any window exists. The windows'
 * constructors and destructors append to one global log, so a test can check the order in which
 * the slots made and destroyed them. TestProgram's overrides map each window to its caption key
 * and record each window's name and caption once it is made.
 */
#include "shared/program_base.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "ui/label.h"

namespace {

// The slots construct the windows, so the log cannot belong to the test; SetUp clears it before
// each test.
std::vector<std::string> g_events;

class TFirst : public ui::Form {
 public:
  explicit TFirst(ui::Component* owner) : Form(owner, "First") {
    SetCaption("First built-in");
    g_events.push_back("create First");
  }
  ~TFirst() override { g_events.push_back("destroy First"); }
};

class TSecond : public ui::Form {
 public:
  explicit TSecond(ui::Component* owner) : Form(owner, "Second") {
    Label1 = new ui::Label(this, this, "Label1");
    Label1->SetCaption("Label built-in");
    g_events.push_back("create Second");
  }
  ~TSecond() override { g_events.push_back("destroy Second"); }
  ui::Label* Label1;
};

constexpr std::string_view kMessages[] = {"Zero", "One"};

// A program of two windows whose texts are section "Form" of its language files.
class TestProgram : public shared::ProgramBase {
 public:
  TestProgram() : ProgramBase("Test Program", "test_", kMessages) {}
  ~TestProgram() override { DestroyForms(); }

  shared::FormSlot<TFirst> first{*this};
  shared::FormSlot<TSecond> second{*this};
  std::vector<std::string> created;

 protected:
  void ApplyTexts(ui::Form& form, const shared::LanguageApplier& texts) override {
    static constexpr shared::CaptionKey kKeys[] = {{0, "Label1"}};
    // The first window takes key 1 of section "Form" and every other window takes key 2. That is
    // how German "1=Erstes" reaches First and French "2=Second fr" reaches Second.
    texts.Caption("Form", &form == first.Created() ? 1 : 2, &form);
    // Key 0 is mapped to the component named Label1, so German "0=Beschriftung" ends up on
    // Second's label.
    texts.Captions("Form", form, kKeys);
  }
  // For Second, made only after both languages were loaded, the test expects "Second fr" here, so
  // texts are applied to a late window before this override runs.
  void FormCreated(ui::Form& form) override { created.push_back(form.Name() + ": " + form.Caption()); }
};

class ProgramBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    folder_.Write("Language\\test_german.lng",
                  "[main]\r\nname=german\r\n[messages]\r\n1=Eins\r\n[Form]\r\n0=Beschriftung\r\n1=Erstes\r\n");
    folder_.Write("Language\\test_french.lng", "[main]\r\nname=french\r\n[Form]\r\n2=Second fr\r\n");
    program_.SetFolder(folder_.Path() + "\\");
  }
  testing_support::TempFolder folder_;
  TestProgram program_;
};

TEST_F(ProgramBaseTest, WindowsAreMadeWhenFirstNeededAndGoInReverse) {
  EXPECT_EQ(program_.first.IfCreated(), nullptr);
  EXPECT_EQ(program_.second->Name(), "Second");
  // Dereferencing the slot makes the window; its address must equal IfCreated, so the slot holds
  // one instance and a second access makes no new one.
  EXPECT_EQ(&*program_.second, program_.second.IfCreated());  // made once
  program_.CreateAllForms();
  program_.CreateAllForms();
  program_.DestroyForms();
  // Second was made first, by the access above, and First by CreateAllForms; the repeated call
  // makes nothing, and destruction runs in reverse creation order.
  EXPECT_EQ(g_events, (std::vector<std::string>{"create Second", "create First", "destroy First", "destroy Second"}));
  EXPECT_EQ(program_.second.IfCreated(), nullptr);
}

TEST_F(ProgramBaseTest, ALateWindowGetsTheTextsOfEveryLanguageAppliedSoFar) {
  program_.LoadLanguage("german");
  EXPECT_EQ(program_.Message(1), "Eins");
  // The German file's messages section has no key 0, so the built-in entry of kMessages is kept.
  EXPECT_EQ(program_.Message(0), "Zero");
  program_.first.Get();
  program_.ApplyLanguage();
  EXPECT_EQ(program_.first->Caption(), "Erstes");
  program_.LoadLanguage("french");
  program_.ApplyLanguage();
  // The French file has no key 1, so First keeps the German text rather than falling back to its
  // built-in caption.
  EXPECT_EQ(program_.first->Caption(), "Erstes");  // a key the new file lacks keeps the text
  // Created after both: German first, then French, as if it had been there all along.
  EXPECT_EQ(program_.second->Caption(), "Second fr");
  EXPECT_EQ(program_.second->Label1->Caption(), "Beschriftung");
  EXPECT_EQ(program_.created, (std::vector<std::string>{"First: First built-in", "Second: Second fr"}));
}

TEST(RunProgramBody, AnEscapingErrorIsShownAndEndsWithOne) {
  ui::ScriptedDialogs dialogs;
  ui::DialogsScope scope(dialogs);
  dialogs.ExpectMessage("Test Program", IDOK);
  // The body throws, so the error is shown under the program title with the exception text and the
  // result is 1; a body that returns yields its own value, as the call with 7 shows.
  EXPECT_EQ(shared::RunProgramBody("Test Program", []() -> int { throw std::runtime_error("no window class"); }), 1);
  EXPECT_TRUE(dialogs.Satisfied());
  ASSERT_EQ(dialogs.Asked().size(), 1u);
  EXPECT_NE(dialogs.Asked()[0].find("no window class"), std::string::npos) << dialogs.Asked()[0];
  EXPECT_EQ(shared::RunProgramBody("Test Program", [] { return 7; }), 7);
}

}  // namespace
