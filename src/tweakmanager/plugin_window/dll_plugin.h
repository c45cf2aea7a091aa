// Dll and wizard plug-ins, and the run buttons of every kind: a dll plug-in's objects are buttons that
// load a library and call its StartPlagin entry, or start a program; a wizard plug-in is only opened.
#pragma once

#include <string>

namespace tweakmanager {

// One button per object of [main] objects, at tops 8, 56, 104, ...; a missing file shows nothing.
void ReadDllPlugin(const std::string& path);
// Opens the plug-in as the current one; nothing is shown.
void ReadWizardPlugin(const std::string& path);

// What calling a library's StartPlagin came to.
enum class DllRunResult { kCalled, kNotLoaded, kNoEntry };
// Loads the library, calls its StartPlagin with 1 and unloads it again.
DllRunResult CallStartPlagin(const std::string& library);
// A dll button: CallStartPlagin, telling the user when the library cannot be loaded or lacks the entry.
void RunDllButton(const std::string& library);
// A program button (the command is the button's hint): a button object of a registry or ini plug-in
// starts the command line; a dll plug-in's program is opened with the LanguageName and, when the
// plug-in writes undo and record mode is on, the quoted path of a new undo file.
void RunPluginButton(const std::string& command);

}  // namespace tweakmanager
