// No test may wait on a real dialog: outside a test's own scripted dialogs every question fails the
// running test at once and gets the safe answer. Linked into every test executable with windows, it
// installs itself before each test.
#pragma once

#include <gtest/gtest.h>

#include "support/scripted_dialogs.h"

namespace testing_support {

class NoRealDialogs : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override;
  void OnTestEnd(const ::testing::TestInfo&) override;

 private:
  class Unexpected : public ui::ScriptedDialogs {
   public:
    int MessageDialog(const std::string& text, const std::string& caption, unsigned flags) override;
    bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
    bool OpenFile(ui::FileDialogOptions& options) override;
    bool SaveFile(ui::FileDialogOptions& options) override;
    bool ColorDialog(ui::Color& color) override;
    bool FontDialog(ui::Font& font, int minSize, int maxSize) override;
    std::string BrowseForFolder(const std::string& title, unsigned flags, int rootFolder) override;
    ui::ModalResult ShowModal(ui::Form& form) override;

   private:
    template <class T>
    T Check(T answer);
    size_t reported_ = 0;
  };

  Unexpected dialogs_;
};

}  // namespace testing_support
