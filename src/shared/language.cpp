/*
 * Builds language-file and flag-icon paths under the program's Language folder, lists the language
 * files found there, and fills and reads a numbered message table. Each path is built from
 * SafeLanguageName's result, so a name can only pick a file inside that folder. MessageTable::Fill
 * reads every number from the file and falls back to a built-in default when the key is missing or
 * empty.
 */
#include "shared/language.h"

#include <algorithm>
#include <utility>

#include "sys/files.h"
#include "sys/text.h"

namespace shared {
namespace {

constexpr std::string_view kFallbackLanguage = "english";

// From the last "." of the name, as the class library's ExtractFileExt; empty without one.
std::string_view Extension(std::string_view name) {
  // Only the last dot counts, e.g. "x.tr.LNG" gives ".LNG", which the lowercase comparison then
  // accepts.
  size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

}  // namespace

std::string SafeLanguageName(std::string_view languageName) {
  // An empty name is not replaced, so the path ends in prefix + ".lng".
  if (sys::Contains(languageName, "\\") || sys::Contains(languageName, "/") || sys::Contains(languageName, ":") ||
      sys::Contains(languageName, ".."))
    return std::string(kFallbackLanguage);
  return std::string(languageName);
}

std::string LanguageFilePath(std::string_view programFolder, std::string_view prefix, std::string_view languageName) {
  return std::string(programFolder) + "Language\\" + std::string(prefix) + SafeLanguageName(languageName) + ".lng";
}

std::string FlagIconPath(std::string_view programFolder, std::string_view languageName) {
  return std::string(programFolder) + "Language\\" + SafeLanguageName(languageName) + ".ico";
}

LanguageList ScanLanguageList(std::string_view languageFolder, std::string_view prefix) {
  LanguageList list;
  std::string folder(languageFolder);
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  for (const sys::FolderEntry& entry : sys::ListFolder(folder, "*.*")) {
    if (entry.isDirectory) continue;
    const std::string& name = entry.name;
    if (sys::LowerCase(Extension(name)) != ".lng" || !sys::Contains(name, prefix)) continue;
    std::string path = folder + name;
    // Both keys are read at once, so the three lists gain one entry together and stay aligned.
    sys::IniReader file(path);
    list.displayNames.push_back(file.ReadString("main", "Displayname", ""));
    list.names.push_back(file.ReadString("main", "name", ""));
    list.paths.push_back(path);
  }
  return list;
}

void MessageTable::Fill(const sys::IniSource& file, std::span<const std::string_view> defaults,
                        std::span<const AddedMessage> added) {
  int count = kCount;
  // The table grows to hold the highest added number, e.g. added numbers 121 and 125 give 126
  // entries, and 122 to 124 have no default.
  for (const AddedMessage& m : added) count = std::max(count, m.number + 1);
  std::vector<std::string_view> fallbacks(count);
  // At most kCount designed defaults are copied; a shorter span leaves later numbers without
  // default, a longer one is cut off.
  std::copy_n(defaults.begin(), std::min<size_t>(defaults.size(), kCount), fallbacks.begin());
  for (const AddedMessage& m : added)
    if (m.number >= 0) fallbacks[m.number] = m.text;
  texts_.assign(count, {});
  for (int n = 0; n < count; ++n) {
    std::string text = file.ReadString("messages", sys::IntToStr(n), "");
    // An empty value counts as missing, so a language file cannot blank out a message.
    if (text.empty()) text = fallbacks[n];
    texts_[n] = std::move(text);
  }
}

const std::string& MessageTable::operator[](int n) const {
  static const std::string empty;
  // A number out of range gets a reference to a static empty string that lives as long as the
  // program.
  return n >= 0 && n < static_cast<int>(texts_.size()) ? texts_[n] : empty;
}

std::string ReadCaption(const sys::IniSource& file, std::string_view section, int key, std::string_view currentText) {
  return file.ReadString(section, sys::IntToStr(key), currentText);
}

}  // namespace shared
