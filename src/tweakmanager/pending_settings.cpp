// Stand-ins until the settings file and dialog are built.
#include "tweakmanager/commands.h"

namespace tweakmanager {

void WireSettingsCommands(Tmainform&) {}

void ReadSettings() {}
void SaveSettings() {}
void SelectLastPosition() {}
void ProfClick() {}

}  // namespace tweakmanager
