// Shortcuts whose target path holds characters outside the ANSI code page.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// A folder name in Cyrillic, Greek and CJK letters, none of which the ANSI code page holds.
inline constexpr std::string_view kWideFolderName = "Ёлка αβγ 中文";

// A shortcut file's bytes without its item list: only the link information then spells the target, in
// the ANSI code page. Bytes without an item list stay as they are.
inline std::string WithoutItemList(std::string bytes) {
  auto u16 = [&](size_t at) { return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8; };
  if (bytes.size() < 0x4E || !(bytes[0x14] & 0x01)) return bytes;
  bytes[0x14] = static_cast<char>(bytes[0x14] & ~0x01);
  bytes.erase(0x4C, 2 + static_cast<size_t>(u16(0x4C)));
  return bytes;
}

}  // namespace testing_support
