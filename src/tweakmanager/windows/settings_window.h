// The settings carried into the windows at start-up and back at close, the tool-bar button choice, the
// expert ("PROFY") mode switch, and the main-window parts the settings steer.
#pragma once

#include <string_view>

#include "sys/ini.h"
#include "ui/component.h"

namespace tweakmanager {

class TForm1;
class TForm8;
class Tmainform;
class TweakManager;

// Connects the settings commands when the main window is built.
void WireSettingsCommands(Tmainform& form);

// The settings step of the start: telquara.ini read into the program's settings and shown in the windows,
// the first-run actions on a first start, the theme chooser when the settings ask for it. Only settings
// read by it are saved at close.
void StartWithSettings(TweakManager& program);
// The settings gathered from the windows and written to telquara.ini (close, and before a log-off or
// restart); a file that cannot be written is told.
void SaveSettings(TweakManager& program);
// The tree path selected at the last close, selected again.
void SelectLastPosition(TweakManager& program);
// "PROFY mode": every tool button shown again, then the mode applied.
void ProfClick(TweakManager& program);

// The theme chooser's size and the search window's place from the settings, where they hold one.
void PlaceThemeChooser(TweakManager& program, TForm1& form);
void PlaceSearchWindow(TweakManager& program, TForm8& form);

// Fills the tool-bar choice from [ToolBarButtons] of the file (simple mode hides the expert buttons)
// and shows the chosen buttons.
void LoadToolBarButtons(TweakManager& program, const sys::IniSource& file);
void LoadToolBarButtons(TweakManager& program);
// sender: the "PROFY mode" menu item, or null from the settings load (which passes the file it read).
void ApplyExpertMode(TweakManager& program, const void* sender);
void ApplyExpertMode(TweakManager& program, const void* sender, const sys::IniSource& file);
// True in expert mode (the "PROFY mode" menu item checked).
bool ExpertMode(const TweakManager& program);

// The main window's component of that name, null when it has none (or no main window exists).
ui::Component* MainPart(TweakManager& program, std::string_view name);
// Checks the main menu's item and holds the tool button down, where they exist.
void SetMirror(TweakManager& program, std::string_view menuItem, std::string_view toolButton, bool checked);
void EnablePart(TweakManager& program, std::string_view name, bool enabled);
// The tree on side 0 (left) or 1 (right) with its splitter; the themes panel on side 0..3.
void AlignPluginsTree(TweakManager& program, int side);
void AlignThemesPanel(TweakManager& program, int side);
// The plug-in window's Apply button hidden with auto-apply, and the button panel's height.
void ApplyAutoApply(TweakManager& program, bool autoApply);
// Shows or hides the plug-in information memo and its splitter, with the menu check.
void ShowPluginInfo(TweakManager& program, bool show);
void ShowToolBarButton(TweakManager& program, int index, bool show);
// Gives the tool buttons of both tool bars the chosen size.
void ApplyToolButtonSize(TweakManager& program);
// The button size of index 0..2 (small, normal, large), given to the tool bar.
void ApplyToolBarIconSize(TweakManager& program, int index);
// The log window's opacity: 255 switches layering off.
void SetLogWindowAlpha(TweakManager& program, int alpha);
// The themes panel's buttons flat unless the option says otherwise.
void ApplyThemesBarFlat(TweakManager& program, bool notFlat);

}  // namespace tweakmanager
