/*
 * Dialog requests are answered from a queue of expectations that tests build with the chained
 * Expect methods. Every request goes through Next, which logs the question as "<kind>: <question>"
 * together with ChosenDialogOwner(). Next pops the front expectation only if its kind matches and
 * its text, when not empty, appears in the question. On a mismatch or an empty queue it records a
 * failure and leaves the queue untouched, so later expectations are not shifted. The caller then
 * refuses: a non-committing button, false, an empty folder or Cancel.
 */
#include "support/scripted_dialogs.h"

namespace ui {
namespace {

// These labels prefix the texts in Asked() and Failures(); "?" only appears for a value outside
// the enum.
const char* KindName(ScriptedDialogs::Kind kind) {
  switch (kind) {
    case ScriptedDialogs::Kind::Message:
      return "message";
    case ScriptedDialogs::Kind::Input:
      return "input";
    case ScriptedDialogs::Kind::OpenFile:
      return "open file";
    case ScriptedDialogs::Kind::SaveFile:
      return "save file";
    case ScriptedDialogs::Kind::Color:
      return "colour";
    case ScriptedDialogs::Kind::Font:
      return "font";
    case ScriptedDialogs::Kind::Folder:
      return "folder";
    case ScriptedDialogs::Kind::Modal:
      return "modal";
  }
  return "?";
}

// The answer that commits to nothing.
int SafeAnswer(unsigned flags) {
  // MB_TYPEMASK keeps only the button set. MB_YESNO has no Cancel and gets IDNO; MB_YESNOCANCEL,
  // MB_OKCANCEL and every other set get IDCANCEL.
  switch (flags & MB_TYPEMASK) {
    case MB_OK:
      return IDOK;
    case MB_YESNO:
      return IDNO;
    case MB_ABORTRETRYIGNORE:
      return IDABORT;
    default:
      return IDCANCEL;
  }
}

}  // namespace

ScriptedDialogs& ScriptedDialogs::Add(Expectation expectation) {
  expected_.push_back(std::move(expectation));
  return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectMessage(std::string text, int answer) {
  // Fields not named keep the defaults from Expectation, so a message expectation carries no
  // value, colour, font or act.
  return Add({.kind = Kind::Message, .text = std::move(text), .answer = answer});
}

ScriptedDialogs& ScriptedDialogs::ExpectInput(std::string text, std::optional<std::string> value) {
  return Add({.kind = Kind::Input, .text = std::move(text), .value = std::move(value)});
}

ScriptedDialogs& ScriptedDialogs::ExpectOpenFile(std::string text, std::optional<std::string> file, int filterIndex) {
  // File expectations reuse answer to carry the filter index that is handed back to the program.
  return Add({.kind = Kind::OpenFile, .text = std::move(text), .answer = filterIndex, .value = std::move(file)});
}

ScriptedDialogs& ScriptedDialogs::ExpectSaveFile(std::string text, std::optional<std::string> file, int filterIndex) {
  return Add({.kind = Kind::SaveFile, .text = std::move(text), .answer = filterIndex, .value = std::move(file)});
}

ScriptedDialogs& ScriptedDialogs::ExpectColor(std::optional<Color> color) {
  return Add({.kind = Kind::Color, .color = color});
}

ScriptedDialogs& ScriptedDialogs::ExpectFont(std::optional<Font> font) {
  return Add({.kind = Kind::Font, .font = std::move(font)});
}

ScriptedDialogs& ScriptedDialogs::ExpectFolder(std::string text, std::string folder) {
  return Add({.kind = Kind::Folder, .text = std::move(text), .value = std::move(folder)});
}

ScriptedDialogs& ScriptedDialogs::ExpectModal(std::string text, std::function<ModalResult(Form&)> act) {
  return Add({.kind = Kind::Modal, .text = std::move(text), .act = std::move(act)});
}

std::optional<ScriptedDialogs::Expectation> ScriptedDialogs::Next(Kind kind, const std::string& question) {
  std::string asked = std::string(KindName(kind)) + ": " + question;
  asked_.push_back(asked);
  // asked_ and owners_ grow by one for every question, matched or not, so their indexes stay
  // aligned.
  owners_.push_back(ChosenDialogOwner());
  if (expected_.empty()) {
    failures_.push_back("unexpected " + asked);
    return std::nullopt;
  }
  const Expectation& next = expected_.front();
  // Matching is by substring: text "Save" matches the question "Confirm\nSave changes?".
  if (next.kind != kind || (!next.text.empty() && question.find(next.text) == std::string::npos)) {
    failures_.push_back("expected " + std::string(KindName(next.kind)) + " with \"" + next.text + "\", asked " + asked);
    return std::nullopt;
  }
  // The expectation is moved out before pop_front, because next refers into the deque.
  Expectation found = std::move(expected_.front());
  expected_.pop_front();
  return found;
}

int ScriptedDialogs::MessageDialog(const std::string& text, const std::string& caption, unsigned flags) {
  auto e = Next(Kind::Message, caption + "\n" + text);
  return e ? e->answer : SafeAnswer(flags);
}

bool ScriptedDialogs::InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  // The prefilled value is part of the question, so an expectation can check it. A nullopt value
  // stands for a cancel and leaves value unchanged.
  auto e = Next(Kind::Input, caption + "\n" + prompt + "\n" + value);
  if (!e || !e->value) return false;
  value = *e->value;
  return true;
}

bool ScriptedDialogs::OpenFile(FileDialogOptions& options) {
  // This is saved before the question and before fileName is overwritten, so it holds what the
  // program asked for, even when the question fails.
  lastFileOptions_ = options;
  auto e = Next(Kind::OpenFile, options.title + "\n" + options.filter + "\n" + options.fileName);
  if (!e || !e->value) return false;
  options.fileName = *e->value;
  options.filterIndex = e->answer;
  return true;
}

bool ScriptedDialogs::SaveFile(FileDialogOptions& options) {
  lastFileOptions_ = options;
  auto e = Next(Kind::SaveFile, options.title + "\n" + options.filter + "\n" + options.fileName);
  if (!e || !e->value) return false;
  options.fileName = *e->value;
  options.filterIndex = e->answer;
  return true;
}

bool ScriptedDialogs::ColorDialog(Color& color) {
  // The question is empty and ExpectColor sets no text, so only the kind is compared.
  auto e = Next(Kind::Color, {});
  if (!e || !e->color) return false;
  color = *e->color;
  return true;
}

bool ScriptedDialogs::FontDialog(Font& font, int minSize, int maxSize) {
  // Only the current font name forms the question; minSize and maxSize are not checked.
  auto e = Next(Kind::Font, font.name);
  if (!e || !e->font) return false;
  font = *e->font;
  return true;
}

std::string ScriptedDialogs::BrowseForFolder(const std::string& title, unsigned flags, int rootFolder) {
  auto e = Next(Kind::Folder, title);
  // The result is empty both for a failed question and for an expectation with an empty folder.
  return e && e->value ? *e->value : std::string();
}

ModalResult ScriptedDialogs::ShowModal(Form& form) {
  auto e = Next(Kind::Modal, form.Name() + "\n" + form.Caption());
  if (!e) return ModalResult::Cancel;
  // A matched expectation without act still runs the form modally and closes it with Cancel. A
  // failed question never shows the form.
  return form.RunModal(e->act ? e->act : [](Form&) { return ModalResult::Cancel; });
}

}  // namespace ui
