// The tweak manager's language-file prefix and its built-in message texts.
#pragma once

#include <span>
#include <string_view>

#include "shared/language.h"

namespace tweakmanager {

inline constexpr std::string_view kLanguagePrefix = "telquara_";

// The built-in texts of messages 0 to 66.
std::span<const std::string_view> DefaultMessages();
// Texts shown beyond them, at numbers of their own from 71 on.
std::span<const shared::AddedMessage> AddedMessages();
// The message table of the built-in texts alone: what the engines say until their user gives the
// language's table.
const shared::MessageTable& BuiltInMessages();

}  // namespace tweakmanager
