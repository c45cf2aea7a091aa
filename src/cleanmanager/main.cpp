/*
 * Windows entry point that runs the clean manager through the shared program body and returns its
 * exit code.
 */
#include <windows.h>

#include "cleanmanager/program.h"
#include "cleanmanager/startup.h"
#include "shared/program_base.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return shared::RunProgramBody(cleanmanager::kApplicationTitle, cleanmanager::RunCleanManager);
}
