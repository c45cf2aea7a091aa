// What the autorun manager's tests share: the folder list of the prefix and the built-in texts.
#pragma once

#include <string_view>

#include "autorunmanager/command_file.h"
#include "autorunmanager/texts.h"
#include "shared/language.h"
#include "sys/ini.h"
#include "sys/registry.h"

namespace autorun_testing {

inline const autorun::FolderList& Folders() {
  static const autorun::FolderList folders = [] {
    sys::Registry registry;
    return autorun::LoadFolderList(registry);
  }();
  return folders;
}

// The built-in texts, by number.
inline const shared::MessageTable& Messages() {
  static const shared::MessageTable table = [] {
    shared::MessageTable messages;
    sys::IniReader empty;
    messages.Fill(empty, autorun::kDefaultMessages, autorun::AddedMessages());
    return messages;
  }();
  return table;
}

}  // namespace autorun_testing
