/*
 * Rebuilds the Tools menu from the tool list and returns one grid row per entry for the settings
 * dialog. Every entry gives a row, but only entries offered on the current OS become menu items;
 * separators give both a "-" row and a "-" item. Each item keeps its command line as its hint, and
 * a click runs that hint.
 */
#include "tweakmanager/tools_menu.h"

#include <functional>

#include "shared/run_command_line.h"
#include "tweakmanager/commands.h"
#include "tweakmanager/program.h"

namespace tweakmanager {

ToolGridRows FillToolsMenu(ui::MenuItem& menu, const std::vector<shared::ToolEntry>& entries,
                           const std::string& languageName, const std::string& osCode) {
  menu.Clear();
  ToolGridRows rows;
  for (const shared::ToolEntry& entry : entries) {
    if (entry.IsSeparator()) {
      // A separator gets a row and a menu item whatever the OS code.
      rows.emplace_back("-", "");
      new ui::MenuItem(&menu, {}, "-");
      continue;
    }
    std::string caption = entry.Caption(languageName);
    std::string command = entry.Command(osCode);
    rows.emplace_back(caption, command);
    // Rows list every tool; only the menu leaves out tools not offered on this OS.
    if (!entry.IsOfferedOn(osCode)) continue;
    auto* item = new ui::MenuItem(&menu, {}, caption);
    item->SetHint(command);
    // The click reads the hint at click time, so the item's current hint is what runs.
    item->OnClick = [item] { RunCommandLine(*item); };
  }
  return rows;
}

void RunCommandLine(const ui::MenuItem& item) { shared::RunCommandLine(item.Hint()); }

void LoadTools() {
  TweakManager& p = Program();
  Tmainform* main = p.forms.mainform.IfCreated();
  // Before the tools file is open or the main form exists there is nothing to fill, so the call
  // does nothing.
  if (!p.toolsFile || !main) return;
  p.toolRows = FillToolsMenu(*main->Tools1, shared::ReadToolList(*p.toolsFile), CurrentLanguage().Name(), p.osCode);
  if (TSettForm* dialog = p.forms.SettForm.IfCreated()) dialog->ShowToolRows(p.toolRows);
}

}  // namespace tweakmanager
