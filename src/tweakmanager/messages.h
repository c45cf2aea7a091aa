// The tweak manager's language: the language list, the open language file and the message table.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "shared/language.h"
#include "sys/ini.h"

namespace tweakmanager {

inline constexpr std::string_view kLanguagePrefix = "telquara_";

// The built-in texts of messages 0 to 66.
std::span<const std::string_view> DefaultMessages();

class Language {
 public:
  // Scans the Language folder, takes languageName (an unsafe one as "english"), opens the language file
  // (a missing one reads as empty), lets processMessages run once when given, and fills the message table.
  void Load(std::string_view programFolder, std::string_view languageName,
            const std::function<void()>& processMessages = {});

  const std::string& Name() const { return name_; }
  const sys::IniReader& File() const { return file_; }
  const shared::LanguageList& List() const { return list_; }
  const std::string& Message(int n) const { return messages_[n]; }

 private:
  std::string name_;
  sys::IniReader file_;
  shared::LanguageList list_;
  shared::MessageTable messages_;
};

// The program's one language, replaced by each LoadMessages.
Language& CurrentLanguage();
// languageName is what get_lang_name returns.
void LoadMessages(std::string_view programFolder, std::string_view languageName,
                  const std::function<void()>& processMessages = {});
// Text of message n of the current language; empty outside 0 to 120.
const std::string& Message(int n);

}  // namespace tweakmanager
