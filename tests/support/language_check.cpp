/*
 * Supports the language-file tests: it locates shipped content beside the tests, copies a
 * program's language file into a program folder, lists the keys and messages a file lacks, and
 * checks that a form's texts are built from the file's values. FileTexts keeps every value holding
 * a letter, longest first. Uncovered blanks out each whole-word occurrence of each value in turn
 * and returns whatever letters remain. ExpectTextsFromFile gathers a form's texts, fails for each
 * uncovered one through TextsNotFromFile, and separately fails for each shown text that overflows
 * its control.
 */
#include "support/language_check.h"

#include <windows.h>

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "support/program_process.h"
#include "support/text_fit.h"
#include "sys/text.h"

namespace testing_support {
namespace {

// Letters and digits, as the system classes them, make up words; a value next to a space or
// punctuation stands as a whole.
bool IsWordCharacter(wchar_t c) { return IsCharAlphaNumericW(c); }

bool HasLetter(std::wstring_view text) {
  return std::any_of(text.begin(), text.end(), [](wchar_t c) { return IsCharAlphaW(c); });
}

// If the text does not begin with a number, from_chars leaves n untouched and -1 comes back.
int Number(std::string_view text) {
  int n = -1;
  std::from_chars(text.data(), text.data() + text.size(), n);
  return n;
}

}  // namespace

std::string ShippedContent(std::string_view relativePath) {
  return sys::Narrow((TestsFolder() / "content").wstring()) + "\\" + std::string(relativePath);
}

std::string ShippedLanguageFile(std::string_view prefix, std::string_view language) {
  return ShippedContent("Language\\" + std::string(prefix) + std::string(language) + ".lng");
}

void CopyShippedLanguageFile(const std::string& programFolder, std::string_view prefix, std::string_view language) {
  namespace fs = std::filesystem;
  fs::path shipped(sys::Widen(ShippedLanguageFile(prefix, language)));
  fs::path folder = fs::path(sys::Widen(programFolder)) / "Language";
  // The Language folder is made if it is missing, and an older copy of the file is replaced.
  fs::create_directories(folder);
  fs::copy_file(shipped, folder / shipped.filename(), fs::copy_options::overwrite_existing);
}

// Each space-separated item is one key or an inclusive range: "0-2 5" checks keys 0, 1, 2 and 5;
// doubled spaces give empty items, which are skipped.
std::vector<std::string> MissingKeys(const sys::IniSource& file, std::span<const SectionKeys> table) {
  std::vector<std::string> missing;
  for (const SectionKeys& entry : table) {
    std::string_view keys = entry.keys;
    while (!keys.empty()) {
      size_t end = keys.find(' ');
      std::string_view range = keys.substr(0, end);
      // When no space is left, the last item is taken and keys becomes empty, which ends the loop.
      keys = end == std::string_view::npos ? std::string_view() : keys.substr(end + 1);
      if (range.empty()) continue;
      size_t dash = range.find('-');
      int first = Number(range.substr(0, dash));
      int last = dash == std::string_view::npos ? first : Number(range.substr(dash + 1));
      for (int key = first; key <= last; ++key)
        if (!file.ValueExists(entry.section, std::to_string(key)))
          missing.push_back(std::string(entry.section) + "/" + std::to_string(key));
    }
  }
  return missing;
}

std::vector<std::string> MissingMessages(const sys::IniSource& file, size_t designedCount,
                                         std::span<const shared::AddedMessage> added) {
  std::vector<int> numbers;
  // The designed messages are numbered from 0, so a count of 3 plus an added 50 checks 0, 1, 2 and
  // 50.
  for (size_t n = 0; n < designedCount; ++n) numbers.push_back(static_cast<int>(n));
  for (const shared::AddedMessage& m : added) numbers.push_back(m.number);
  std::vector<std::string> missing;
  for (int n : numbers)
    if (!file.ValueExists("messages", std::to_string(n))) missing.push_back("messages/" + std::to_string(n));
  return missing;
}

FileTexts::FileTexts(const sys::IniSource& file) {
  for (const std::string& section : file.ReadSections())
    for (const std::string& key : file.ReadSection(section)) {
      std::wstring value = sys::Widen(WithoutAccessKeys(file.ReadString(section, key, "")));
      // Values with no letter (figures only) are not kept, so they cannot cover anything.
      if (HasLetter(value)) values_.push_back(std::move(value));
    }
  // Longest first means a long value is blanked before a shorter value inside it can split it;
  // "Open file" is removed whole before "Open" is tried.
  std::sort(values_.begin(), values_.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
}

void FileTexts::Allow(std::initializer_list<std::string_view> words) {
  Allow(std::vector<std::string>(words.begin(), words.end()));
}

void FileTexts::Allow(const std::vector<std::string>& words) {
  for (const std::string& word : words) values_.push_back(sys::Widen(WithoutAccessKeys(word)));
  // The added words join the longest-first order; the stable sort keeps the earlier order among
  // values of equal length.
  std::stable_sort(values_.begin(), values_.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
}

std::string FileTexts::Uncovered(std::string_view text) const {
  std::wstring rest = sys::Widen(text);
  // One character is a glyph (a panel's close button "x"), not a word.
  if (rest.size() == 1) return {};
  for (const std::wstring& value : values_) {
    // The search resumes one character past each hit, so overlapping occurrences are found too.
    for (size_t at = rest.find(value); at != std::wstring::npos; at = rest.find(value, at + 1)) {
      size_t end = at + value.size();
      // A hit counts only when no letter or digit touches it on either side; "Pfade" inside
      // "Pfadeliste" is not taken out.
      bool bounded = (at == 0 || !IsWordCharacter(rest[at - 1])) && (end == rest.size() || !IsWordCharacter(rest[end]));
      if (!bounded) continue;
      std::fill(rest.begin() + static_cast<std::ptrdiff_t>(at), rest.begin() + static_cast<std::ptrdiff_t>(end), L' ');
    }
  }
  // Only letters left over count: "Save 3" with the value "Save" leaves " 3", which is covered.
  return HasLetter(rest) ? sys::Narrow(rest) : std::string();
}

std::vector<std::string> TextsNotFromFile(const std::vector<VisibleText>& texts, const FileTexts& file,
                                          const std::function<bool(const VisibleText&)>& skip) {
  std::vector<std::string> found;
  for (const VisibleText& text : texts)
    if ((!skip || !skip(text)) && !file.Uncovered(text.text).empty()) found.push_back(Describe(text));
  return found;
}

void ExpectTextsFromFile(const ui::Form& form, const FileTexts& file, std::string_view language,
                         const std::function<bool(const VisibleText&)>& isData) {
  std::vector<VisibleText> texts = CollectVisibleTexts(form);
  // A form that yields no texts fails too, since otherwise it would pass without anything being
  // checked.
  EXPECT_FALSE(texts.empty()) << form.Name();
  // Hidden texts are still checked for coverage; only those the controls never show and those
  // isData picks are skipped.
  auto skip = [&](const VisibleText& t) { return t.unseen || (isData && isData(t)); };
  EXPECT_EQ(TextsNotFromFile(texts, file, skip), std::vector<std::string>()) << form.Name() << " in " << language;
  for (const VisibleText& t : texts) {
    // Fit is checked only for texts actually on screen.
    if (t.hidden || t.unseen) continue;
    EXPECT_EQ(TextOverflow(t), 0) << Describe(t) << " in " << language;
  }
}

}  // namespace testing_support
