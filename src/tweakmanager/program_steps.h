// Steps of the start-up that belong to windows this program does not have yet: the INI plug-ins'
// folder list, the start-up password and the tips window.
#pragma once

namespace tweakmanager {

void LoadFolderList();
void LoadPassword();
void CheckStartupPassword();
// The tips window's "Show tips next time".
bool ShowTipsNextTime();
void ShowTips();

}  // namespace tweakmanager
