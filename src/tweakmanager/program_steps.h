// Start-up steps with nothing behind them in this program: the INI plug-ins' folder list stays empty,
// no start-up password is stored or asked for, and the tips window has no "Show tips next time" box,
// so it opens only by the Tips command.
#pragma once

namespace tweakmanager {

void LoadFolderList();
void LoadPassword();
void CheckStartupPassword();
// The tips window's "Show tips next time".
bool ShowTipsNextTime();
void ShowTips();

}  // namespace tweakmanager
