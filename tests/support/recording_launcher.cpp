/*
 * Each launcher request is turned into a Call, tagged with a kind string, appended to calls and
 * answered with succeed; nothing is run. Tests read calls afterwards in request order, and can set
 * succeed to false beforehand so that every request reports failure.
 */
#include "support/recording_launcher.h"

namespace sys {

bool RecordingLauncher::ShellExecute(const std::string& verb, const std::string& file, const std::string& parameters,
                                     const std::string& folder, int showCommand) {
  Call call;
  call.kind = "shell";
  call.verb = verb;
  call.file = file;
  call.parameters = parameters;
  call.folder = folder;
  call.showCommand = showCommand;
  calls.push_back(std::move(call));
  return succeed;
}

bool RecordingLauncher::Start(const std::string& commandLine, int showCommand) {
  Call call;
  call.kind = "start";
  // Start and StartAndWait keep the whole command line in file and leave verb, parameters and
  // folder empty; only kind tells the two apart.
  call.file = commandLine;
  call.showCommand = showCommand;
  calls.push_back(std::move(call));
  return succeed;
}

bool RecordingLauncher::StartAndWait(const std::string& commandLine, int showCommand) {
  Call call;
  call.kind = "wait";
  call.file = commandLine;
  call.showCommand = showCommand;
  calls.push_back(std::move(call));
  return succeed;
}

bool RecordingLauncher::ExitWindows(unsigned flags) {
  Call call;
  call.kind = "exit";
  call.flags = flags;
  calls.push_back(std::move(call));
  return succeed;
}

}  // namespace sys
