// The main window's own commands: the mirrored view switches, tree commands, help, clipboard, About and
// the restart actions.
#pragma once

#include <string>

namespace tweakmanager {

class Tmainform;
class TweakManager;

// Connects the commands when the main window is built.
void WireMainCommands(Tmainform& form);
// The record-mode switches follow RecordMode.
void recClick(TweakManager& program);
// 0 log off, 1 forced log off, 2 restart Windows, 3 reboot, 4 shut down; caption names it in the question.
void ExitWindowsAction(TweakManager& program, int action, const std::string& caption);

}  // namespace tweakmanager
