/*
 * Builds the Tools menu and the settings page's grid rows from the tools file's entries. LoadTools
 * reads the file once and fills the main window's Tools1 menu. It stores the grid rows and a
 * parallel list of section numbers in the program, then hands the rows to the settings dialog if
 * that dialog exists. ToolSectionOfRow maps a grid row back to a section number through that list.
 */
#include "tweakmanager/windows/tools_menu.h"

#include <functional>

#include "shared/run_command_line.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/mainform.h"
#include "tweakmanager/windows/settform.h"

namespace tweakmanager {

ToolGridRows FillToolsMenu(ui::MenuItem& menu, const std::vector<shared::ToolEntry>& entries,
                           const std::string& languageName, const std::string& osCode) {
  menu.Clear();
  ToolGridRows rows;
  for (const shared::ToolEntry& entry : entries) {
    if (entry.IsSeparator()) {
      // A separator gets both a grid row and a menu separator.
      rows.emplace_back("-", "");
      new ui::MenuItem(&menu, {}, "-");
      continue;
    }
    std::string caption = entry.Caption(languageName);
    std::string command = entry.Command(osCode);
    rows.emplace_back(caption, command);
    // An entry not offered on this system still has its grid row, so the row indices stay aligned
    // with toolNumbers.
    if (!entry.IsOfferedOn(osCode)) continue;
    auto* item = new ui::MenuItem(&menu, {}, caption);
    item->SetHint(command);
    // The command travels in the item's hint, and RunCommandLine reads it back from there.
    item->OnClick = [item] { RunCommandLine(*item); };
  }
  return rows;
}

int ToolSectionOfRow(const TweakManager& program, int row) {
  const std::vector<int>& numbers = program.toolNumbers;
  // A row outside the list, such as -1 or row 5 of 3, gives 0.
  return row >= 0 && row < static_cast<int>(numbers.size()) ? numbers[row] : 0;
}

void RunCommandLine(const ui::MenuItem& item) { shared::RunCommandLine(item.Hint()); }

void LoadTools(TweakManager& p) {
  Tmainform* main = p.forms.mainform.IfCreated();
  if (!p.toolsFile || !main) return;
  // Read once: thousands of sections through the profile functions take seconds.
  std::vector<shared::ToolEntry> entries = shared::ReadToolListFile(p.toolsFile->FileName());
  p.toolRows = FillToolsMenu(*main->Tools1, entries, p.Language().Name(), p.osCode);
  p.toolNumbers.clear();
  // One number per entry, in entry order, so index i matches grid row i.
  for (const shared::ToolEntry& entry : entries) p.toolNumbers.push_back(entry.number);
  if (TSettForm* dialog = p.forms.SettForm.IfCreated()) dialog->ShowToolRows(p.toolRows);
}

}  // namespace tweakmanager
