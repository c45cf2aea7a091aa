// How the clean manager tells the user that something could not be done.
#pragma once

#include <windows.h>

#include <string_view>

namespace cleanmanager {

// An error box under the application's title: what failed (a text that ends in the name it concerns), a
// colon and the system's reason for the Win32 code.
void ReportFailure(std::string_view what, DWORD error);

}  // namespace cleanmanager
