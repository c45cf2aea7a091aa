/*
 * Entry point of gandrupe.exe: it hands the command-line arguments to RunPathsManager inside
 * RunProgramBody, with kPathsCaption.
 */
#include <windows.h>

#include "shared/program_base.h"
#include "smalltools/paths_program.h"
#include "sys/command_line.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return shared::RunProgramBody(smalltools::kPathsCaption,
                                [] { return smalltools::RunPathsManager(sys::CommandLineArguments()); });
}
