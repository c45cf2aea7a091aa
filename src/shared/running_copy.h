// The single-instance check by window title.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string_view>

namespace shared {

// Walks the top-level windows from the first of ownWindow's z-order (the first top-level window when
// ownWindow is null) and returns the first one that is neither ownWindow nor owned and whose text (at
// most 256 characters) equals title, case-sensitively; null when there is none.
HWND FindRunningCopy(std::string_view title, HWND ownWindow);
// The same, skipping each of this program's own windows.
HWND FindRunningCopy(std::string_view title, std::initializer_list<HWND> ownWindows);

// When another copy's window carries the title: restores it, brings it to the foreground and ends
// this process with exit code 0 (through endProcess when given, else ExitProcess). Returns whether a
// copy was found; it returns true only when endProcess returned.
bool ActivateRunningCopy(std::string_view title, HWND ownWindow,
                         const std::function<void(unsigned exitCode)>& endProcess = {});
bool ActivateRunningCopy(std::string_view title, std::initializer_list<HWND> ownWindows,
                         const std::function<void(unsigned exitCode)>& endProcess = {});

}  // namespace shared
