// Stand-ins until the main window's tree and log are built.
#include "tweakmanager/commands.h"
#include "tweakmanager/forms.h"
#include "tweakmanager/mainform.h"
#include "tweakmanager/messages.h"

namespace tweakmanager {

void WireMainCommands(Tmainform&) {}

void ReloadPluginsTree() { UpdateThemeCaption(); }
void LoadFavorites() {}
void UpdateThemeCaption() {
  if (Tmainform* main = Forms().mainform) main->SetCaption("Tweak Manager - " + Message(14));
}
void recClick() {}
TreeNode* SelectedNode() { return nullptr; }
void WriteLog(const std::string&) {}

}  // namespace tweakmanager
