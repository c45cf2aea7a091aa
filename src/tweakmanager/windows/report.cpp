/*
 * Keeps one log file per program, rebuilt whenever the logs folder changes. Each line written goes
 * to the file and to program.logLines, and also to the log window if it exists.
 */
#include "tweakmanager/windows/report.h"

#include <memory>

#include "shared/log_file.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/logform.h"
#include "ui/dialogs.h"

namespace tweakmanager {
namespace {

shared::LogFile& Log(TweakManager& p) {
  const std::string& folder = p.Folders().logsFolder;
  // The sink captures the program by reference, so the program must outlive its log.
  if (!p.log || p.log->FileName() != folder + "\\telquara.log") {
    p.log = std::make_unique<shared::LogFile>(folder, shared::LogNames{"telquara", kApplicationTitle});
    p.log->SetSink([&p](const std::string& text) {
      p.logLines.push_back(text);
      if (TLogForm* form = p.forms.LogForm.IfCreated()) form->Memo1->AddLine(text);
    });
  }
  // The size limit is set again on every call, so a settings change applies from the next line.
  p.log->SetLimit({p.settings.restrictLogSize, p.settings.logSize});
  return *p.log;
}

}  // namespace

void WriteLog(TweakManager& program, const std::string& line) { Log(program).WriteLog(line); }

void ReportFailure(const TweakManager& program, int message, const std::string& detail) {
  ui::ShowMessage(program.Message(message) + detail);
}

void WriteStartLine(TweakManager& program) { Log(program).WriteStartLine(); }

}  // namespace tweakmanager
