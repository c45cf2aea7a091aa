// The single-instance check by window title.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string_view>

namespace shared {

// How a window's text is compared with the title: exactly, or both lower-cased first.
enum class TitleCase { kExact, kIgnored };

// Walks the top-level windows from the first of ownWindow's z-order (the first top-level window when
// ownWindow is null) and returns the first one that is neither ownWindow nor owned and whose text (at
// most 256 characters) equals title; null when there is none.
HWND FindRunningCopy(std::string_view title, HWND ownWindow, TitleCase compare = TitleCase::kExact);
// The same, skipping each of this program's own windows.
HWND FindRunningCopy(std::string_view title, std::initializer_list<HWND> ownWindows,
                     TitleCase compare = TitleCase::kExact);

// When another copy's window carries the title: restores it, brings it to the foreground and ends
// this process with exit code 0 (through endProcess when given, else ExitProcess). Returns whether a
// copy was found; it returns true only when endProcess returned.
bool ActivateRunningCopy(std::string_view title, HWND ownWindow,
                         const std::function<void(unsigned exitCode)>& endProcess = {},
                         TitleCase compare = TitleCase::kExact);
bool ActivateRunningCopy(std::string_view title, std::initializer_list<HWND> ownWindows,
                         const std::function<void(unsigned exitCode)>& endProcess = {},
                         TitleCase compare = TitleCase::kExact);

}  // namespace shared
