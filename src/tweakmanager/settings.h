// The tweak manager's settings file telquara.ini: reading it into the settings dialog, the main
// window and the flags at start-up, writing it back at close, the tool-bar button choice and the
// expert ("PROFY") mode switch.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sys/ini.h"
#include "ui/graphics.h"

namespace ui {
class Component;
class Control;
}

namespace tweakmanager {

inline constexpr const char* kPreference = "Preference";
inline constexpr const char* kDefaultUpdateUrl = "http://www.zarnik.com";

// The search window's options, kept here until that window is built.
struct SearchSettings {
  int height = 0, width = 0, left = 0, top = 0;  // 0: the window's own
  bool dinamic = false, caseSensitive = false;
  bool inPluginNames = true, inParamNames = true, inDescriptions = true, inSources = true;
  bool optionsVisible = true;
  int colWidths[4] = {300, 80, 100, 250};
  std::vector<std::string> history;
};

// What the settings file holds beyond the dialog's controls.
struct SettingsState {
  SearchSettings search;
  int subjFormHeight = 0, subjFormWidth = 0;  // 0: the form's own
  std::string currentTheme;
  std::string lastPosition;
  int pluginInfoHeight = 0;  // Memo1's; 0: its own
  bool readingSettings = false;
  SIZE toolButtonSize{34, 34};
  // Where the program registers its application path (tests point it elsewhere).
  HKEY appPathsRoot = HKEY_LOCAL_MACHINE;
  std::string appPathsKey = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\telquara.exe";
};
SettingsState& Settings();

// A font text: name "," size "," ("bold" or empty) "," ("italic" or empty).
std::string FontText(const ui::Font& font);
// Applies a font text to font: an empty text leaves it; empty parts take "MS Sans Serif" and 8.
void ApplyFontText(const std::string& text, ui::Font& font);

// The search history entries that can be stored as key names: no "=", no leading ";" or "[", no
// blank-only or blank-padded entry, and none equal to an earlier one but for letter case.
std::vector<std::string> StorableHistory(const std::vector<std::string>& entries);

// The main window's placement when none is remembered: 80 % of the screen, centred.
RECT DefaultPlacement(int screenWidth, int screenHeight);

// Fills the tool-bar settings list from ToolBar1 and shows the chosen buttons.
void LoadToolBarButtons();
// sender: the "PROFY mode" menu item, or null from the settings load.
void ApplyExpertMode(const void* sender);
// True in expert mode (the "PROFY mode" menu item checked).
bool ExpertMode();

}  // namespace tweakmanager

namespace tweakmanager {

// The main window's component of that name, null when it has none (or no main window exists).
ui::Component* MainPart(std::string_view name);
// Checks the main menu's item and holds the tool button down, where they exist.
void SetMirror(std::string_view menuItem, std::string_view toolButton, bool checked);
void EnablePart(std::string_view name, bool enabled);
// The tree on side 0 (left) or 1 (right) with its splitter; the themes panel on side 0..3.
void AlignPluginsTree(int side);
void AlignThemesPanel(int side);
// The plug-in window's Apply button hidden with auto-apply, and the button panel's height.
void ApplyAutoApply(bool autoApply);
// Shows or hides the plug-in information memo and its splitter, with the menu check.
void ShowPluginInfo(bool show);
// The controls of the main tool bar in order; null for a separator.
inline constexpr const char* kToolBarControls[] = {
    "ToolButton14", "recbutton", "ToolButton16", nullptr, "ToolButton11", "ToolButton7", "ToolButton10", "ToolButton8",
    "ToolButton9",  "ToolButton12", nullptr, "ToolButton17", "ToolButton2", nullptr, "ToolButton3", "ToolButton6"};
inline constexpr int kToolBarControlCount = 16;
void ShowToolBarButton(int index, bool show);
// Gives the tool buttons of both tool bars the chosen size.
void ApplyToolButtonSize();
// The log window's opacity: 255 switches layering off.
void SetLogWindowAlpha(int alpha);

}  // namespace tweakmanager
