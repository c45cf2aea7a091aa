// A dll plug-in for the tests: StartPlagin leaves its argument in the environment variable
// ZARNIK_STARTPLAGIN of the process that calls it.
#include <windows.h>

#include <string>

extern "C" __declspec(dllexport) int StartPlagin(int mode) {
  SetEnvironmentVariableW(L"ZARNIK_STARTPLAGIN", std::to_wstring(mode).c_str());
  return 0;
}
