// The start-up password lock. The registry value zarnikp under the program's settings key holds a
// salted, slow hash of the password: "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" (PBKDF2 with
// HMAC-SHA-256 of the system's crypto library, 16 random bytes of salt). A value an earlier version
// stored in the scrambled form still unlocks and is replaced by a hash at the next save.
#pragma once

#include <string>
#include <string_view>

#include "tweakmanager/model/messages.h"

namespace tweakmanager {

inline constexpr const char* kPasswordKey = "\\Software\\Zarnik Utilities\\Tweak Manager\\Settings";
inline constexpr const char* kPasswordValue = "zarnikp";
inline constexpr unsigned kPasswordIterations = 100000;

// The scrambling of earlier versions, byte by byte with a 16-bit running key; each is the other's inverse.
std::string ScramblePassword(std::string_view plain);
std::string UnscramblePassword(std::string_view scrambled);

// A new stored form of the password; empty for an empty password (no lock). Throws, in the words of
// messages, when the system's crypto library fails.
std::string HashPassword(std::string_view password, const shared::MessageTable& messages = BuiltInMessages());
// Whether the entry unlocks the stored form (a hash, or the scrambled form of earlier versions). The
// hash is compared in constant time.
bool PasswordMatches(std::string_view stored, std::string_view entry,
                     const shared::MessageTable& messages = BuiltInMessages());
bool IsPasswordHash(std::string_view stored);

// The stored form from the registry value: empty when it is missing, unreadable or neither form. And back
// (also when empty); false when it could not be written.
std::string ReadStoredPassword();
[[nodiscard]] bool WriteStoredPassword(const std::string& stored);

}  // namespace tweakmanager
