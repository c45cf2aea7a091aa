// Ini plug-ins in the plug-in window: their objects read into controls and the controls written back.
#include "tweakmanager/plugin_window/ini_plugin_window.h"

#include <windows.h>

#include <climits>
#include <memory>

#include "sys/files.h"
#include "sys/text.h"
#include "tweakmanager/model/execute_section.h"
#include "tweakmanager/model/ini_plugin.h"
#include "tweakmanager/model/registry_object.h"
#include "tweakmanager/plugin_window/plugin_controls.h"
#include "tweakmanager/plugin_window/plugin_window.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/commands.h"
#include "tweakmanager/windows/mainform.h"
#include "tweakmanager/windows/settings_window.h"

namespace tweakmanager {
namespace keys = plugin_keys;
namespace {

IniLog ProgramLog(bool on) {
  if (!on) return {};
  return [](const std::string& line) { WriteLog(line); };
}

void MakeIniControl(PluginLayout& layout, IniContext& context, const std::string& name) {
  const PluginFile& plugin = context.plugin;
  IniObject object = ResolveIniObject(context, name);
  layout.titleOffset = 0;
  ui::Control* window = layout.window;
  auto px = [window](int designed) { return window->ScaleValue(designed); };
  int top = layout.top;
  int left = px(plugin.Left(name));
  ui::Control* control = nullptr;
  bool valueControl = true;
  TitlePlacement placement = TitlePlacement::kNone;
  if (object.type == "checkbox") {
    control = CreateCheckBox(window, plugin, name, plugin.Title(name), object.hint, ReadIniCheckBox(context, object),
                             left, top);
  } else if (object.type == "edit") {
    Kedit* edit = CreateEdit(window, name, ReadIniEdit(context, object), object.hint, plugin.Color(name),
                             plugin.Password(name), plugin.ReadOnly(name), px(plugin.Width(name, 200)), top, left);
    std::string kind = plugin.DialogButton(name);
    if (!kind.empty()) {
      int side = edit->Height();
      CreateButton(window, plugin, "..", kind, edit->Left() + edit->Width() + px(10), edit, side, side, edit->Top());
      layout.titleOffset = side + px(2);
    }
    control = edit;
    placement = plugin.Placement(name);
  } else if (object.type == "spinedit") {
    int64_t shown = ShownValue(ReadIniSpinEdit(context, object), EffectiveScale(plugin, name));
    control = CreateSpinEdit(window, plugin, name, object.hint, shown, px(plugin.Width(name, 60)), top, left);
    placement = plugin.Placement(name);
  } else if (object.type == "combobox") {
    control = CreateComboBox(window, plugin, name, object.hint, plugin.Items(name), ReadIniComboBox(context, object),
                             px(plugin.Width(name, 0)), top, left);
    placement = plugin.Placement(name);
  } else {
    valueControl = false;
    if (object.type == "button") {
      ButtonState button = ReadButton(plugin, name);
      constexpr int kMeasured = INT_MIN;
      int width = plugin.Width(name, kMeasured);
      width = width == kMeasured ? MeasureTextWidth(window, button.caption) + px(15) : px(width);
      control = CreateButton(window, plugin, button.caption, button.command, left, nullptr, px(plugin.Height(name, 25)),
                             width, top);
    } else if (object.type == "label") {
      control = CreateLabel(window, name, ReadIniLabel(context, object), left, px(plugin.Height(name, 0)),
                            px(plugin.Width(name, 0)), top);
      placement = plugin.Placement(name);
    } else if (object.type == "image") {
      std::string path = plugin.PicturePath(name);
      auto* image = CreateImage(window, name, ResolvePluginPath(path, Program().Places()),
                                plugin.ObjectInfo(name) + "#" + context.Text(41) + " " + path, plugin.Stretch(name),
                                px(plugin.Height(name, 50)), px(plugin.Width(name, 80)), top, left);
      if (Tmainform* main = Forms().mainform.IfCreated()) image->SetPopupMenu(main->ImageMenu);
      control = image;
    } else {
      ui::Label* label = CreateLabel(window, "", Message(12), px(8), 0, 0, top);
      layout.top = label->Top() + label->Height() + px(3);
      return;
    }
  }
  if (valueControl) Program().objectNames.push_back(name);
  layout.top = PlaceTitle(layout, *control, plugin.Title(name), placement);
}

}  // namespace

void ReadIniPlugin(const std::string& path) {
  TweakManager& p = Program();
  if (!sys::FileExists(path)) {
    // Nothing of the plug-in shown before may be applied in its place.
    DropCurrentPlugin();
    p.objectNames.clear();
    ReportFailure(28, "\r\n" + path);
    return;
  }
  p.objectNames.clear();
  auto loaded = std::make_unique<LoadedPlugin>();
  // A plug-in file that cannot be read shows as an empty one.
  (void)loaded->ini.Open(path);
  loaded->file = std::make_unique<PluginFile>(loaded->ini, CurrentLanguage().Name(), p.osCode);
  p.currentPlugin = std::move(loaded);
  const PluginFile& plugin = *CurrentPlugin();
  const TweakSettings& s = p.settings;
  IniLog logReading = ProgramLog(s.logEnabled && s.logReading);
  if (logReading)
    logReading("Reading plugin: " + plugin.Ini().ReadString(plugin.LanguageName(), keys::kName, "Noname") + " - " +
               path);

  ui::ScrollBox* window = PluginWindow();
  if (!window) return;
  std::string hint;
  if (!plugin.Info().empty()) hint = Message(4) + " " + plugin.Info();
  if (!plugin.Restrictions().empty()) hint += "#" + Message(3) + " " + plugin.Restrictions();
  window->SetHint(hint);
  PluginLayout layout{.window = window, .plugin = &plugin, .top = LayoutStartTop(*window)};
  sys::IniFile target(IniTargetPath(plugin.IniFileName(), p.Places()));
  IniContext context{.plugin = plugin,
                     .target = target,
                     .profyMode = ExpertMode(),
                     .logReading = logReading,
                     .messages = &p.Language().Messages()};
  for (const std::string& name : plugin.Objects()) MakeIniControl(layout, context, name);
  window->UpdateScrollRange();
}

void ApplyIniPlugin() {
  TweakManager& p = Program();
  PluginFile* plugin = CurrentPlugin();
  ui::ScrollBox* window = PluginWindow();
  if (!plugin || !window) return;
  const TweakSettings& s = p.settings;
  IniLog logWriting = ProgramLog(s.logEnabled && s.logWriting);
  if (logWriting)
    logWriting("Appling plugin: " + plugin->Ini().ReadString(plugin->LanguageName(), keys::kName, "Noname") + " - " +
               plugin->FileName());
  std::string path = IniTargetPath(plugin->IniFileName(), p.Places());
  if (path.empty()) {
    ReportFailure(75, "\r\n" + plugin->FileName());
    return;
  }
  std::wstring wide = sys::Widen(path);
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    SetFileAttributesW(wide.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  {
    sys::IniFile target(path);
    IniContext context{
        .plugin = *plugin, .target = target, .logWriting = logWriting, .messages = &p.Language().Messages()};
    for (const std::string& name : p.objectNames) {
      IniObject object = ResolveIniObject(context, name);
      ui::Control* control = window->Find<ui::Control>(name);
      if (auto* box = dynamic_cast<ui::CheckBox*>(control))
        ApplyIniCheckBox(context, object, box->Checked());
      else if (auto* spin = dynamic_cast<ui::SpinEdit*>(control))
        ApplyIniSpinEdit(context, object, spin->Value());
      else if (auto* edit = dynamic_cast<ui::Edit*>(control))
        ApplyIniEdit(context, object, edit->Text());
      else if (auto* combo = dynamic_cast<ui::ComboBox*>(control))
        ApplyIniComboBox(context, object, combo->ItemIndex());
    }
  }
  RunExecuteSection(*plugin);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    SetFileAttributesW(wide.c_str(), attributes);
}

}  // namespace tweakmanager
