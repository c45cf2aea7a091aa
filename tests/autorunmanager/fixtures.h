// What the autorun manager's tests share: the folder list of the prefix and the built-in texts.
#pragma once

#include <string_view>

#include "autorunmanager/command_file.h"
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

// The English texts the engine uses, by number.
inline const shared::MessageTable& Messages() {
  static const shared::MessageTable table = [] {
    static constexpr std::string_view defaults[] = {
        "Are you really won't to remove?", "Can't create, please enter the name!",
        "Can't create, please enter the command!", "Can't create file with such name: ",
        "When writing in file win.ini, command line must not contain space, otherwise record divided by spaces are "
        "interpreted as separate commands!",
        "Running", "Wrong file name!", "The Specified file is not found!", "Stopped", "Running", "Paused",
        "Start pending", "Stop pending", "Continue pending", "Pause pending", "Key", "Command", "Description",
        "Placement", "Company", "Version", "Comments", "Name"};
    shared::MessageTable messages;
    sys::IniReader empty;
    messages.Fill(empty, defaults);
    return messages;
  }();
  return table;
}

}  // namespace autorun_testing
