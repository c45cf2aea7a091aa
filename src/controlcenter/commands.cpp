// The main window's commands and the launcher of the suite's programs.
#include <windows.h>
#include <shellapi.h>

#include "controlcenter/commands.h"
#include "controlcenter/mainform.h"
#include "controlcenter/program.h"
#include "controlcenter/settingsform.h"
#include "sys/files.h"
#include "sys/launcher.h"
#include "sys/text.h"
#include "ui/application.h"

namespace controlcenter {

// Every handler captures the form by reference, so the form must outlive them. The three group
// actions only call ShowGroup, while TweakGroup and ProtectGroup build their group the first time
// they are asked for it.
void WireCommands(TForm1& form) {
  form.Action1->OnExecute = [&form] { form.ShowGroup(form.bsSkinGroupBox1); };
  form.Action2->OnExecute = [&form] { form.ShowGroup(form.TweakGroup()); };
  form.Action3->OnExecute = [&form] { form.ShowGroup(form.ProtectGroup()); };
  form.Action9->OnExecute = [&form] { ShowToolList(form); };
  // One handler per program file. The path is joined from Program().Folder() at each click, not
  // when wiring. The captured pointers are string literals, which last for the whole run.
  auto run = [](const char* fileName) { return [fileName] { RunUtility(Program().Folder() + fileName); }; };
  form.Action4->OnExecute = run("vistomel.exe");
  form.Action5->OnExecute = run("brosmick.exe");
  form.Action6->OnExecute = run("telquara.exe");
  form.Action7->OnExecute = run("gandrupe.exe");
  form.Action8->OnExecute = run("holmestra.exe");
  form.exit1->OnClick = [&form] { form.Close(); };
  form.Exit2->OnClick = [&form] { form.Close(); };
  form.Show1->OnClick = [&form] { form.Show1Click(); };
  form.Restore1->OnClick = [&form] { form.Restore1Click(); };
  form.bsTrayIcon1->OnClick = [&form] { form.Restore1Click(); };
  form.Help1->OnClick = [&form] { form.Help1Click(); };
  form.About1->OnClick = [&form] { form.About1Click(); };
  form.About2->OnClick = [&form] { form.About1Click(); };
  form.bsSkinStdLabel6->OnClick = [&form] { form.About1Click(); };
  form.Image1->OnClick = [&form] { form.OpenPage(kSuiteHomePage); };
  form.Image8->OnClick = [&form] { form.OpenPage(kMakersHomePage); };
  // The Settings dialog comes from the program's Form3 slot and is shown modally.
  form.Settins1->OnClick = [] { Program().Form3->ShowModal(); };
  form.UseSkins1->OnClick = [] { UseSkins1Click(); };
  form.Loadskin1->OnClick = [] { Loadskin1Click(); };
  form.Downloadskins1->OnClick = [] { Downloadskins1Click(); };
  form.bsSkinComboBox1->OnChange = [] { LanguageComboChange(); };
}

void SetupLauncher(std::string_view fileName, ui::Action& action) {
  action.SetEnabled(sys::FileExists(Program().Folder() + std::string(fileName)));
}

void ShowLauncherPicture(std::string_view fileName, const ui::Action& action, ui::Image& image) {
  // Returns early for a disabled action or a picture that already has an icon. That is why
  // ShowLauncherPictures can be called again after each later group: each icon is extracted only
  // once.
  if (!action.Enabled() || !image.Empty()) return;
  std::wstring wide = sys::Widen(Program().Folder() + std::string(fileName));
  // The icon index is passed by pointer to ExtractAssociatedIconW; 0 asks for the first icon of
  // the file.
  WORD index = 0;
  image.SetIcon(ExtractAssociatedIconW(GetModuleHandleW(nullptr), wide.data(), &index));
}

void RunUtility(const std::string& path) {
  // The path goes quoted, so that a folder with blanks is one argument.
  std::string command = "\"" + path + "\"";
  sys::Launcher& launcher = sys::CurrentLauncher();
  ControlCenter& p = Program();
  // Without the tray option the program is started and left running, and the window stays as it
  // is.
  if (!p.settings.hideToTrayOnRun) {
    launcher.Start(command, SW_SHOWNORMAL);
    return;
  }
  TForm1& form = MainWindow();
  // The window and tray icon are put away before the start. After StartAndWait returns, the tray
  // icon is shown first and then the window comes back.
  form.MinimizeToTray();
  form.bsTrayIcon1->Hide();
  launcher.StartAndWait(command, SW_SHOWNORMAL);
  form.bsTrayIcon1->Show();
  form.RestoreFromTray();
}

}  // namespace controlcenter
