// Start-up steps with nothing behind them in this program: no start-up password is stored or asked for, and the tips window has no "Show tips next time" box,
// so it opens only by the Tips command.
#pragma once

namespace tweakmanager {

void LoadPassword();
void CheckStartupPassword();
// The tips window's "Show tips next time".
bool ShowTipsNextTime();
void ShowTips();

}  // namespace tweakmanager
