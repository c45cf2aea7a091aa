// The tweak manager's way from process start to the shown main window, and back out at close.
#pragma once

namespace tweakmanager {

class Tmainform;
class TSplash;

// The program body; returns the process exit code.
int RunTweakManager();

// Creates every window in the designed order; the first becomes the main window.
void CreateForms();

// The splash window while the start-up runs; null before and after.
TSplash* Splash();
void CreateSplash();
void FreeSplash();

void MainFormCreate(Tmainform& form);
void MainFormShow(Tmainform& form);
void MainFormClose(Tmainform& form);
void MainTimer2(Tmainform& form);

// Texts of every window and the help file name from the language file.
void ApplyLanguage();

}  // namespace tweakmanager
