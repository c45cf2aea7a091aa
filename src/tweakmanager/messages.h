// The tweak manager's language: the language list, the open language file and the message table.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "shared/program_language.h"

namespace tweakmanager {

inline constexpr std::string_view kLanguagePrefix = "telquara_";

// The built-in texts of messages 0 to 66.
std::span<const std::string_view> DefaultMessages();

using Language = shared::ProgramLanguage;

// The program's one language, replaced by each LoadMessages.
Language& CurrentLanguage();
// languageName is what get_lang_name returns.
void LoadMessages(std::string_view programFolder, std::string_view languageName,
                  const std::function<void()>& processMessages = {});
// Text of message n of the current language; empty outside 0 to 120.
const std::string& Message(int n);

}  // namespace tweakmanager
