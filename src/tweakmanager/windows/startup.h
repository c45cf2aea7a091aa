// The tweak manager's way from process start to the shown main window, and back out at close.
#pragma once

namespace tweakmanager {

class Tmainform;
class TweakManager;

// The program body; returns the process exit code.
int RunTweakManager();

// Creates the main window, the first of the windows; the others are created when first needed.
void CreateForms(TweakManager& program);

// The splash window while the start-up runs (the program's `splash`).
void CreateSplash(TweakManager& program);
void FreeSplash(TweakManager& program);

void MainFormCreate(Tmainform& form);
void MainFormShow(Tmainform& form);
void MainFormClose(Tmainform& form);
void MainTimer2(Tmainform& form);

// Texts of every window and the help file name from the language file.
void ApplyLanguage(TweakManager& program);

}  // namespace tweakmanager
