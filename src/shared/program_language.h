// A program's language: the list of its language files, the open language file and its message table.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "shared/language.h"
#include "sys/ini.h"

namespace shared {

class ProgramLanguage {
 public:
  // prefix: the program's language-file prefix ("telquara_"); defaults: its built-in messages.
  // added: the texts it shows beyond its designed messages.
  ProgramLanguage(std::string_view prefix, std::span<const std::string_view> defaults,
                  std::span<const AddedMessage> added = {})
      : prefix_(prefix), defaults_(defaults), added_(added) {}

  // Scans the Language folder, takes languageName (an unsafe one as "english"), opens the language file
  // (a missing one reads as empty), lets processMessages run once when given, and fills the message table.
  void Load(std::string_view programFolder, std::string_view languageName,
            const std::function<void()>& processMessages = {});

  const std::string& Prefix() const { return prefix_; }
  const std::string& Name() const { return name_; }
  const sys::IniReader& File() const { return *file_; }
  // The same file, kept beyond the next Load.
  std::shared_ptr<const sys::IniReader> SharedFile() const { return file_; }
  const LanguageList& List() const { return list_; }
  // Text of message n; empty for a number the table does not hold.
  const std::string& Message(int n) const { return messages_[n]; }
  const MessageTable& Messages() const { return messages_; }

 private:
  std::string prefix_;
  std::span<const std::string_view> defaults_;
  std::span<const AddedMessage> added_;
  std::string name_;
  std::shared_ptr<const sys::IniReader> file_ = std::make_shared<sys::IniReader>();
  LanguageList list_;
  MessageTable messages_;
};

}  // namespace shared
