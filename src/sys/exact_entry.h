// One entry of a folder named exactly as it was listed: the "\\?\" form of its full path, which the
// system takes as it stands (no trailing dots or blanks dropped, no "." or ".." resolved, no device
// names), and its attributes read and set on the entry itself, a link's own rather than its target's.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace sys {

// "\\?\C:\dir\name" for "C:\dir\name", "\\?\UNC\server\share\name" for "\\server\share\name"; a path
// that is not a full one, or that is in that form already, stays as it is.
std::string ExactPath(std::string_view path);

// The attributes of the entry itself; nullopt when it is not there.
std::optional<DWORD> EntryAttributes(std::string_view path);
// Gives the entry itself these attributes, through a handle opened on it; the bits that tell what the
// entry is (folder, link, compressed, ...) are not set this way and stay as they are.
bool SetEntryAttributes(std::string_view path, DWORD attributes);

}  // namespace sys
