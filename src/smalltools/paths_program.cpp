/*
 * Runs the application-paths manager in one of two ways. When the first argument names an existing
 * file, the program registers it as an alias, reports the result in a message box, and ends
 * without a window. Otherwise it opens the paths window with the settings, texts and messages
 * gathered into a PathsSetup, and hands the window a factory for its edit dialog.
 */
#include "smalltools/paths_program.h"

#include "smalltools/app_paths.h"
#include "smalltools/path_edit_dialog.h"
#include "sys/suite_mutex.h"
#include "sys/win32_error.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace smalltools {

bool RegisterCommandLineFile(std::span<const std::string> arguments, const PathsMessages& messages,
                             const AppPathWriter& write) {
  // With no arguments, or a first argument that names no existing file, the caller goes on to the
  // window.
  if (arguments.empty()) return false;
  const std::string& argument = arguments[0];
  std::optional<CommandLineRegistration> entry = RegistrationFor(argument);
  if (!entry) return false;
  // No window exists yet: the boxes have no owner and an empty title.
  ui::Dialogs& dialogs = ui::CurrentDialogs();
  // Answering No keeps the existing alias and still returns true, so the program ends.
  if (AppPathExists(entry->name) &&
      dialogs.MessageDialog(messages.nameExists + "\n" + entry->name + "\n\n" + messages.replaceQuestion, "",
                            MB_YESNO | MB_ICONQUESTION) != IDYES)
    return true;
  if (!write(entry->name, entry->command, entry->folder)) {
    // The error text comes from the last error that a failed write leaves, as AppPathWriter
    // states.
    dialogs.MessageDialog(argument + " - " + sys::ErrorText(GetLastError()), "", MB_OK | MB_ICONERROR);
    return true;
  }
  dialogs.MessageDialog(argument + " - " + messages.registered, "", MB_OK);
  return true;
}

int RunPathsManager(std::span<const std::string> arguments) {
  PathsManager program;
  PathsSetup setup = PathsSetup::Of(program);
  // The mutex is created before the registration branch, so it also exists while a file is being
  // registered.
  sys::CreateSuiteMutex();
  if (RegisterCommandLineFile(arguments, setup.messages, WriteAppPath)) return 0;
  setup.checkRunningCopy = [](const ui::Form& main) { ActivateRunningCopy(main, kPathsCaption); };

  ui::Application& app = ui::App();
  auto& main = app.CreateForm<PathsWindow>(std::move(setup));
  main.Init();
  // The factory captures the application and the main window by reference.
  main.SetEditDialog([&app, &main] { return &app.CreateForm<PathEditDialog>(main); });
  app.Run();
  // The settings were written on the close.
  app.EndProcess(0);
}

}  // namespace smalltools
