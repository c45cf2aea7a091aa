// Steps of the start-up and close that the program's other parts provide.
#pragma once

namespace tweakmanager {

void LoadFolderList();
void LoadUndoHistory();
void LoadTools();
void LoadFavorites();
void ReadSettings();
void SaveSettings();
void ReloadPluginsTree();
void SelectLastPosition();
void recClick();
void LoadPassword();
void CheckStartupPassword();
// The settings option "Auto Apply on plugin's tree changing" with a plug-in selected: apply it.
void AutoApplyOnClose();
// The tips window's "Show tips next time".
bool ShowTipsNextTime();
void ShowTips();

}  // namespace tweakmanager
