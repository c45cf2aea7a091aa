// Opens the system registry editor at a key, and at a value of it, by typing the path into its tree
// and the value's name into its list.
#pragma once

#include <string_view>

namespace shared {

// keyText is the root's full name and the key path ("HKEY_LOCAL_MACHINE\SOFTWARE\..."); an empty
// valueName selects no value. Gives up silently when the editor cannot be started or its windows
// are not found; a path the tree cannot follow leaves it where the typing stopped.
void JumpToRegistryKey(std::string_view keyText, std::string_view valueName);

}  // namespace shared
