#include "tweakmanager/plugin_window/dll_plugin.h"

#include <windows.h>

#include <memory>
#include <vector>

#include "sys/files.h"
#include "sys/launcher.h"
#include "sys/shell.h"
#include "sys/text.h"
#include "sys/win32_error.h"
#include "tweakmanager/windows/commands.h"
#include "tweakmanager/plugin_window/plugin_controls.h"
#include "tweakmanager/model/plugin_paths.h"
#include "tweakmanager/plugin_window/plugin_window.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/undo_commands.h"
#include "ui/dialogs.h"

namespace tweakmanager {
namespace {

using StartPlaginEntry = int(WINAPI*)(int);

// The icons of the dll buttons shown now (the plug-in window's glyphs).
std::vector<sys::UniqueIcon>& ButtonIcons() {
  static std::vector<sys::UniqueIcon> icons;
  return icons;
}

bool LogReading() { return Settings().logEnabled && Settings().logReading; }

void OpenAsCurrent(const std::string& path) {
  auto loaded = std::make_unique<LoadedPlugin>();
  // A plug-in file that cannot be read shows as an empty one.
  (void)loaded->ini.Open(path);
  loaded->file = std::make_unique<PluginFile>(loaded->ini, CurrentLanguage().Name(), Program().osCode);
  Program().currentPlugin = std::move(loaded);
}

std::string PluginName() {
  const PluginFile& plugin = *CurrentPlugin();
  return plugin.Ini().ReadString(plugin.LanguageName(), plugin_keys::kName, "Noname");
}

}  // namespace

void ReadDllPlugin(const std::string& path) {
  Program().objectNames.clear();
  if (!sys::FileExists(path)) return DropCurrentPlugin();
  OpenAsCurrent(path);
  const PluginFile& plugin = *CurrentPlugin();
  if (LogReading()) WriteLog("Reading plugin: " + PluginName() + " - " + path);
  ui::ScrollBox* window = PluginWindow();
  if (!window) return;
  ButtonIcons().clear();
  auto px = [window](int designed) { return window->ScaleValue(designed); };
  window->SetHint(plugin.Ini().ReadString(CurrentLanguage().Name(), plugin_keys::kInfo, ""));
  std::vector<std::string> objects = plugin.Objects();
  for (size_t i = 0; i < objects.size(); ++i) {
    const std::string& name = objects[i];
    std::string command = ResolvePluginPath(plugin.DllRun(name), Program().Places());
    std::string caption = plugin.Title(name);
    auto* button = new ui::Button(window, window, name);
    button->SetCaption(caption);
    button->SetHint(command);
    button->SetShowHint(true);
    button->SetBounds(px(8), px(static_cast<int>(i) * 48 + 8), MeasureTextWidth(window, caption) + px(50), px(40));
    if (sys::FileExists(command)) {
      if (sys::UniqueIcon icon = sys::FileIcon(command, sys::IconSize::kLarge)) {
        SendMessageW(button->Handle(), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon.Get()));
        ButtonIcons().push_back(std::move(icon));
      }
    }
    if (sys::LowerCase(sys::ExtractFileExt(command)) == ".dll")
      button->OnClick = [command] { RunDllButton(command); };
    else
      button->OnClick = [command] { RunPluginButton(command); };
  }
  window->UpdateScrollRange();
}

void ReadWizardPlugin(const std::string& path) {
  Program().objectNames.clear();
  if (!sys::FileExists(path)) return DropCurrentPlugin();
  OpenAsCurrent(path);
  if (LogReading()) WriteLog("Reading : " + PluginName() + " - " + path);
}

DllRunResult CallStartPlagin(const std::string& library) {
  // A library named with its folder has the libraries it needs looked for beside it first.
  bool withFolder = !sys::ExtractFilePath(library).empty();
  HMODULE module = LoadLibraryExW(sys::Widen(library).c_str(), nullptr, withFolder ? LOAD_WITH_ALTERED_SEARCH_PATH : 0);
  if (!module) return DllRunResult::kNotLoaded;
  auto entry = reinterpret_cast<StartPlaginEntry>(GetProcAddress(module, "StartPlagin"));
  if (entry) entry(1);
  FreeLibrary(module);
  return entry ? DllRunResult::kCalled : DllRunResult::kNoEntry;
}

void RunDllButton(const std::string& library) {
  DllRunResult result = CallStartPlagin(library);
  DWORD error = result == DllRunResult::kNotLoaded ? GetLastError() : ERROR_SUCCESS;
  if (result == DllRunResult::kNotLoaded)
    ReportFailure(71, "\r\n" + library + "\r\n" + sys::ErrorText(error));
  else if (result == DllRunResult::kNoEntry)
    ReportFailure(72, "\r\n" + library);
}

void RunPluginButton(const std::string& command) {
  TweakManager& p = Program();
  if (LogReading()) WriteLog("Running : " + command);
  // The selected node's kind is the shown plug-in's type.
  PluginFile* plugin = CurrentPlugin();
  if (!plugin || plugin->PluginType() != "dll") {
    sys::CurrentLauncher().Start(ResolvePluginPath(command, p.Places()), SW_SHOWNORMAL);
    return;
  }
  std::string parameters = CurrentLanguage().Name();
  if (plugin->WriteUndo() && p.settings.recordMode && History()) {
    std::string file = History()->RecordProgram(*plugin, UndoTimeStamp());
    // A change that cannot be undone is not made while recording.
    if (file.empty()) return;
    LimitUndoHistory();
    if (LogReading()) WriteLog("Writing undo to: " + file);
    parameters += " \"" + file + "\"";
  }
  sys::CurrentLauncher().ShellExecute("open", command, parameters, "", SW_SHOWNORMAL);
}

}  // namespace tweakmanager
