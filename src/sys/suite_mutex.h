// The suite's named mutex, "Zarnik Utilities Mutex": its programs create it at start and hold it until they
// end; nothing waits on it or tests whether it exists.
#pragma once

#include <windows.h>

namespace sys {

// Creates (or opens) the mutex without initial ownership; the handle is never closed.
inline HANDLE CreateSuiteMutex() { return CreateMutexW(nullptr, FALSE, L"Zarnik Utilities Mutex"); }

}  // namespace sys
