/*
 * Load rebuilds a program's language in order: language list, safe name, a new file object
 * (holders of the earlier SharedFile keep the old one), callback, then messages from it.
 */
#include "shared/program_language.h"

namespace shared {

void ProgramLanguage::Load(std::string_view programFolder, std::string_view languageName,
                           const std::function<void()>& processMessages) {
  list_ = ScanLanguageList(std::string(programFolder) + "Language", prefix_);
  name_ = SafeLanguageName(languageName);
  file_ = std::make_shared<sys::IniReader>(LanguageFilePath(programFolder, prefix_, name_));
  if (processMessages) processMessages();
  messages_.Fill(*file_, defaults_, added_);
}

}  // namespace shared
