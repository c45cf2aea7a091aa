// Calling a dll plug-in's library: its StartPlagin entry, as the pane's dll buttons do.
#pragma once

#include <string>

namespace tweakmanager {

// What calling a library's StartPlagin came to.
enum class DllRunResult { kCalled, kNotLoaded, kNoEntry };
// Loads the library, calls its StartPlagin with 1 and unloads it again.
DllRunResult CallStartPlagin(const std::string& library);

}  // namespace tweakmanager
