/*
 * Wraps each dialog of ui::ScriptedDialogs so that a question reaching the base's answer turns
 * into a test failure while still getting that answer. A gtest listener keeps one wrapper and
 * installs it as the program's dialogs around every test.
 */
#include "support/no_real_dialogs.h"

namespace testing_support {

template <class T>
T NoRealDialogs::Unexpected::Check(T answer) {
  // Only failures added since the last report are reported, and only the newest by text, so each
  // unscripted question fails the test once; the answer passes through unchanged.
  if (Failures().size() > reported_) {
    reported_ = Failures().size();
    ADD_FAILURE() << "a real dialog would wait for the user: " << Failures().back();
  }
  return answer;
}

int NoRealDialogs::Unexpected::MessageDialog(const std::string& text, const std::string& caption, unsigned flags) {
  return Check(ScriptedDialogs::MessageDialog(text, caption, flags));
}
bool NoRealDialogs::Unexpected::InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  return Check(ScriptedDialogs::InputQuery(caption, prompt, value));
}
bool NoRealDialogs::Unexpected::OpenFile(ui::FileDialogOptions& options) {
  return Check(ScriptedDialogs::OpenFile(options));
}
bool NoRealDialogs::Unexpected::SaveFile(ui::FileDialogOptions& options) {
  return Check(ScriptedDialogs::SaveFile(options));
}
bool NoRealDialogs::Unexpected::ColorDialog(ui::Color& color) { return Check(ScriptedDialogs::ColorDialog(color)); }
bool NoRealDialogs::Unexpected::FontDialog(ui::Font& font, int minSize, int maxSize) {
  return Check(ScriptedDialogs::FontDialog(font, minSize, maxSize));
}
std::string NoRealDialogs::Unexpected::BrowseForFolder(const std::string& title, unsigned flags, int rootFolder) {
  return Check(ScriptedDialogs::BrowseForFolder(title, flags, rootFolder));
}
ui::ModalResult NoRealDialogs::Unexpected::ShowModal(ui::Form& form) { return Check(ScriptedDialogs::ShowModal(form)); }

// Installed afresh before each test: a test that chose the system dialogs does not hand them on.
void NoRealDialogs::OnTestStart(const ::testing::TestInfo&) { ui::SetDialogs(&dialogs_); }
// Installed again after the test, so a test that set other dialogs leaves none of them behind for
// what runs between tests.
void NoRealDialogs::OnTestEnd(const ::testing::TestInfo&) { ui::SetDialogs(&dialogs_); }

}  // namespace testing_support

namespace {

// Appending at static initialisation registers the listener in every executable that links this
// file; gtest takes ownership of it.
const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new testing_support::NoRealDialogs);
  return true;
}();

}  // namespace
