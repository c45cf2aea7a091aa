/*
 * Common groundwork of the two small tools: the suite's language name from ralvinto.ini, texts
 * from the tool's language file, and the main window's placement in section Preference through one
 * key list used by both reading and writing. The other helpers shape the main window: its caption,
 * tooltips, the running-copy check, error boxes, and Enter and Esc on dialog controls.
 */
#include "smalltools/shell.h"

#include "shared/language.h"
#include "shared/running_copy.h"
#include "sys/ini.h"
#include "sys/text.h"
#include "sys/win32_error.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace smalltools {
namespace {

constexpr size_t kTextBuffer = 2048;  // characters read, with the terminator
constexpr const char* kSection = "Preference";

}  // namespace

// The whole identifier is compared, sublanguage bits included, so only this one value gives
// russian.
std::string DefaultLanguageName(LANGID systemLanguage) { return systemLanguage == 0x0419 ? "russian" : "english"; }

std::string ReadLanguageName(std::string_view programFolder) {
  // The folder is joined as it stands, so it must end with a separator.
  sys::IniFile suite(std::string(programFolder) + "ralvinto.ini");
  std::string name = suite.ReadString("Main", "language", "");
  // A missing key and an empty value both come back as the empty fallback and take the system
  // default.
  return name.empty() ? DefaultLanguageName(GetSystemDefaultLangID()) : name;
}

std::string ToolTexts::Read(std::string_view section, int key, std::string_view fallback) const {
  std::wstring text = sys::Widen(shared::ReadCaption(sys::IniFile(fileName_), section, key, fallback));
  // The cut counts UTF-16 units of the widened text, not bytes: a 3000-unit text keeps its first
  // 2047.
  if (text.size() >= kTextBuffer) text.resize(kTextBuffer - 1);
  return sys::Narrow(text);
}

ToolTexts OpenToolTexts(std::string_view programFolder, std::string_view prefix, std::string_view languageName) {
  return ToolTexts(shared::LanguageFilePath(programFolder, prefix, languageName));
}

SmallTool::SmallTool(std::string caption, std::string_view languagePrefix, std::string settingsFileName)
    : ProgramBase(std::move(caption), languagePrefix, {}), settingsFileName_(std::move(settingsFileName)) {
  // The name is read anew at each call, so the next OpenTexts sees an edit of ralvinto.ini; the
  // lambda holds this object's address.
  queryLanguage = [this] { return ReadLanguageName(Folder()); };
}

ToolTexts SmallTool::OpenTexts() const { return OpenToolTexts(Folder(), Language().Prefix(), queryLanguage()); }

std::vector<shared::SettingKey> SettingKeys(SmallToolSettings& settings) {
  shared::StoredPlacement& p = settings.placement;
  const char* s = kSection;
  // Each key points into the settings passed in, which must outlive the returned list.
  return {{s, "Windowstate", &p.windowState},
          {s, "Height", &p.height},
          {s, "Width", &p.width},
          {s, "ScreenX", &p.screenX},
          {s, "ScreenY", &p.screenY}};
}

SmallToolSettings ReadSmallToolSettings(const std::string& fileName) {
  SmallToolSettings settings;
  shared::ReadSettingKeys(sys::IniFile(fileName), SettingKeys(settings), shared::IntegerRule::kProfile);
  return settings;
}

bool WriteSmallToolSettings(const std::string& fileName, SmallToolSettings settings) {
  sys::IniFile file(fileName);
  return shared::WriteSettingKeys(file, SettingKeys(settings));
}

void LoadWindowPlacement(ui::Form& main, const SmallToolSettings& settings) {
  shared::ApplyWindowPlacement(main, settings.placement, {.negativeAsZero = true});
}

void SaveWindowPlacement(ui::Form& main, SmallToolSettings& settings) {
  // The placement is taken while the window may still be maximized, so the stored state records
  // it; only then is the window made normal.
  settings.placement = shared::CurrentPlacement(main);
  main.SetWindowState(ui::WindowState::Normal);
}

bool ActivateRunningCopy(const ui::Form& main, std::string_view builtInCaption,
                         const std::function<void(unsigned)>& endProcess) {
  // This process's two windows are left out so they are not taken for another copy.
  return shared::ActivateRunningCopy(builtInCaption, {main.Handle(), ui::App().Handle()}, endProcess);
}

void ReportFailure(const ui::Form& main, std::string_view what) {
  // GetLastError is read here, so the caller must call this before any other call changes it.
  std::string text = std::string(what) + " - " + sys::ErrorText(GetLastError());
  ui::CurrentDialogs().MessageDialog(text, main.Caption(), MB_OK | MB_ICONERROR);
}

void SetMainCaption(ui::Form& main, const std::string& caption) {
  main.SetCaption(caption);
  ui::App().SetTitle(caption);
}

std::unique_ptr<ui::ToolTipWindow> CreateToolTips(const ui::Form& main, const ui::Font& font) {
  auto tips = std::make_unique<ui::ToolTipWindow>(main.Handle());
  tips->SetDelays(100, 20);
  tips->SetTextColor(ui::SystemColor(COLOR_INFOTEXT));
  tips->SetFont(font);
  return tips;
}

void SetDialogKeys(std::initializer_list<ui::Control*> controls, std::function<void()> ok,
                   std::function<void()> cancel) {
  for (ui::Control* control : controls) {
    control->OnKeyDown = [ok, cancel](WORD& key, ui::ShiftState) {
      if (key == VK_RETURN) {
        // Zeroing the key keeps the control from handling it further.
        key = 0;
        ok();
      } else if (key == VK_ESCAPE) {
        key = 0;
        cancel();
      }
    };
    // The characters of those keys would only beep in an edit box.
    control->OnKeyPress = [](wchar_t& key) {
      // 27 is the Esc character.
      if (key == L'\r' || key == 27) key = 0;
    };
  }
}

}  // namespace smalltools
