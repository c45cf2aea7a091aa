#include <windows.h>

#include "tweakmanager/startup.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return tweakmanager::RunTweakManager(); }
