// The tweak manager's language-file prefix and its built-in message texts.
#pragma once

#include <span>
#include <string_view>

namespace tweakmanager {

inline constexpr std::string_view kLanguagePrefix = "telquara_";

// The built-in texts of messages 0 to 66.
std::span<const std::string_view> DefaultMessages();

}  // namespace tweakmanager
