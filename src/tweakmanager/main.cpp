/*
 * Program entry: runs the tweak manager body under its title; the arguments go unused.
 */
#include <windows.h>

#include "shared/program_base.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/startup.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return shared::RunProgramBody(tweakmanager::kApplicationTitle, tweakmanager::RunTweakManager);
}
