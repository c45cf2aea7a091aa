// Start-up steps with nothing behind them in this program: the INI plug-ins' folder list stays empty
// and no start-up password is stored or asked for. The tips follow "Show tips next time".
#pragma once

namespace tweakmanager {

void LoadFolderList();
void LoadPassword();
void CheckStartupPassword();
// The tips window's "Show tips next time".
bool ShowTipsNextTime();
void ShowTips();

}  // namespace tweakmanager
