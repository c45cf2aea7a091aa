/*
 * Entry point: hands the control center's title and body to the shared program runner.
 */
#include <windows.h>

#include "controlcenter/commands.h"
#include "controlcenter/program.h"
#include "shared/program_base.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return shared::RunProgramBody(controlcenter::kApplicationTitle, controlcenter::RunControlCenter);
}
