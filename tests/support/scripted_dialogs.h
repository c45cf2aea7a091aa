// Dialogs for tests: each question is answered by the next expectation in order; a question that
// no expectation waits for is recorded as a failure and gets the safe answer (Cancel, No).
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialogs.h"
#include "ui/form.h"

namespace ui {

class ScriptedDialogs : public Dialogs {
 public:
  enum class Kind { Message, Input, OpenFile, SaveFile, Color, Font, Folder, Modal };

  // text, when not empty, must be part of the question: a message box's caption and text, an
  // input box's caption, prompt and value, a file dialog's title, filter and file name, a font's
  // name, a folder dialog's title, a modal form's name and caption.
  ScriptedDialogs& ExpectMessage(std::string text, int answer);
  // nullopt: the user cancels.
  ScriptedDialogs& ExpectInput(std::string text, std::optional<std::string> value);
  ScriptedDialogs& ExpectOpenFile(std::string text, std::optional<std::string> file, int filterIndex = 1);
  ScriptedDialogs& ExpectSaveFile(std::string text, std::optional<std::string> file, int filterIndex = 1);
  ScriptedDialogs& ExpectColor(std::optional<Color> color);
  ScriptedDialogs& ExpectFont(std::optional<Font> font);
  // An empty folder: the user cancels.
  ScriptedDialogs& ExpectFolder(std::string text, std::string folder);
  // act plays the user on the shown form and returns the modal result.
  ScriptedDialogs& ExpectModal(std::string text, std::function<ModalResult(Form&)> act);

  // Every question asked, as "<kind>: <question>".
  const std::vector<std::string>& Asked() const { return asked_; }
  // The window that owned each question (ChosenDialogOwner), in the order asked.
  const std::vector<HWND>& Owners() const { return owners_; }
  // Questions nobody expected, and expectations whose text the question did not contain.
  const std::vector<std::string>& Failures() const { return failures_; }
  size_t Pending() const { return expected_.size(); }
  // What the program asked the last file dialog for.
  const FileDialogOptions& LastFileOptions() const { return lastFileOptions_; }
  // No failure and every expectation used.
  bool Satisfied() const { return failures_.empty() && expected_.empty(); }

  int MessageDialog(const std::string& text, const std::string& caption, unsigned flags) override;
  bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
  bool OpenFile(FileDialogOptions& options) override;
  bool SaveFile(FileDialogOptions& options) override;
  bool ColorDialog(Color& color) override;
  bool FontDialog(Font& font, int minSize, int maxSize) override;
  std::string BrowseForFolder(const std::string& title, unsigned flags, int rootFolder) override;
  ModalResult ShowModal(Form& form) override;

 private:
  struct Expectation {
    Kind kind = Kind::Message;
    std::string text{};
    int answer = 0;
    std::optional<std::string> value{};
    std::optional<Color> color{};
    std::optional<Font> font{};
    std::function<ModalResult(Form&)> act{};
  };
  // The expectation for the question, or nullopt (recorded as a failure).
  std::optional<Expectation> Next(Kind kind, const std::string& question);
  ScriptedDialogs& Add(Expectation expectation);

  std::deque<Expectation> expected_;
  std::vector<std::string> asked_;
  std::vector<HWND> owners_;
  std::vector<std::string> failures_;
  FileDialogOptions lastFileOptions_;
};

// Installs dialogs while it lives.
class DialogsScope {
 public:
  explicit DialogsScope(Dialogs& dialogs) : previous_(SetDialogs(&dialogs)) {}
  ~DialogsScope() { SetDialogs(previous_); }
  DialogsScope(const DialogsScope&) = delete;
  DialogsScope& operator=(const DialogsScope&) = delete;

 private:
  Dialogs* previous_;
};

}  // namespace ui
