// The start-up password lock. The registry value zarnikp under the program's settings key holds a
// salted, slow hash of the password: "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" (PBKDF2 with
// HMAC-SHA-256 of the system's crypto library, 16 random bytes of salt). A value an earlier version
// stored in the scrambled form still unlocks and is replaced by a hash at the next save.
#pragma once

#include <string>
#include <string_view>

namespace tweakmanager {

inline constexpr const char* kPasswordKey = "\\Software\\Zarnik Utilities\\Tweak Manager\\Settings";
inline constexpr const char* kPasswordValue = "zarnikp";
inline constexpr unsigned kPasswordIterations = 100000;

// The scrambling of earlier versions, byte by byte with a 16-bit running key; each is the other's inverse.
std::string ScramblePassword(std::string_view plain);
std::string UnscramblePassword(std::string_view scrambled);

// A new stored form of the password; empty for an empty password (no lock). Throws when the system's
// crypto library fails.
std::string HashPassword(std::string_view password);
// Whether the entry unlocks the stored form (a hash, or the scrambled form of earlier versions). The
// hash is compared in constant time.
bool PasswordMatches(std::string_view stored, std::string_view entry);
bool IsPasswordHash(std::string_view stored);

// LockPassword from the registry (empty when missing or unreadable) and back (also when empty).
void LoadPassword();
void SavePassword();
// False when the program is to end: the prompt was cancelled or a retry declined.
bool CheckStartupPassword();
// The password prompt made at run time; true with the entry on Ok.
bool AskPassword(const std::string& prompt, std::string& text);
// The settings dialog's "Change password": the old password first, then the change-password form.
void ChangePasswordClick();

}  // namespace tweakmanager
