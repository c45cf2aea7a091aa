/*
 * Free-standing start-up steps on the installed program; three return at once, and the tips follow
 * the settings.
 */
#include "tweakmanager/program_steps.h"

#include "tweakmanager/program.h"

namespace tweakmanager {

void LoadFolderList() {}
void LoadPassword() {}
void CheckStartupPassword() {}
bool ShowTipsNextTime() { return Settings().showTips; }
void ShowTips() { Forms().FormTips->Show(); }

}  // namespace tweakmanager
