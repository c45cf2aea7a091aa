// Start-up steps with nothing else behind them: the tips follow "Show tips next time".
#pragma once

namespace tweakmanager {

// The tips window's "Show tips next time".
bool ShowTipsNextTime();
void ShowTips();

}  // namespace tweakmanager
