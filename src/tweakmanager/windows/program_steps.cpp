/*
 * Both read the program's shared settings and forms; tips open without blocking.
 */
#include "tweakmanager/windows/program_steps.h"

#include "tweakmanager/program.h"
#include "tweakmanager/windows/tipsform.h"

namespace tweakmanager {

bool ShowTipsNextTime() { return Settings().showTips; }
void ShowTips() { Forms().FormTips->Show(); }

}  // namespace tweakmanager
