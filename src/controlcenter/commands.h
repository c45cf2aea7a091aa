// The control center's work: start-up, settings, the launcher, the system tools, languages and skins.
#pragma once

#include <string>
#include <string_view>

#include "shared/window_placement.h"
#include "ui/action.h"
#include "ui/image.h"

namespace controlcenter {

class TForm1;
class TForm3;

// The program body.
int RunControlCenter();

// The main window's handlers and menus, wired once when it is built.
void WireCommands(TForm1& form);

// Window placement defaults: 60 % of the screen in each direction, centred (halves to even).
using shared::DefaultPlacement;
using shared::Placement;

// The settings of the suite settings file: the main window's (read while it is created), the three
// start options (read once the Settings dialog exists) and all of them written at close.
void ReadMainSettings(TForm1& form);
void ReadStartSettings();
void SaveSettings();
// "Ok" of the Settings dialog: the chosen language for every window, written at once.
void SettingsOk(TForm3& dialog);

// Enables the program's action (its button and menu items) when the file is in the ProgramFolder;
// otherwise disables them.
void SetupLauncher(std::string_view fileName, ui::Action& action);
// The program's icon in its picture when its action is enabled; otherwise the picture stays empty.
void ShowLauncherPicture(std::string_view fileName, const ui::Action& action, ui::Image& image);
// Each program's icon in those of the pictures that have been made (a group is made when first shown).
void ShowLauncherPictures(TForm1& form);
// Starts a program of the suite; with "Only one utilite may be run at a time" the window and the tray
// icon are away until it has ended. Errors are not shown.
void RunUtility(const std::string& path);

// The system tools of systemtools.cfg: both "System tools" menus, and the list once it has been made.
void LoadTools();
// The list of the group "System tools" with the tools LoadTools found.
void FillToolList(TForm1& form);
// The group "System tools"; its rows get their file types' pictures the first time it is shown.
void ShowToolList(TForm1& form);
// The built-in picture of a tool's command (compared lower-cased, whole); -1 when it has none.
int BuiltInToolImage(std::string_view command);
// Starts a tool's command line: directly, else through the shell.
void RunTool(const std::string& command);

// Texts of the main window from the language file of the current language; then the tools again.
void ApplyLanguage();
// The texts of the groups made after the start, from the languages applied so far.
void ApplyLaterGroupTexts(TForm1& form);
// Both language lists with their flags and selection, and the Settings dialog's texts (the dialog's
// when it has been made).
void BuildLanguageList();
// The Settings dialog's language list, selection, title and texts as the last BuildLanguageList left them.
void ShowLanguages(TForm3& dialog);
// The main window's language list changed by the user.
void LanguageComboChange();
// The View menu's skin items.
void UseSkins1Click();
void Loadskin1Click();
void Downloadskins1Click();

}  // namespace controlcenter
