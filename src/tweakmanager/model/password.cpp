/*
 * Implements the start-up password. A salted PBKDF2 hash is stored as text in a per-user registry
 * value, and the older reversible scrambling is kept so that stored values of that form still
 * unlock. HashPassword draws a random salt, calls Derive and joins prefix, iteration count, salt
 * hex and hash hex with '$'. PasswordMatches splits that text, derives again with the stored count
 * and salt, and compares the result; a value without the prefix is unscrambled and compared
 * instead. ReadStoredPassword and WriteStoredPassword move the text to and from a REG_SZ value as
 * UTF-16.
 */
#include "tweakmanager/model/password.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <bcrypt.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "sys/registry_key.h"
#include "sys/text.h"

namespace tweakmanager {
namespace {

// The running key of the scrambled form: start value, multiplier and addend.
constexpr uint16_t kScrambleStart = 0x5A7C, kScrambleMultiplier = 52845, kScrambleAddend = 22719;
constexpr size_t kSaltBytes = 16, kHashBytes = 32;
constexpr std::string_view kHashPrefix = "pbkdf2-sha256$";

// One routine serves both directions. Each output byte is the input byte XOR the key's high byte,
// and the key then advances with the plain byte. That plain byte is the input when scrambling and
// the result when unscrambling, so both sides evolve the same key and each undoes the other. The
// uint16_t cast makes the key arithmetic wrap modulo 65536, and the output always has the input's
// length.
std::string Scramble(std::string_view input, bool forward) {
  std::string out(input.size(), '\0');
  uint16_t key = kScrambleStart;
  for (size_t i = 0; i < input.size(); ++i) {
    auto in = static_cast<uint8_t>(input[i]);
    auto result = static_cast<uint8_t>(in ^ (key >> 8));
    out[i] = static_cast<char>(result);
    uint8_t plain = forward ? in : result;
    key = static_cast<uint16_t>((key + plain) * kScrambleMultiplier + kScrambleAddend);
  }
  return out;
}

// Two lower-case digits per byte, high nibble first: the bytes {0x0A, 0xFF} give "0aff".
std::string Hex(const std::vector<uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (uint8_t b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

// Accepts either letter case. Rejects empty or odd-length text and any non-hex digit, and after a
// late failure bytes may be partly filled. "0aFf" gives {0x0A, 0xFF}.
bool FromHex(std::string_view text, std::vector<uint8_t>& bytes) {
  if (text.empty() || text.size() % 2) return false;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  bytes.clear();
  for (size_t i = 0; i < text.size(); i += 2) {
    int high = digit(text[i]), low = digit(text[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes.push_back(static_cast<uint8_t>(high * 16 + low));
  }
  return true;
}

// Opens SHA-256 as an HMAC provider and runs PBKDF2 to produce kHashBytes (32) bytes. The password
// is copied into a byte vector so that the copy can be zeroed after use; an empty password passes
// a null pointer with length 0. The provider is closed before a derivation failure is thrown.
std::vector<uint8_t> Derive(std::string_view password, const std::vector<uint8_t>& salt, unsigned iterations,
                            const shared::MessageTable& messages) {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  NTSTATUS status =
      BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, BCRYPT_ALG_HANDLE_HMAC_FLAG);
  // Negative NTSTATUS values are errors; nothing is open yet to close.
  if (status < 0) throw std::runtime_error(messages[129]);
  std::vector<uint8_t> hash(kHashBytes);
  std::vector<uint8_t> secret(password.begin(), password.end());
  status = BCryptDeriveKeyPBKDF2(algorithm, secret.empty() ? nullptr : secret.data(), static_cast<ULONG>(secret.size()),
                                 const_cast<PUCHAR>(salt.data()), static_cast<ULONG>(salt.size()), iterations,
                                 hash.data(), static_cast<ULONG>(hash.size()), 0);
  SecureZeroMemory(secret.data(), secret.size());
  BCryptCloseAlgorithmProvider(algorithm, 0);
  if (status < 0) throw std::runtime_error(messages[130]);
  return hash;
}

// Visits every byte whatever the differences, so the running time does not depend on where the
// first mismatch lies. The volatile accumulator keeps the loop from being cut short. Only a length
// difference returns early, and the stored hash's length is already checked to be 32.
bool ConstantTimeEqual(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return false;
  volatile uint8_t difference = 0;
  for (size_t i = 0; i < a.size(); ++i) difference = difference | (a[i] ^ b[i]);
  return difference == 0;
}

constexpr std::string_view kValueName = "zarnikp";

}  // namespace

std::string ReadStoredPassword() {
  sys::RegistryKey key = sys::RegistryKey::Root(HKEY_CURRENT_USER).Create(kPasswordKey);
  // When the key could not be had or the value is absent, stored stays empty and the function
  // returns an empty string.
  std::optional<sys::RegistryValue> stored = key ? key.ReadValue(kValueName) : std::nullopt;
  std::wstring value;
  // Only a REG_SZ of at most 4096 bytes is taken. The data is UTF-16, so the division drops an odd
  // trailing byte, and terminating nulls are trimmed.
  if (stored && stored->type == REG_SZ && stored->data.size() <= 4096) {
    value.resize(stored->data.size() / sizeof(wchar_t));
    std::memcpy(value.data(), stored->data.data(), value.size() * sizeof(wchar_t));
    while (!value.empty() && value.back() == L'\0') value.pop_back();
  }
  // The text is tested for the hash prefix first. Otherwise each wide character becomes one byte
  // of the scrambled form, which can hold any byte value from 0 to 255.
  std::string narrow = sys::Narrow(value);
  if (IsPasswordHash(narrow)) return narrow;
  std::string bytes;
  for (wchar_t c : value) {
    if (c > 0xFF) return {};  // neither form: no lock
    bytes += static_cast<char>(c);
  }
  return bytes;
}

bool WriteStoredPassword(const std::string& stored) {
  sys::RegistryKey key = sys::RegistryKey::Root(HKEY_CURRENT_USER).Create(kPasswordKey, KEY_WRITE);
  std::wstring value = sys::Widen(stored);
  auto* bytes = reinterpret_cast<const uint8_t*>(value.c_str());
  // Writes the terminating null as well, (size + 1) UTF-16 units, so an empty stored form is
  // written as a value holding a single null character.
  return key && key.WriteValue(kValueName, REG_SZ, {bytes, (value.size() + 1) * sizeof(wchar_t)});
}

std::string ScramblePassword(std::string_view plain) { return Scramble(plain, true); }
std::string UnscramblePassword(std::string_view scrambled) { return Scramble(scrambled, false); }

bool IsPasswordHash(std::string_view stored) { return stored.starts_with(kHashPrefix); }

// An empty password gives an empty stored form, which PasswordMatches treats as matching nothing
// and the header calls no lock. The 16-byte salt gives 32 hex digits and the 32-byte hash gives
// 64, so the text reads pbkdf2-sha256$100000$<32 digits>$<64 digits>.
std::string HashPassword(std::string_view password, const shared::MessageTable& messages) {
  if (password.empty()) return {};
  std::vector<uint8_t> salt(kSaltBytes);
  if (BCryptGenRandom(nullptr, salt.data(), static_cast<ULONG>(salt.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG) < 0)
    throw std::runtime_error(messages[131]);
  std::vector<uint8_t> hash = Derive(password, salt, kPasswordIterations, messages);
  return std::string(kHashPrefix) + std::to_string(kPasswordIterations) + "$" + Hex(salt) + "$" + Hex(hash);
}

bool PasswordMatches(std::string_view stored, std::string_view entry, const shared::MessageTable& messages) {
  if (stored.empty()) return false;
  // Without the prefix, the stored text is taken as the scrambled form and compared to the entry
  // after unscrambling.
  if (!IsPasswordHash(stored)) return UnscramblePassword(stored) == entry;
  std::string_view rest = stored.substr(kHashPrefix.size());
  // Finds the two separators after the prefix: in "100000$<salt>$<hash>", first is 6. If first is
  // missing, the second search starts at 0 and the result is rejected on the next line anyway.
  size_t first = rest.find('$'), second = rest.find('$', first == std::string_view::npos ? 0 : first + 1);
  if (first == std::string_view::npos || second == std::string_view::npos) return false;
  int64_t iterations = 0;
  std::vector<uint8_t> salt, expected;
  // Any malformed part makes the entry fail rather than throw. The count must parse and lie in 1
  // to 100,000,000, both hex parts must decode, and the stored hash must be 32 bytes. The salt's
  // length is not checked, so any nonzero even number of digits is used as it is.
  if (!sys::TryStrToInt64(rest.substr(0, first), iterations) || iterations < 1 || iterations > 100000000 ||
      !FromHex(rest.substr(first + 1, second - first - 1), salt) || !FromHex(rest.substr(second + 1), expected) ||
      expected.size() != kHashBytes)
    return false;
  return ConstantTimeEqual(Derive(entry, salt, static_cast<unsigned>(iterations), messages), expected);
}

}  // namespace tweakmanager
