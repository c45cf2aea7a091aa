#include "tweakmanager/tools_menu.h"

#include <functional>

#include "shared/run_command_line.h"
#include "tweakmanager/commands.h"
#include "tweakmanager/forms.h"
#include "tweakmanager/mainform.h"
#include "tweakmanager/messages.h"
#include "tweakmanager/tweak_state.h"

namespace tweakmanager {
namespace {

using GridSink = std::function<void(const ToolGridRows&)>;

GridSink& Sink() {
  static GridSink sink;
  return sink;
}

}  // namespace

ToolGridRows FillToolsMenu(ui::MenuItem& menu, const std::vector<shared::ToolEntry>& entries,
                           const std::string& languageName, const std::string& osCode) {
  menu.Clear();
  ToolGridRows rows;
  for (const shared::ToolEntry& entry : entries) {
    if (entry.IsSeparator()) {
      rows.emplace_back("-", "");
      new ui::MenuItem(&menu, {}, "-");
      continue;
    }
    std::string caption = entry.Caption(languageName);
    std::string command = entry.Command(osCode);
    rows.emplace_back(caption, command);
    if (!entry.IsOfferedOn(osCode)) continue;
    auto* item = new ui::MenuItem(&menu, {}, caption);
    item->SetHint(command);
    item->OnClick = [item] { RunCommandLine(*item); };
  }
  return rows;
}

void RunCommandLine(const ui::MenuItem& item) { shared::RunCommandLine(item.Hint()); }

void SetToolGridSink(std::function<void(const ToolGridRows&)> sink) { Sink() = std::move(sink); }

void LoadTools() {
  TweakState& s = State();
  Tmainform* main = Forms().mainform;
  if (!s.tools || !main) return;
  ToolGridRows rows = FillToolsMenu(*main->Tools1, shared::ReadToolList(*s.tools), CurrentLanguage().Name(), s.osCode);
  if (Sink()) Sink()(rows);
}

}  // namespace tweakmanager
