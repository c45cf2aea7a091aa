// Start-up steps with nothing behind them in this program: the tips window has no "Show tips next time"
// box, so it opens only by the Tips command.
#pragma once

namespace tweakmanager {

// The tips window's "Show tips next time".
bool ShowTipsNextTime();
void ShowTips();

}  // namespace tweakmanager
