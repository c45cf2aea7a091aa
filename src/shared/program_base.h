// What every program of the suite starts from: its title, the executable and the folder it runs from (the
// ProgramFolder), what main.dll tells of the system, its language (language list, language file, message
// table) and its windows. The windows are declared
// in their designed order as slots; each is created once, when it is first needed, gets the texts of
// every language applied so far, and the windows are destroyed in the reverse order of their creation.
// A window is destroyed only through its program.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "shared/language_applier.h"
#include "shared/program_language.h"
#include "ui/application.h"
#include "ui/form.h"

namespace shared {

class ProgramBase;

// The operating system as main.dll's getos tells it: the OsCode ("XP") and whether it is of the NT family.
struct SystemOs {
  std::string code;
  bool isNt = false;
};

class FormSlotBase {
 public:
  FormSlotBase(const FormSlotBase&) = delete;
  FormSlotBase& operator=(const FormSlotBase&) = delete;

  // The window once created; nullptr before.
  ui::Form* Created() const { return form_; }

 protected:
  explicit FormSlotBase(ProgramBase& program);
  ~FormSlotBase() = default;
  ui::Form& Create();
  ProgramBase& Owner() const { return program_; }

 private:
  friend class ProgramBase;
  virtual ui::Form* Make() = 0;

  ProgramBase& program_;
  ui::Form* form_ = nullptr;
};

// A window of the program, made through the application on first use. T's constructor takes the owner; with
// a Program type it takes the owner and the program as that type, its own program class.
template <class T, class Program = void>
class FormSlot final : public FormSlotBase {
 public:
  explicit FormSlot(ProgramBase& program) : FormSlotBase(program) {}

  T& Get() { return static_cast<T&>(Created() ? *Created() : Create()); }
  T& operator*() { return Get(); }
  T* operator->() { return &Get(); }
  // The window when it has been created; nullptr before (for work that only concerns an existing window).
  T* IfCreated() const { return static_cast<T*>(Created()); }

 private:
  ui::Form* Make() override {
    if constexpr (std::is_void_v<Program>)
      return &ui::App().CreateForm<T>();
    else
      return &ui::App().CreateForm<T>(static_cast<Program&>(Owner()));
  }
};

class ProgramBase {
 public:
  // languagePrefix: the program's language-file prefix; defaultMessages: its built-in message texts;
  // addedMessages: the texts it shows beyond them.
  ProgramBase(std::string title, std::string_view languagePrefix, std::span<const std::string_view> defaultMessages,
              std::span<const AddedMessage> addedMessages = {});
  virtual ~ProgramBase();
  ProgramBase(const ProgramBase&) = delete;
  ProgramBase& operator=(const ProgramBase&) = delete;

  // The application title (the single-instance check compares window texts with it).
  const std::string& Title() const { return title_; }
  // The running executable (at first the module's own file); the ProgramFolder follows it.
  const std::string& ExecutablePath() const { return executable_; }
  void SetExecutablePath(std::string path);
  // The ProgramFolder: the executable's folder, ending in a backslash; the Language folder follows it.
  const std::string& Folder() const { return folder_; }
  void SetFolder(std::string folder);
  // Folder() + "Language\".
  const std::string& LanguageFolder() const { return languageFolder_; }

  // The operating system and the suite's language name: main.dll's getos and get_lang_name in a program
  // that calls AskMainDll, unless a test replaces them.
  std::function<SystemOs()> queryOs;
  std::function<std::string()> queryLanguage;

  const ProgramLanguage& Language() const { return language_; }
  // Loads the language of that LanguageName from the ProgramFolder; processMessages runs once between
  // opening the language file and filling the message table.
  void LoadLanguage(std::string_view languageName, const std::function<void()>& processMessages = {});
  const std::string& Message(int n) const { return language_.Message(n); }

  // Texts of the current language file for every window created so far; a window created later gets
  // the texts of every language applied up to then, in order.
  void ApplyLanguage();

  // Creates each declared window not created yet, in the declared order.
  void CreateAllForms();
  // Destroys the created windows, the last created first.
  void DestroyForms();

 protected:
  // Points queryOs and queryLanguage at main.dll (defined apart: a program without main.dll links none of it).
  void AskMainDll();
  // The texts of one window from a language file.
  virtual void ApplyTexts(ui::Form& form, const LanguageApplier& texts) {}
  // Runs when a window has been created and has its texts, before the code that asked for it uses it.
  virtual void FormCreated(ui::Form& form) {}
  // Runs apply with the texts of every language applied so far, in order: for the part of a window
  // built after its texts were applied.
  void ForEachAppliedLanguage(const std::function<void(const LanguageApplier&)>& apply) const;

 private:
  friend class FormSlotBase;

  std::string title_;
  std::string executable_;
  std::string folder_;
  std::string languageFolder_;
  ProgramLanguage language_;
  std::vector<std::shared_ptr<const sys::IniReader>> appliedLanguages_;
  std::vector<FormSlotBase*> slots_;    // declared order
  std::vector<FormSlotBase*> created_;  // creation order
};

// Runs a program body with its failures shown: an error that escapes it (a window that cannot be created,
// a file that cannot be read) is shown under the title and ends the body with exit code 1.
int RunProgramBody(std::string_view title, const std::function<int()>& body);

}  // namespace shared
