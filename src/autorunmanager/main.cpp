/*
 * Entry point: hands the title and RunAutorunManager to the shared program runner.
 */
#include <windows.h>

#include "autorunmanager/program.h"
#include "shared/program_base.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return shared::RunProgramBody(autorun::kApplicationTitle, autorun::RunAutorunManager);
}
