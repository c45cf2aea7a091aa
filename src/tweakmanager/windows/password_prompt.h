// The start-up password's prompts over the program's LockPassword (the registry value, model/password.h).
#pragma once

#include <string>

namespace tweakmanager {

class TweakManager;

// LockPassword from the registry (empty when missing or unreadable) and back (also when empty).
void LoadPassword(TweakManager& program);
void SavePassword(TweakManager& program);
// False when the program is to end: the prompt was cancelled or a retry declined.
bool CheckStartupPassword(const TweakManager& program);
// The password prompt made at run time; true with the entry on Ok.
bool AskPassword(const std::string& prompt, std::string& text);
// The settings dialog's "Change password": the old password first, then the change-password form.
void ChangePasswordClick(TweakManager& program);

}  // namespace tweakmanager
