// Steps whose parts of the program are not there yet do nothing: there are no settings, tools,
// favourites, undo history or plug-in tree to read.
#include "tweakmanager/program_steps.h"

#include "tweakmanager/forms.h"
#include "tweakmanager/mainform.h"
#include "tweakmanager/messages.h"

namespace tweakmanager {

void LoadFolderList() {}
void LoadUndoHistory() {}
void LoadTools() {}
void LoadFavorites() {}
void ReadSettings() {}
void SaveSettings() {}
void SelectLastPosition() {}
void recClick() {}
void LoadPassword() {}
void CheckStartupPassword() {}
void AutoApplyOnClose() {}
bool ShowTipsNextTime() { return false; }
void ShowTips() { Forms().FormTips->Show(); }

void ReloadPluginsTree() {
  Tmainform* main = Forms().mainform;
  if (main) main->SetCaption("Tweak Manager - " + Message(14));
}

}  // namespace tweakmanager
