#include "smalltools/restrict_program.h"

#include "smalltools/restrict_edit_dialog.h"
#include "smalltools/restrict_window.h"
#include "sys/suite_mutex.h"
#include "ui/application.h"

namespace smalltools {

int RunRestrictManager(std::span<const std::string> arguments) {
  sys::CreateSuiteMutex();
  // Without a switch nothing is written; an entry that could not be written is missing from its list.
  (void)ApplyCommandLineSwitches(arguments);
  RestrictManager program;
  RestrictSetup setup = RestrictSetup::Of(program);
  setup.checkRunningCopy = [](const ui::Form& main) { ActivateRunningCopy(main, kRestrictCaption); };
  ui::Application& app = ui::App();
  auto& main = app.CreateForm<RestrictWindow>(std::move(setup));
  main.Init();
  main.SetEditDialog([&app, &main] { return &app.CreateForm<RestrictEditDialog>(main); });
  app.Run();
  // The settings were written on the close.
  app.EndProcess(0);
}

}  // namespace smalltools
