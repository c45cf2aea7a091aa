// How the windows tell a failure, and the log: the log file with the log window.
#pragma once

#include <string>

namespace tweakmanager {

class TweakManager;

// Tells the user of a failure: message n of the table, followed by what it concerns as given.
void ReportFailure(const TweakManager& program, int message, const std::string& detail = {});
// A line to the log file and the log window; callers decide whether to log.
void WriteLog(TweakManager& program, const std::string& line);
// "----------- Tweak Manager started at " + date + " " + time + "-----...", as logging starts.
void WriteStartLine(TweakManager& program);

}  // namespace tweakmanager
