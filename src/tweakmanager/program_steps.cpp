#include "tweakmanager/program_steps.h"

#include "tweakmanager/program.h"

namespace tweakmanager {

void LoadPassword() {}
void CheckStartupPassword() {}
bool ShowTipsNextTime() { return false; }
void ShowTips() { Forms().FormTips->Show(); }

}  // namespace tweakmanager
