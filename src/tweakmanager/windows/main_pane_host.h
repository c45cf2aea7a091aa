// The program and its windows as the main window's plug-in pane sees them.
#pragma once

#include "tweakmanager/plugin_window/pane_host.h"

namespace tweakmanager {

class TweakManager;

// Adapts TweakManager to the PaneHost interface, so the plug-in pane reaches settings, registry,
// undo history and dialogs only through these calls.
class MainPaneHost final : public PaneHost {
 public:
  explicit MainPaneHost(TweakManager& program) : program_(program) {}

  const shared::ProgramLanguage& Language() const override;
  const TweakSettings& Settings() const override;
  const std::string& OsCode() const override;
  const std::string& CurrentTheme() const override;
  PluginPlaces Places() const override;
  const std::string& UndoFolder() const override;
  sys::Registry& Registry() override;
  UndoHistory* History() override;
  void LimitHistory() override;
  void WriteLog(const std::string& line) override;
  void ReportFailure(int message, const std::string& detail) override;
  std::string ChooseIcon() override;
  void ViewPicture(const std::string& file) override;

 private:
  // Held by reference, so the program must outlive this host.
  TweakManager& program_;
};

}  // namespace tweakmanager
