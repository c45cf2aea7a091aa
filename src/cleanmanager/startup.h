// The program body and what the main window's frame runs: the start-up settings and their saving, the
// command-line switches, the close check, the search-completed notice and the menu commands of the frame.
#pragma once

#include <string_view>

namespace cleanmanager {

class TForm1;

// The program body, from the running-copy check to the end of the message loop.
int RunCleanManager();

// From the globals to the start-up settings: everything the program body does before its message loop
// but the running-copy check.
void StartCleanManager();

// After all windows exist and carry their texts: the stored options, the wizard page, the minimal
// interface when asked for.
void ApplyStartupSettings();

// After the message loop: what the windows' destruction saves (SaveAllSettings), and the pages' workers
// stopped; the windows then go with the process.
void EndCleanManager();

// The settings dialog's confirmation: the scheduler options, the window's place and the Run value. A Run
// key or a settings file that cannot be written is reported, the key first.
void SaveSchedulerSettings(TForm1& form);
// The end, whether the dialog was opened or not: the same, then the disk and registry pages' options; a
// settings file that cannot be written is reported once.
void SaveAllSettings(TForm1& form);

// Whether a command-line argument is introducers' character (any, when empty) and then the name,
// ignoring case.
bool HasCmdSwitch(std::string_view name, std::string_view introducers);

// Asks before a running scan is given up (messages 35 and 36); the pages of refused closes are shown.
void CloseCheck(TForm1& form, bool& canClose);

// The tone and the notice at the end of a search; the main window comes back from the tray.
void ShowSearchCompleted();
void PlayTone(unsigned short frequency, unsigned short milliseconds);

void ShowSettingsDialog();
void ShowAbout();

}  // namespace cleanmanager
