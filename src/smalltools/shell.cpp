#include "smalltools/shell.h"

#include <algorithm>

#include "shared/language.h"
#include "shared/running_copy.h"
#include "sys/files.h"
#include "sys/ini.h"
#include "sys/text.h"
#include "ui/application.h"

namespace smalltools {
namespace {

constexpr size_t kTextBuffer = 2048;  // characters read, with the terminator
constexpr std::string_view kSection = "Preference";

int ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }
int Round(double value) { return static_cast<int>(sys::RoundHalfEven(value)); }

}  // namespace

std::string ProgramFolder() { return sys::IncludeTrailingBackslash(sys::ExtractFilePath(sys::ModuleFileName())); }

std::string DefaultLanguageName(LANGID systemLanguage) { return systemLanguage == 0x0419 ? "russian" : "english"; }

std::string ReadLanguageName(std::string_view programFolder) {
  sys::IniFile suite(std::string(programFolder) + "ralvinto.ini");
  std::string name = suite.ReadString("Main", "language", "");
  return name.empty() ? DefaultLanguageName(GetSystemDefaultLangID()) : name;
}

void CreateSuiteMutex() {
  // Held until the process ends: the handle is never closed.
  CreateMutexW(nullptr, FALSE, L"Zarnik Utilities Mutex");
}

std::string ToolTexts::Read(std::string_view section, int key, std::string_view fallback) const {
  std::wstring text = sys::Widen(shared::ReadCaption(sys::IniFile(fileName_), section, key, fallback));
  if (text.size() >= kTextBuffer) text.resize(kTextBuffer - 1);
  return sys::Narrow(text);
}

ToolTexts OpenToolTexts(std::string_view programFolder, std::string_view prefix, std::string_view languageName) {
  return ToolTexts(shared::LanguageFilePath(programFolder, prefix, languageName));
}

int WindowPlacementFile::ReadValue(std::string_view key, int fallback) const {
  std::wstring k = sys::Widen(key), s = sys::Widen(kSection), f = sys::Widen(fileName_);
  // Wine reads "-4" as -4 where the window wants an edge on the screen.
  auto value = static_cast<int>(GetPrivateProfileIntW(s.c_str(), k.c_str(), fallback, f.c_str()));
  return std::max(value, 0);
}

void WindowPlacementFile::Load(ui::Form& form) const {
  form.SetHeight(ReadValue("Height", Round(0.6 * ScreenHeight())));
  form.SetWidth(ReadValue("Width", Round(0.6 * ScreenWidth())));
  form.SetLeft(ReadValue("ScreenX", Round(ScreenWidth() / 2.0 - form.Width() / 2.0)));
  form.SetTop(ReadValue("ScreenY", Round(ScreenHeight() / 2.0 - form.Height() / 2.0)));
  form.SetWindowState(ReadValue("Windowstate", 0) == 1 ? ui::WindowState::Maximized : ui::WindowState::Normal);
}

void WindowPlacementFile::Save(ui::Form& form) const {
  bool maximized = form.GetWindowState() == ui::WindowState::Maximized;
  form.SetWindowState(ui::WindowState::Normal);
  sys::IniFile file(fileName_);
  file.WriteInteger(kSection, "Windowstate", maximized ? 1 : 0);
  file.WriteInteger(kSection, "Height", form.Height());
  file.WriteInteger(kSection, "Width", form.Width());
  file.WriteInteger(kSection, "ScreenX", form.Left());
  file.WriteInteger(kSection, "ScreenY", form.Top());
}

bool ActivateRunningCopy(const ui::Form& main, std::string_view builtInCaption,
                         const std::function<void(unsigned)>& endProcess) {
  return shared::ActivateRunningCopy(builtInCaption, {main.Handle(), ui::App().Handle()}, endProcess);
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
        key = 0;
        ok();
      } else if (key == VK_ESCAPE) {
        key = 0;
        cancel();
      }
    };
    // The characters of those keys would only beep in an edit box.
    control->OnKeyPress = [](wchar_t& key) {
      if (key == L'\r' || key == 27) key = 0;
    };
  }
}

}  // namespace smalltools
