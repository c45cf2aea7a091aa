// The plug-in window of the main window: reading a registry plug-in into controls, the command groups
// and panels a selection change updates, the presets, the hover picture and the hint handlers.
// PluginsTreeChange, ApplyRegistryPlugin, SetPresetValues, ClearPluginWindow and CurrentPlugin are in
// commands.h.
#pragma once

#include <string>
#include <string_view>

#include "tweakmanager/model/plugin_format.h"
#include "ui/application.h"
#include "ui/scrollbox.h"

namespace tweakmanager {

// The main window's plug-in window; null before the main window exists.
ui::ScrollBox* PluginWindow();

// Reads a registry plug-in and fills the plug-in window; a vanished file leaves the window empty.
void ReadRegistryPlugin(const std::string& path);

// Enables the commands of a group of the main window: 'A' apply and presets, 'B' tree navigation,
// 'C' editing, 'D' tree scope.
void EnableCommandGroup(char group, bool enabled);

// The picture of the object's Image key over the tree while the mouse is over its control.
void ShowHoverPicture(const std::string& name);
void HideHoverPicture();

// The application's hint handler (the description panel) and show-hint handler (the pop-up hint).
void DescribeHint();
void FormatHint(ui::HintInfo& info);

}  // namespace tweakmanager
