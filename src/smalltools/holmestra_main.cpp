/*
 * Entry point of the program: it hands the command-line arguments to RunRestrictManager inside
 * RunProgramBody, with kRestrictCaption as the caption.
 */
#include <windows.h>

#include "shared/program_base.h"
#include "smalltools/restrict_program.h"
#include "smalltools/restrict_window.h"
#include "sys/command_line.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return shared::RunProgramBody(smalltools::kRestrictCaption,
                                [] { return smalltools::RunRestrictManager(sys::CommandLineArguments()); });
}
