// What every test of this executable stands on: no test may wait on a real dialog (outside a test's
// own scripted dialogs every question fails the running test at once and gets the safe answer), and
// the program-wide folders and switches a test changes are put back after it.
#include <gtest/gtest.h>

#include "tweakmanager/tweak_state.h"
#include "ui/scripted_dialogs.h"

namespace {

class UnexpectedDialogs : public ui::ScriptedDialogs {
 public:
  int MessageDialog(const std::string& text, const std::string& caption, unsigned flags) override {
    return Check(ScriptedDialogs::MessageDialog(text, caption, flags));
  }
  bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override {
    return Check(ScriptedDialogs::InputQuery(caption, prompt, value));
  }
  bool OpenFile(ui::FileDialogOptions& options) override { return Check(ScriptedDialogs::OpenFile(options)); }
  bool SaveFile(ui::FileDialogOptions& options) override { return Check(ScriptedDialogs::SaveFile(options)); }
  bool ColorDialog(ui::Color& color) override { return Check(ScriptedDialogs::ColorDialog(color)); }
  bool FontDialog(ui::Font& font, int minSize, int maxSize) override {
    return Check(ScriptedDialogs::FontDialog(font, minSize, maxSize));
  }
  std::string BrowseForFolder(const std::string& title, unsigned flags, int rootFolder) override {
    return Check(ScriptedDialogs::BrowseForFolder(title, flags, rootFolder));
  }
  ui::ModalResult ShowModal(ui::Form& form) override { return Check(ScriptedDialogs::ShowModal(form)); }

 private:
  template <class T>
  T Check(T answer) {
    if (Failures().size() > reported_) {
      reported_ = Failures().size();
      ADD_FAILURE() << "a real dialog would wait for the user: " << Failures().back();
    }
    return answer;
  }
  size_t reported_ = 0;
};

class NoRealDialogs : public ::testing::Environment {
 public:
  void SetUp() override { previous_ = ui::SetDialogs(&dialogs_); }
  void TearDown() override { ui::SetDialogs(previous_); }

 private:
  UnexpectedDialogs dialogs_;
  ui::Dialogs* previous_ = nullptr;
};

class StateGuard : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    const tweakmanager::TweakState& s = tweakmanager::State();
    saved_ = {s.folders, s.osCode, s.recordMode, s.allUsersMode, s.logEnabled, s.logReading, s.logWriting};
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    tweakmanager::TweakState& s = tweakmanager::State();
    s.folders = saved_.folders;
    s.osCode = saved_.osCode;
    s.recordMode = saved_.recordMode;
    s.allUsersMode = saved_.allUsersMode;
    s.logEnabled = saved_.logEnabled;
    s.logReading = saved_.logReading;
    s.logWriting = saved_.logWriting;
  }
  struct Saved {
    tweakmanager::WorkFolders folders;
    std::string osCode;
    bool recordMode, allUsersMode, logEnabled, logReading, logWriting;
  } saved_{};
};

const bool kRegistered = [] {
  ::testing::AddGlobalTestEnvironment(new NoRealDialogs);
  ::testing::UnitTest::GetInstance()->listeners().Append(new StateGuard);
  return true;
}();

}  // namespace
