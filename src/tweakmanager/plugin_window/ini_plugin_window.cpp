// Ini plug-ins in the plug-in pane: their objects read into controls and the controls written back.
#include <windows.h>

#include "sys/files.h"
#include "sys/text.h"
#include "tweakmanager/model/execute_section.h"
#include "tweakmanager/model/ini_plugin.h"
#include "tweakmanager/plugin_window/plugin_controls.h"
#include "tweakmanager/plugin_window/plugin_pane.h"

namespace tweakmanager {
namespace keys = plugin_keys;

// Logging off yields an empty function, so callers can test the result as a bool before building
// the log line. Logging on sends each line to the host's log.
std::function<void(const std::string&)> PluginPane::Log(bool on) {
  if (!on) return {};
  return [this](const std::string& line) { host_.WriteLog(line); };
}

// Builds one object's control at layout.top, with its left taken from plugin.Left in designed
// pixels. Checkbox, edit, spinedit and combobox read their value from the target ini through the
// context, track the hover and are recorded in objectNames_ for ApplyIniPlugin. Buttons, labels
// and images are not recorded. The title is placed last, and that returns the next top.
void PluginPane::MakeIniControl(PluginLayout& layout, IniContext& context, const std::string& name) {
  const PluginFile& plugin = context.plugin;
  IniObject object = ResolveIniObject(context, name);
  // The offset is reset for each object, so a dialog button of an earlier edit does not push this
  // object's right-hand title.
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
      CreateButton(layout, "..", kind, edit->Left() + edit->Width() + px(10), edit, side, side, edit->Top());
      // A right-hand title then clears the button: its side plus 2 pixels.
      layout.titleOffset = side + px(2);
    }
    control = edit;
    placement = plugin.Placement(name);
  } else if (object.type == "spinedit") {
    // The read value is turned into the shown one by the object's effective scale before it
    // reaches the control. ApplyIniSpinEdit later receives the shown value back.
    int64_t shown = ShownValue(ReadIniSpinEdit(context, object), EffectiveScale(plugin, name));
    control = CreateSpinEdit(window, plugin, name, object.hint, shown, px(plugin.Width(name, 60)), top, left);
    placement = plugin.Placement(name);
  } else if (object.type == "combobox") {
    control = CreateComboBox(window, plugin, name, object.hint, plugin.Items(name), ReadIniComboBox(context, object),
                             px(plugin.Width(name, 0)), top, left);
    placement = plugin.Placement(name);
  } else {
    // Controls of these types are neither hover-tracked here nor recorded, so applying the plug-in
    // writes nothing for them.
    valueControl = false;
    if (object.type == "button") {
      control = CreateObjectButton(layout, name, left, top);
    } else if (object.type == "label") {
      control = CreateLabel(window, name, ReadIniLabel(context, object), left, px(plugin.Height(name, 0)),
                            px(plugin.Width(name, 0)), top);
      placement = plugin.Placement(name);
    } else if (object.type == "image") {
      std::string path = plugin.PicturePath(name);
      // The hint joins the object's info, "#", message 41 and the plug-in's own path. The file
      // loaded is the resolved path.
      auto* image = CreateImage(window, name, ResolvePluginPath(path, host_.Places()),
                                plugin.ObjectInfo(name) + "#" + context.Text(41) + " " + path, plugin.Stretch(name),
                                px(plugin.Height(name, 50)), px(plugin.Width(name, 80)), top, left);
      // The image menu is attached so the picture menu's handlers can find this image as the
      // menu's popup component.
      image->SetPopupMenu(parts_.ImageMenu);
      TrackHover(*image);
      control = image;
    } else {
      // An unknown type gets only a message-12 label at 8 pixels. It returns early, with no title
      // and no entry in objectNames_.
      ui::Label* label = CreateLabel(window, "", Message(12), px(8), 0, 0, top);
      layout.top = label->Top() + label->Height() + px(3);
      return;
    }
  }
  if (valueControl) {
    TrackHover(*control);
    // Names are kept in creation order, which is the order WriteControlValues later writes them
    // in.
    objectNames_.push_back(name);
  }
  layout.top = PlaceTitle(layout, *control, plugin.Title(name), placement);
}

