#include "tweakmanager/windows/report.h"

#include <memory>

#include "shared/log_file.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/logform.h"
#include "ui/dialogs.h"

namespace tweakmanager {
namespace {

shared::LogFile& Log() {
  TweakManager& p = Program();
  const std::string& folder = p.Folders().logsFolder;
  if (!p.log || p.log->FileName() != folder + "\\telquara.log") {
    p.log = std::make_unique<shared::LogFile>(folder, shared::LogNames{"telquara", kApplicationTitle});
    p.log->SetSink([](const std::string& text) {
      Program().logLines.push_back(text);
      if (TLogForm* form = Forms().LogForm.IfCreated()) form->Memo1->AddLine(text);
    });
  }
  p.log->SetLimit({p.settings.restrictLogSize, p.settings.logSize});
  return *p.log;
}

}  // namespace

void WriteLog(const std::string& line) { Log().WriteLog(line); }

void ReportFailure(int message, const std::string& detail) { ui::ShowMessage(Message(message) + detail); }

void WriteStartLine() { Log().WriteStartLine(); }

}  // namespace tweakmanager
