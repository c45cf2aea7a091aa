// Dll and wizard plug-ins in the plug-in pane, and the run buttons of every kind: a dll plug-in's objects
// are buttons that load a library and call its StartPlagin entry, or start a program; a wizard plug-in is
// only opened.
#include "tweakmanager/plugin_window/dll_plugin.h"

#include <windows.h>

#include <vector>

#include "sys/files.h"
#include "sys/launcher.h"
#include "sys/shell.h"
#include "sys/text.h"
#include "sys/win32_error.h"
#include "tweakmanager/model/plugin_paths.h"
#include "tweakmanager/plugin_window/plugin_controls.h"
#include "tweakmanager/plugin_window/plugin_pane.h"
#include "ui/button.h"
#include "ui/imagelist.h"

namespace tweakmanager {
namespace {

using StartPlaginEntry = int(WINAPI*)(int);

}  // namespace

void PluginPane::ReadDllPlugin(const std::string& path) {
  objectNames_.clear();
  if (!sys::FileExists(path)) return DropCurrentPlugin();
  const PluginFile& plugin = OpenAsCurrent(path);
  bool logReading = host_.Settings().LogsReading();
  if (logReading) host_.WriteLog("Reading plugin: " + PluginName() + " - " + path);
  ui::ScrollBox& window = Window();
  auto px = [&window](int designed) { return window.ScaleValue(designed); };
  window.SetHint(plugin.Ini().ReadString(host_.Language().Name(), plugin_keys::kInfo, ""));
  std::vector<std::string> objects = plugin.Objects();
  for (size_t i = 0; i < objects.size(); ++i) {
    const std::string& name = objects[i];
    std::string command = ResolvePluginPath(plugin.DllRun(name), host_.Places());
    std::string caption = plugin.Title(name);
    auto* button = new ui::Button(&window, &window, name);
    button->SetCaption(caption);
    button->SetHint(command);
    button->SetShowHint(true);
    int width = MeasureTextWidth(&window, caption) + px(50);
    // The program's picture at the button's left edge, the caption after it and apart from it.
    if (sys::UniqueIcon icon =
            sys::FileExists(command) ? sys::FileIcon(command, sys::IconSize::kLarge) : sys::UniqueIcon()) {
      ui::ImageList picture(nullptr, {}, 32, 32);  // a large icon, at the screen's resolution
      picture.AddIcon(icon.Get());
      button->SetImage(picture, 0);
      width = MeasureTextWidth(&window, caption) + picture.Width() + px(30);
    }
    button->SetBounds(px(8), px(static_cast<int>(i) * 48 + 8), width, px(40));
    if (sys::LowerCase(sys::ExtractFileExt(command)) == ".dll")
      button->OnClick = [this, command] { RunDllButton(command); };
    else
      button->OnClick = [this, command] { RunPluginButton(command); };
  }
  window.UpdateScrollRange();
}

void PluginPane::ReadWizardPlugin(const std::string& path) {
  objectNames_.clear();
  if (!sys::FileExists(path)) return DropCurrentPlugin();
  OpenAsCurrent(path);
  if (host_.Settings().LogsReading()) host_.WriteLog("Reading : " + PluginName() + " - " + path);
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

void PluginPane::RunDllButton(const std::string& library) {
  DllRunResult result = CallStartPlagin(library);
  DWORD error = result == DllRunResult::kNotLoaded ? GetLastError() : ERROR_SUCCESS;
  if (result == DllRunResult::kNotLoaded)
    host_.ReportFailure(71, "\r\n" + library + "\r\n" + sys::ErrorText(error));
  else if (result == DllRunResult::kNoEntry)
    host_.ReportFailure(72, "\r\n" + library);
}

void PluginPane::RunPluginButton(const std::string& command) {
  const TweakSettings& s = host_.Settings();
  if (s.LogsReading()) host_.WriteLog("Running : " + command);
  // The selected node's kind is the shown plug-in's type.
  PluginFile* plugin = CurrentPlugin();
  if (!plugin || plugin->PluginType() != "dll") {
    sys::CurrentLauncher().Start(ResolvePluginPath(command, host_.Places()), SW_SHOWNORMAL);
    return;
  }
  std::string parameters = host_.Language().Name();
  UndoHistory* history = host_.History();
  if (plugin->WriteUndo() && s.recordMode && history) {
    std::string file = history->RecordProgram(*plugin, UndoTimeStamp());
    // A change that cannot be undone is not made while recording.
    if (file.empty()) return;
    host_.LimitHistory();
    if (s.LogsReading()) host_.WriteLog("Writing undo to: " + file);
    parameters += " \"" + file + "\"";
  }
  sys::CurrentLauncher().ShellExecute("open", command, parameters, "", SW_SHOWNORMAL);
}

}  // namespace tweakmanager
