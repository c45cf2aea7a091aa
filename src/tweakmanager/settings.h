// The tweak manager's settings file telquara.ini: the settings as a plain struct with one key table for
// reading and writing (windows/settings_window.h carries them into the windows and back).
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/setting_keys.h"
#include "shared/window_placement.h"
#include "sys/ini.h"
#include "ui/graphics.h"

namespace tweakmanager {

inline constexpr const char* kPreference = "Preference";
inline constexpr const char* kDefaultUpdateUrl = "http://www.zarnik.com";
// The controls of the main tool bar in order; null for a separator.
inline constexpr const char* kToolBarControls[] = {"ToolButton14", "recbutton",    "ToolButton16", nullptr,
                                                   "ToolButton11", "ToolButton7",  "ToolButton10", "ToolButton8",
                                                   "ToolButton9",  "ToolButton12", nullptr,        "ToolButton17",
                                                   "ToolButton2",  nullptr,        "ToolButton3",  "ToolButton6"};
inline constexpr int kToolBarControlCount = 16;

// The main window's placement: 80 % of the screen in each direction by default; a stored height or width
// below 100 or beyond 16 screens reads as absent, and a rectangle off the desktop is centred.
inline constexpr shared::PlacementRules kMainWindowPlacement{.screenShare = 0.8,
                                                             .unusable = shared::PlacementRules::Unusable::kCentred,
                                                             .absentBelow = 100,
                                                             .absentAboveScreens = 16};

// What telquara.ini holds, with the built-in defaults. Values that default to a window's own size or
// place are empty until the file gives one. The options of the settings dialog live here (the dialog
// shows and edits them); so do the five switches RecordMode, AllUsersMode, LogEnabled, LogReading and
// LogWriting, which the dialog changes only by its Apply.
// The description panel's height when the settings name none; the main window is made with it.
inline constexpr int kInfoPanelHeight = 147;

struct TweakSettings {
  // [Fonts] 0..3: the font texts of the plug-in window, the tree, the info window and the tool bars.
  std::array<std::string, 4> fonts;

  // [Preference]
  bool firstRun = true;
  bool showTips = true;
  shared::StoredPlacement placement;  // the main window's: WindowState, ScreenX, ScreenY, Height, Width
  std::optional<int> splitPos;
  bool saveScreenPos = true;
  std::array<int, 4> columnWidths = {300, 80, 100, 250};
  std::optional<int> searchFormHeight, searchFormWidth, searchFormLeft, searchFormTop;
  std::optional<int> subjFormHeight, subjFormWidth;
  bool searchOptionsVisible = true;
  bool searchDinamic = false, searchCase = false;
  bool searchInPluginNames = true, searchInParamNames = true, searchInInfo = true, searchInSource = true;
  bool onlyNew = false, onlyFavorites = false, hideDanger = false, onlySupported = true, showInfo = true;
  std::string subject;
  bool noPaths = false;
  std::string lastPosition;
  bool recordMode = true;
  int limitUndo = 1;  // ComboBox1's index: 1 "Limited", 0 "Don't Limited"
  int limitCount = 20;
  int newDays = 7;
  std::string languageFile;
  bool showThemeSelector = false, advancedTree = true, rememberTheme = true, expertMode = false;
  bool confirmShutdown = true, allUsersMode = false;
  bool showToolbar = true, showThemesPanel = false, autoApply = false;
  bool confirmSupport = true, confirmDanger = true;
  std::string externalEditor;
  bool logEnabled = true, logWriting = true, logReading = true;
  bool LogsReading() const { return logEnabled && logReading; }
  bool LogsWriting() const { return logEnabled && logWriting; }
  bool showLogWindow = false, restrictLogSize = true;
  int logSize = 500;
  bool showPluginInfo = true, showSearchBar = true;
  int logWindowAlpha = 255;
  int logWindowHeight = 80;
  std::optional<int> logWindowWidth, logWindowLeft, logWindowTop;
  int toolBarIconSize = 2;
  bool checkNewVersion = false;
  int checkNewVersionDays = 4;  // ComboBox2's index
  int themesBarPos = 2;
  bool themesBarFlatButtons = true;
  int infoSplitterPos = kInfoPanelHeight;
  std::optional<int> pluginInfoHeight;
  int hintHidePause = 2500, hintPause = 500;
  std::string updateUrl = kDefaultUpdateUrl;
  int treePosition = 0;  // ComboBox4's index: 0 left, 1 right

  // [Search_History]: the search box's entries, in order.
  std::vector<std::string> searchHistory;
  // [ToolBarButtons] 0..15: the rows of the tool-bar settings list that are checked.
  std::array<bool, kToolBarControlCount> toolBarButtons = [] {
    std::array<bool, kToolBarControlCount> shown{};
    shown.fill(true);
    return shown;
  }();
};

using shared::SettingKey;
// Every key in the order the file is written; a vector member is a section of key names.
std::vector<SettingKey> SettingKeys(TweakSettings& settings);
// Every key from the file: an absent, non-numeric or out-of-range value leaves the member as it is.
void ReadSettingsFile(const sys::IniSource& file, TweakSettings& settings);
// Writes the keys whose text differs from what the file holds (current: the file parsed before). False
// when a write failed (GetLastError() tells).
[[nodiscard]] bool WriteSettingsFile(sys::IniFile& file, const sys::IniSource& current, const TweakSettings& settings);

// A font text: name "," size "," ("bold" or empty) "," ("italic" or empty).
std::string FontText(const ui::Font& font);
// Applies a font text to font: an empty text leaves it; empty parts take "MS Sans Serif" and 8.
void ApplyFontText(const std::string& text, ui::Font& font);
// The font a font text stands for, over the default font.
ui::Font FontOfText(const std::string& text);

// The search history entries that can be stored as key names: no "=", no leading ";" or "[", no
// blank-only or blank-padded entry, and none equal to an earlier one but for letter case.
std::vector<std::string> StorableHistory(const std::vector<std::string>& entries);

}  // namespace tweakmanager
