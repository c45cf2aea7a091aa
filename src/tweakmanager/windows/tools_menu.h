// The Tools menu and the settings page's tool grid, both built from the tools file.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "shared/tool_list_file.h"
#include "ui/menu.h"

namespace tweakmanager {

class TweakManager;

using ToolGridRows = std::vector<std::pair<std::string, std::string>>;  // caption or "-", command (program.h)

// Replaces the items of menu by one item per entry offered on osCode (caption for languageName, hint and
// click the command) and a separator item per separator entry; returns the grid rows of every entry.
ToolGridRows FillToolsMenu(ui::MenuItem& menu, const std::vector<shared::ToolEntry>& entries,
                           const std::string& languageName, const std::string& osCode);

// The section of the tools file that a row of the grid shows; 0 for no row.
int ToolSectionOfRow(const TweakManager& program, int row);

// The Tools menu and the program's grid rows from the tools file.
void LoadTools(TweakManager& program);

// A tool item's click: starts the command in its hint.
void RunCommandLine(const ui::MenuItem& item);

}  // namespace tweakmanager
