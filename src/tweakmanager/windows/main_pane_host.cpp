/*
 * Implements the plug-in pane's host interface by forwarding each call to the program object.
 * Settings, language, folders, undo history and logging are read from or passed to the program,
 * and two calls open the program's own windows.
 */
#include "tweakmanager/windows/main_pane_host.h"

#include <memory>

#include "tweakmanager/program.h"
#include "tweakmanager/windows/iconform.h"
#include "tweakmanager/windows/report.h"
#include "tweakmanager/windows/undo_commands.h"
#include "tweakmanager/windows/viewform.h"
#include "ui/dialogs.h"

namespace tweakmanager {

const shared::ProgramLanguage& MainPaneHost::Language() const { return program_.Language(); }

const TweakSettings& MainPaneHost::Settings() const { return program_.settings; }

const std::string& MainPaneHost::OsCode() const { return program_.osCode; }

const std::string& MainPaneHost::CurrentTheme() const { return program_.currentTheme; }

PluginPlaces MainPaneHost::Places() const { return program_.Places(); }

const std::string& MainPaneHost::UndoFolder() const { return program_.Folders().undoFolder; }

sys::Registry& MainPaneHost::Registry() {
  // The registry object is created on first use and kept in the program, so every later call
  // returns the same one.
  if (!program_.registry) program_.registry = std::make_unique<sys::Registry>();
  return *program_.registry;
}

UndoHistory* MainPaneHost::History() { return program_.history.get(); }

void MainPaneHost::LimitHistory() { LimitUndoHistory(program_); }

void MainPaneHost::WriteLog(const std::string& line) { tweakmanager::WriteLog(program_, line); }

void MainPaneHost::ReportFailure(int message, const std::string& detail) {
  tweakmanager::ReportFailure(program_, message, detail);
}

std::string MainPaneHost::ChooseIcon() {
  // Shows the icon chooser modally and returns its ChosenIcon, which is empty when the choice was
  // cancelled.
  TForm3& chooser = *program_.forms.Form3;
  ui::CurrentDialogs().ShowModal(chooser);
  return chooser.ChosenIcon;
}

void MainPaneHost::ViewPicture(const std::string& file) { program_.forms.ViewForm->ViewPicture(file); }

}  // namespace tweakmanager
