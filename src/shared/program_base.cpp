/*
 * Ties window slots to their program and keeps the program's language and window lifetimes. A slot
 * registers itself when constructed; Create makes its window, records it in creation order,
 * applies every language file applied so far, then calls FormCreated. ApplyLanguage records the
 * current file and applies it to each created window, and DestroyForms frees them newest first.
 */
#include "shared/program_base.h"

#include "sys/files.h"
#include "ui/dialogs.h"

namespace shared {

// Slots register in construction order, which is the declared order CreateAllForms walks.
FormSlotBase::FormSlotBase(ProgramBase& program) : program_(program) { program.slots_.push_back(this); }

ui::Form& FormSlotBase::Create() {
  form_ = Make();
  program_.created_.push_back(this);
  // Files are applied oldest first, so a window made late ends with the same texts as those made
  // earlier.
  for (const auto& file : program_.appliedLanguages_) program_.ApplyTexts(*form_, LanguageApplier(*file));
  program_.FormCreated(*form_);
  return *form_;
}

ProgramBase::ProgramBase(std::string title, std::string_view languagePrefix,
                         std::span<const std::string_view> defaultMessages, std::span<const AddedMessage> addedMessages)
    : title_(std::move(title)), language_(languagePrefix, defaultMessages, addedMessages) {
  SetExecutablePath(sys::ModuleFileName());
}

ProgramBase::~ProgramBase() { DestroyForms(); }

void ProgramBase::SetExecutablePath(std::string path) {
  executable_ = std::move(path);
  SetFolder(sys::IncludeTrailingBackslash(sys::ExtractFilePath(executable_)));
}

void ProgramBase::SetFolder(std::string folder) {
  folder_ = std::move(folder);
  languageFolder_ = folder_ + "Language\\";
}

void ProgramBase::LoadLanguage(std::string_view languageName, const std::function<void()>& processMessages) {
  language_.Load(folder_, languageName, processMessages);
}

void ProgramBase::ApplyLanguage() {
  std::shared_ptr<const sys::IniReader> file = language_.SharedFile();
  // Calling ApplyLanguage again without a new Load adds no second entry, so later windows do not
  // get that file twice.
  if (appliedLanguages_.empty() || appliedLanguages_.back() != file) appliedLanguages_.push_back(file);
  LanguageApplier texts(*file);
  // By index: a window that another one's texts need is created on the way, with these texts already.
  for (size_t i = 0; i < created_.size(); ++i) ApplyTexts(*created_[i]->form_, texts);
}

void ProgramBase::ForEachAppliedLanguage(const std::function<void(const LanguageApplier&)>& apply) const {
  for (const auto& file : appliedLanguages_) apply(LanguageApplier(*file));
}

void ProgramBase::CreateAllForms() {
  for (FormSlotBase* slot : slots_)
    if (!slot->form_) slot->Create();
}

void ProgramBase::DestroyForms() {
  while (!created_.empty()) {
    FormSlotBase* slot = created_.back();
    created_.pop_back();
    ui::Form* form = slot->form_;
    // The slot is cleared before Free, so Created() reads nullptr from then on and a later Get
    // makes a fresh window.
    slot->form_ = nullptr;
    form->Free();
  }
}

int RunProgramBody(std::string_view title, const std::function<int()>& body) {
  try {
    return body();
  } catch (...) {
    ui::CurrentDialogs().MessageDialog(ui::ErrorMessage(std::current_exception()), std::string(title),
                                       MB_OK | MB_ICONERROR);
    return 1;
  }
}

}  // namespace shared
