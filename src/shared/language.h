// Language files: one INI file per program and language in the Language folder, texts under numbered
// keys. The naming rule, the language list, the message table and the caption rule shared by all programs.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sys/ini.h"

namespace shared {

// A LanguageName that could leave the Language folder (holding "\", "/", ":" or "..") reads as "english".
std::string SafeLanguageName(std::string_view languageName);

// programFolder (ending in a backslash) + "Language\" + prefix + languageName + ".lng".
std::string LanguageFilePath(std::string_view programFolder, std::string_view prefix, std::string_view languageName);
// programFolder + "Language\" + languageName + ".ico".
std::string FlagIconPath(std::string_view programFolder, std::string_view languageName);

// One entry per language file, in folder-listing order; the three lists run in parallel.
struct LanguageList {
  std::vector<std::string> displayNames;  // [main] Displayname
  std::vector<std::string> names;         // [main] name
  std::vector<std::string> paths;         // full file paths
};

// Files (not folders) of languageFolder whose extension is ".lng" in any case and whose name contains
// prefix with regard to case, anywhere. A missing folder gives an empty list.
LanguageList ScanLanguageList(std::string_view languageFolder, std::string_view prefix);

// A text that a program shows beyond its designed message table, kept at a number the table leaves
// free so that a language file can give it too.
struct AddedMessage {
  int number;
  std::string_view text;  // the built-in English text
};

// Section "messages", keys "0" to "120", and the added texts' numbers past 120: a missing or empty key
// takes the default of its number (the designed defaults from 0 on, then the added texts at their
// numbers); other numbers stay empty.
class MessageTable {
 public:
  static constexpr int kCount = 121;  // the designed table
  void Fill(const sys::IniSource& file, std::span<const std::string_view> defaults,
            std::span<const AddedMessage> added = {});
  // Empty for a number the table does not hold.
  const std::string& operator[](int n) const;

 private:
  std::vector<std::string> texts_ = std::vector<std::string>(kCount);
};

// Caption rule: a missing key keeps the control's current text, a present empty key makes it empty.
std::string ReadCaption(const sys::IniSource& file, std::string_view section, int key, std::string_view currentText);

}  // namespace shared