// A missing file reports message 28 with the path. Otherwise the file becomes the current plug-in,
// and each of its objects gets a control.
void PluginPane::ReadIniPlugin(const std::string& path) {
  if (!sys::FileExists(path)) {
    // Nothing of the plug-in shown before may be applied in its place.
    DropCurrentPlugin();
    host_.ReportFailure(28, "\r\n" + path);
    return;
  }
  // The names of the previous plug-in's controls must not be written back into this one.
  objectNames_.clear();
  // OpenAsCurrent makes this the plug-in that ApplyIniPlugin and the picture menu act on.
  const PluginFile& plugin = OpenAsCurrent(path);
  const TweakSettings& s = host_.Settings();
  IniLog logReading = Log(s.LogsReading());
  if (logReading)
    logReading("Reading plugin: " + plugin.Ini().ReadString(plugin.LanguageName(), keys::kName, "Noname") + " - " +
               path);

  ui::ScrollBox& window = Window();
  SetWindowHint(plugin);
  PluginLayout layout{.window = &window, .plugin = &plugin, .pane = this, .top = LayoutStartTop(window)};
  // One target ini serves every object's read; its path comes from the plug-in's IniFileName
  // resolved against the host's places.
  sys::IniFile target(IniTargetPath(plugin.IniFileName(), host_.Places()));
  IniContext context{.plugin = plugin,
                     .target = target,
                     .profyMode = s.expertMode,
                     .logReading = logReading,
                     .messages = &host_.Language().Messages()};
  for (const std::string& name : plugin.Objects()) MakeIniControl(layout, context, name);
  // The scroll range is updated only once all controls stand, so it covers the last one.
  window.UpdateScrollRange();
}

// Does nothing without a current plug-in. An empty target path reports message 75 before anything
// is written.
void PluginPane::ApplyIniPlugin() {
  PluginFile* plugin = CurrentPlugin();
  if (!plugin) return;
  IniLog logWriting = Log(host_.Settings().LogsWriting());
  if (logWriting)
    logWriting("Appling plugin: " + plugin->Ini().ReadString(plugin->LanguageName(), keys::kName, "Noname") + " - " +
               plugin->FileName());
  std::string path = IniTargetPath(plugin->IniFileName(), host_.Places());
  if (path.empty()) {
    host_.ReportFailure(75, "\r\n" + plugin->FileName());
    return;
  }
  std::wstring wide = sys::Widen(path);
  // The attributes are taken before writing so the read-only flag can be cleared now and put back
  // after the execute section.
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    SetFileAttributesW(wide.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  {
    // The target lives only in this block, so it is gone before RunExecuteSection runs.
    sys::IniFile target(path);
    IniContext context{
        .plugin = *plugin, .target = target, .logWriting = logWriting, .messages = &host_.Language().Messages()};
    // Each write resolves its object anew from the name through the same context.
    auto object = [&context](const std::string& name) { return ResolveIniObject(context, name); };
    WriteControlValues(
        Window(), objectNames_,
        {.checkBox = [&](const std::string& name, bool checked) { ApplyIniCheckBox(context, object(name), checked); },
         .spinEdit = [&](const std::string& name, int64_t shown) { ApplyIniSpinEdit(context, object(name), shown); },
         .edit = [&](const std::string& name, const std::string& text) { ApplyIniEdit(context, object(name), text); },
         .comboBox = [&](const std::string& name,
                         int itemIndex) { ApplyIniComboBox(context, object(name), itemIndex); }});
  }
  // The execute section runs only after every control value has been written.
  RunExecuteSection(*plugin);
  // The original attributes are restored only when the file was read-only; other files keep
  // whatever attributes they have now.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    SetFileAttributesW(wide.c_str(), attributes);
}

}  // namespace tweakmanager
