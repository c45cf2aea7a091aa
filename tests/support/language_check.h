// Checks of the shipped language files: every key a program reads is there, and the texts its windows
// show are made of the file's texts.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/language.h"
#include "support/visible_texts.h"
#include "sys/ini.h"

namespace testing_support {

// The languages the suite ships a file of for every program.
inline constexpr std::string_view kShippedLanguages[] = {"english", "german"};

// The shipped content, staged beside the tests: content\ + relativePath.
std::string ShippedContent(std::string_view relativePath);
// The shipped file (content\Language) of a program's prefix and a language.
std::string ShippedLanguageFile(std::string_view prefix, std::string_view language);

// Copies the shipped file into programFolder (ending in a backslash) + "Language\".
void CopyShippedLanguageFile(const std::string& programFolder, std::string_view prefix, std::string_view language);

// The keys of one section a program reads, written as in "0-39 41-50 56 67-70".
struct SectionKeys {
  std::string_view section;
  std::string_view keys;
};

// "section/key" of every key of the table that the file lacks.
std::vector<std::string> MissingKeys(const sys::IniSource& file, std::span<const SectionKeys> table);

// "messages/n" of every message with a built-in text (the designed ones from 0 on, and the added ones)
// that the file lacks.
std::vector<std::string> MissingMessages(const sys::IniSource& file, size_t designedCount,
                                         std::span<const shared::AddedMessage> added);

// The values of every section of a language file: a text is covered when each of its words lies in a
// value that stands in it as a whole (bounded by no letter or digit); texts may be joined from several
// values and hold figures and punctuation of their own.
class FileTexts {
 public:
  explicit FileTexts(const sys::IniSource& file);
  // Words that are not the language's (file names shown as they are, for example) count as covered.
  void Allow(std::initializer_list<std::string_view> words);
  void Allow(const std::vector<std::string>& words);
  // The letters of the text left over when the values are taken out; empty when it is covered.
  std::string Uncovered(std::string_view text) const;

 private:
  std::vector<std::wstring> values_;  // longest first
};

// The form's texts, walked with the form counted as shown (a dialog need not be open): a test failure
// for each one that the file does not cover, hidden ones included (a page or menu item shown later),
// and for each shown one that does not fit its control. Texts the controls never show and those that
// isData selects (names of files, keys and the like) are left out.
void ExpectTextsFromFile(const ui::Form& form, const FileTexts& file, std::string_view language,
                         const std::function<bool(const VisibleText&)>& isData = {});

// Describe() of each text that the file does not cover, leaving out those that skip selects.
std::vector<std::string> TextsNotFromFile(const std::vector<VisibleText>& texts, const FileTexts& file,
                                          const std::function<bool(const VisibleText&)>& skip = {});

}  // namespace testing_support
