// What the application-paths manager and the run-restriction manager share: their program object (the
// folder they run from, their settings file and language), the settings file's main window placement, the
// check for a running copy, and their edit dialogs' keys and making.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shared/program_base.h"
#include "shared/setting_keys.h"
#include "shared/window_placement.h"
#include "ui/button.h"
#include "ui/form.h"
#include "ui/tooltip.h"

namespace smalltools {

// The suite's language: key language of section "Main" of ralvinto.ini in the program folder; when it is
// missing or empty, "russian" for a system whose default language is Russian, else "english".
std::string ReadLanguageName(std::string_view programFolder);
// The name taken when the suite settings name none, by a system's default language identifier.
std::string DefaultLanguageName(LANGID systemLanguage);

// Texts of a language file as the small tools read them: only a missing key takes the default, a
// present empty key gives an empty text, and a text is cut to 2047 characters.
class ToolTexts {
 public:
  ToolTexts() = default;
  explicit ToolTexts(std::string fileName) : fileName_(std::move(fileName)) {}
  const std::string& FileName() const { return fileName_; }

  std::string Read(std::string_view section, int key, std::string_view fallback) const;

 private:
  std::string fileName_;
};

// The small tools' language file: programFolder + "Language\" + prefix + languageName + ".lng".
ToolTexts OpenToolTexts(std::string_view programFolder, std::string_view prefix, std::string_view languageName);

// A small tool as one object: its built-in caption as the title, the ProgramFolder (the executable's) with
// the settings file in it, its language-file prefix, and the suite's language (queryLanguage:
// ReadLanguageName of the ProgramFolder). It uses no main.dll.
class SmallTool : public shared::ProgramBase {
 public:
  SmallTool(std::string caption, std::string_view languagePrefix, std::string settingsFileName);

  std::string SettingsFile() const { return Folder() + settingsFileName_; }
  // The language file of the suite's language.
  ToolTexts OpenTexts() const;

 private:
  std::string settingsFileName_;
};

// What the program's settings file (gandrupe.ini, holmestra.ini) holds: the main window's placement in
// section "Preference". Keys read as the system's integer profile read gives them.
struct SmallToolSettings {
  shared::StoredPlacement placement;
};
// The keys in the order they are written: Windowstate, Height, Width, ScreenX, ScreenY.
std::vector<shared::SettingKey> SettingKeys(SmallToolSettings& settings);
SmallToolSettings ReadSmallToolSettings(const std::string& fileName);
[[nodiscard]] bool WriteSmallToolSettings(const std::string& fileName, SmallToolSettings settings);

// LoadWindowPlacement: height, width, left and top edge in that order (defaults: 60 % of the screen,
// centred; a negative key counts as 0), then maximized when Windowstate is 1.
void LoadWindowPlacement(ui::Form& main, const SmallToolSettings& settings);
// SaveWindowPlacement: takes the window out of the maximized state and keeps its placement in the settings.
void SaveWindowPlacement(ui::Form& main, SmallToolSettings& settings);

// When another copy's unowned top-level window carries the built-in caption, restores it, brings it to
// the front and ends this process (through endProcess when given). The main window and the application
// window of this process are not looked at.
bool ActivateRunningCopy(const ui::Form& main, std::string_view builtInCaption,
                         const std::function<void(unsigned)>& endProcess = {});

// An error box under the main window's caption: what failed (a name), " - " and the system's reason for
// GetLastError().
void ReportFailure(const ui::Form& main, std::string_view what);

// Sets the main window's caption and gives it to the application window, the unowned window that a
// second copy compares with its built-in caption.
void SetMainCaption(ui::Form& main, const std::string& caption);

// The main window's tooltip window: tips after 100 ms, the next after 20 ms, in the system's info-text
// colour and the font given.
std::unique_ptr<ui::ToolTipWindow> CreateToolTips(const ui::Form& main, const ui::Font& font);

// A push button that leaves Enter and Esc to its own key handler, as the small tools' windows give
// those keys a meaning on every control.
class ToolButton : public ui::Button {
 public:
  using ui::Button::Button;
  bool WantsKey(WPARAM key) const override { return key == VK_RETURN || key == VK_ESCAPE; }
};

// A window's dialog that is hidden until used: made by its maker when first asked for, then kept.
template <class Dialog>
class DialogOnFirstUse {
 public:
  void SetMaker(std::function<Dialog*()> make) {
    make_ = std::move(make);
    dialog_ = nullptr;
  }
  // nullptr without a maker.
  Dialog* Get() {
    if (!dialog_ && make_) dialog_ = make_();
    return dialog_;
  }

 private:
  std::function<Dialog*()> make_;
  Dialog* dialog_ = nullptr;
};

// Enter runs ok and Esc runs cancel on each control (the edit dialogs' boxes and buttons).
void SetDialogKeys(std::initializer_list<ui::Control*> controls, std::function<void()> ok,
                   std::function<void()> cancel);

}  // namespace smalltools
