#include "cleanmanager/startup.h"

#include <windows.h>

#include "cleanmanager/disk_page.h"
#include "cleanmanager/program.h"
#include "cleanmanager/registry_page.h"
#include "cleanmanager/report.h"
#include "cleanmanager/engine/settings.h"
#include "cleanmanager/wizard_page.h"
#include "maindll/maindll.h"
#include "shared/running_copy.h"
#include "sys/command_line.h"
#include "sys/files.h"
#include "sys/ini.h"
#include "sys/shell.h"
#include "sys/text.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace cleanmanager {
namespace {

// One scan's part of the close check.
struct RunningScan {
  bool& stopped;
  bool& paused;
  bool& aborted;
  int message;
  ui::ToolButton* button;
  ui::Action* page;
  std::function<void()> stop = {};  // ends a scan that runs on a worker, waiting for it to unwind
};

void AskToStop(TForm1& form, const RunningScan& scan, bool& canClose) {
  ScanFlags& f = Flags();
  if (scan.stopped && !scan.paused) return;
  if (ui::CurrentDialogs().MessageDialog(Message(scan.message), ui::App().Title(), MB_YESNO | MB_ICONQUESTION) ==
      IDYES) {
    scan.stopped = true;
    scan.paused = false;
    f.wizardRunning = false;
    canClose = true;
    f.quitRequested = true;
    scan.aborted = true;
    if (scan.stop) scan.stop();
    // Closes now; that close runs the check again, which asks about a scan still running.
    form.Close();
    return;
  }
  canClose = false;
  scan.button->SetDown(true);
  if (f.wizardRunning)
    form.fastclean->Execute();
  else
    scan.page->Execute();
}

}  // namespace

bool HasCmdSwitch(std::string_view name, std::string_view introducers) {
  std::array<uint8_t, 32> set = sys::SwitchIntroducers(introducers);
  // An empty set admits any first character.
  if (introducers.empty()) set.fill(0xFF);
  return sys::HasSwitch(Program().arguments, name, set.data());
}

void CloseCheck(TForm1& form, bool& canClose) {
  ScanFlags& f = Flags();
  // A search or fix of the registry page unwinds first; the page closes the window then.
  TRegistryPage* page = form.RegistryPage.get();
  bool registryOnStack = page && (page->Searching() || page->Fixing());
  if (registryOnStack) {
    if (!page->CloseQuery()) {
      canClose = false;
      if (page->ClosePending()) return;
      // Kept running: the drive scan is asked about all the same.
      form.ToolButton1->SetDown(true);
      if (f.wizardRunning)
        form.fastclean->Execute();
      else
        form.RegClean->Execute();
    }
  } else {
    AskToStop(form, {f.regScanStopped, f.regScanPaused, f.regScanAborted, 35, form.ToolButton1, form.RegClean},
              canClose);
  }
  AskToStop(form,
            {f.driveScanStopped, f.driveScanPaused, f.driveScanAborted, 36, form.ToolButton2, form.DiskClean,
             [&form] {
               if (form.DiskPage) form.DiskPage->StopForQuit();
             }},
            canClose);
  // The registry search runs on this thread's stack below this handler: the window goes only once
  // it has unwound (the page closes it then when it was told to stop).
  if (registryOnStack && (page->Searching() || page->Fixing())) canClose = false;
}

void PlayTone(unsigned short frequency, unsigned short milliseconds) {
  // The NT family has no speaker port for programs: the system's beep plays the tone.
  Beep(frequency, milliseconds);
}

void ShowSearchCompleted() {
  TForm1& form = *Forms().Form1;
  PlayTone(800, 200);
  ui::CurrentDialogs().MessageDialog(Message(25), form.Caption(), MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
  form.CoolTrayIcon1->ShowMainForm();
}

void ShowSettingsDialog() { ui::CurrentDialogs().ShowModal(*Forms().SettForm); }

void ShowAbout() { ShowAboutForm(sys::Utf8ToAnsi(Program().ExecutablePath()).c_str()); }

void ApplyStartupSettings() {
  CleanManager& p = Program();
  TForm1& form = *p.forms.Form1;
  // The file parsed once: every key of the start comes from this one reading.
  p.settings = ReadCleanSettings(sys::IniReader(p.SettingsPath()));
  // The settings dialog shows them when it is made; one made before (by a test) shows them now.
  if (TSettForm* dialog = p.forms.SettForm.IfCreated()) dialog->ShowSettings(p.settings.scheduler);
  form.ShowSettings(p.settings);
  form.fastcleanExecute();
  if (HasCmdSwitch("min", "-/") || form.Minimalinterface1->Checked()) {
    form.ApplyMinimalInterface(true);
    form.RemoveCountLabelClicks();
  }
  form.Wizard->StartCountdown();
}

namespace {

// The scheduler group and the Run value, whose failure is told at once; the settings file's error when the
// group could not be written.
[[nodiscard]] std::optional<DWORD> WriteSchedulerGroup(CleanManager& p, TForm1& form) {
  CleanSettings& s = p.settings;
  // The dialog's boxes store their changes at once; an open dialog is read all the same.
  if (TSettForm* dialog = p.forms.SettForm.IfCreated()) dialog->StoreSettings(s.scheduler);
  form.StoreSettings(s);
  std::optional<DWORD> failed;
  if (!WriteSchedulerSettings(*p.settingsIni, s.scheduler, s.placement)) failed = GetLastError();
  if (std::optional<DWORD> error = WriteAutostartEntry(*p.sharedRegistry, p.autostart, p.ExecutablePath(), s.scheduler))
    ReportFailure(p.Message(118) + p.autostart.key, *error);
  return failed;
}

}  // namespace

void SaveSchedulerSettings(TForm1& form) {
  CleanManager& p = Program();
  if (!p.settingsIni) return;
  if (std::optional<DWORD> error = WriteSchedulerGroup(p, form)) ReportFailure(p.SettingsPath(), *error);
}

void SaveAllSettings(TForm1& form) {
  CleanManager& p = Program();
  if (!p.settingsIni) return;
  std::optional<DWORD> error = WriteSchedulerGroup(p, form);
  if (!WriteDiskSettings(*p.settingsIni, p.settings.disk) && !error) error = GetLastError();
  if (!WriteRegistrySettings(*p.settingsIni, p.settings.registry) && !error) error = GetLastError();
  // The file's first failure, once for all its groups.
  if (error) ReportFailure(p.SettingsPath(), *error);
}

int RunCleanManager() {
  CleanManager program;
  ProgramScope scope(program);
  ui::Application& app = ui::App();
  mutex();
  app.SetTitle(kApplicationTitle);
  shared::ActivateRunningCopy(kApplicationTitle, app.Handle(), {}, shared::TitleCase::kIgnored);
  // Without COM the shell calls fail on their own and say so.
  (void)sys::EnsureComInitialized();
  program.arguments = sys::CommandLineArguments();
  StartCleanManager();
  app.Run();
  EndCleanManager();
  // Taking the shown windows down one by one waits for the window manager.
  app.EndProcess(0);
}

void EndCleanManager() {
  // Without the main window (a program torn down before it was made) there is nothing to keep.
  if (TForm1* form = Program().forms.Form1.IfCreated()) {
    SaveAllSettings(*form);
    form->DropPages();
  }
}

void StartCleanManager() {
  CleanManager& program = Program();
  program.formsLoading = true;
  InitGlobals();
  program.LoadLanguage(program.queryLanguage());
  CleanForms& forms = program.forms;
  // The main window; the dialogs are made when first opened (the countdown when the start shows it), each
  // with the texts of the languages applied until then and the settings read.
  forms.Form1.Get();
  // The other pages are built when first shown.
  program.ApplyLanguage();
  program.formsLoading = false;
  ApplyStartupSettings();
}

}  // namespace cleanmanager
