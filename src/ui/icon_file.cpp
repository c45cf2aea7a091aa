/*
 * Reads an .ico file's bytes, walks its directory of entries and checks that each entry's picture
 * lies inside the file and that its bitmap rows fit inside the picture. Only then is the picture
 * handed to CreateIconFromResourceEx. Among the sound entries, the one nearest the asked size is
 * kept, with more colour bits breaking ties. LoadIconFile caps the file size before reading, then
 * hands the bytes to IconFromFileBytes.
 */
#include "ui/icon_file.h"

#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <optional>

#include "sys/files.h"

namespace ui {
namespace {

// Both LoadIconFile (before reading) and IconFromFileBytes reject anything larger, which keeps
// every offset and count well inside 32 bits.
constexpr size_t kMaxFileSize = 4 << 20;  // far beyond any icon
constexpr size_t kDirectorySize = 6, kEntrySize = 16, kInfoHeaderSize = 40;

// Little-endian; the caller must have checked that at + 1 lies inside bytes.
uint16_t Word(std::string_view bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

uint32_t Dword(std::string_view bytes, size_t at) {
  return Word(bytes, at) | static_cast<uint32_t>(Word(bytes, at + 2)) << 16;
}

// The unsigned bits are copied into a signed value so that a negative width or height shows as
// negative and gets refused.
int32_t Long(std::string_view bytes, size_t at) {
  uint32_t value = Dword(bytes, at);
  int32_t result;
  std::memcpy(&result, &value, sizeof result);
  return result;
}

// A picture as a device-independent bitmap whose header, palette, colour and mask rows all lie
// inside it; or a PNG stream (left to the system's PNG decoder).
bool SoundPicture(std::string_view image) {
  static constexpr char kPng[] = "\x89PNG\r\n\x1a\n";
  if (image.size() >= 8 && image.substr(0, 8) == std::string_view(kPng, 8)) return true;
  if (image.size() < kInfoHeaderSize) return false;
  uint32_t headerSize = Dword(image, 0);
  int32_t width = Long(image, 4), height = Long(image, 8);
  uint16_t planes = Word(image, 12), bits = Word(image, 14);
  uint32_t compression = Dword(image, 16), colorsUsed = Dword(image, 32);
  if (headerSize < kInfoHeaderSize || headerSize > image.size()) return false;
  // The height counts the colour rows and the mask rows.
  if (width <= 0 || width > 256 || height <= 0 || height > 512 || height % 2 != 0) return false;
  if (planes != 1 || compression != BI_RGB) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  // Each palette entry is 4 bytes; colorsUsed 0 means the full 2^bits, e.g. 16 entries (64 bytes)
  // at 4 bits.
  uint64_t palette = 0;
  if (bits <= 8) {
    uint32_t most = 1u << bits;
    if (colorsUsed > most) return false;
    palette = uint64_t{colorsUsed ? colorsUsed : most} * 4;
  }
  uint64_t rows = static_cast<uint64_t>(height / 2);
  // Rows are padded to 32 bits: width 16 at 4 bits gives (64+31)/32*4 = 8 bytes, and its 1-bit
  // mask row gives 4 bytes.
  uint64_t colorRow = (uint64_t{static_cast<uint32_t>(width)} * bits + 31) / 32 * 4;
  uint64_t maskRow = (uint64_t{static_cast<uint32_t>(width)} + 31) / 32 * 4;
  // Summed in 64 bits, so large counts cannot wrap past the size check.
  return headerSize + palette + (colorRow + maskRow) * rows <= image.size();
}

}  // namespace

HICON IconFromFileBytes(std::string_view bytes, int width, int height) {
  if (bytes.size() < kDirectorySize || bytes.size() > kMaxFileSize) return nullptr;
  uint16_t count = Word(bytes, 4);
  if (Word(bytes, 0) != 0 || Word(bytes, 2) != 1 || count == 0) return nullptr;
  // At most 65535 entries of 16 bytes, so this sum cannot overflow.
  if (kDirectorySize + size_t{count} * kEntrySize > bytes.size()) return nullptr;
  // The best fit: the nearest size, then the most colours.
  std::string_view best;
  long bestDistance = 0;
  int bestBits = 0;
  for (size_t i = 0; i < count; ++i) {
    size_t entry = kDirectorySize + i * kEntrySize;
    int w = static_cast<uint8_t>(bytes[entry]), h = static_cast<uint8_t>(bytes[entry + 1]);
    if (w == 0) w = 256;
    if (h == 0) h = 256;
    int bits = Word(bytes, entry + 6);
    uint32_t size = Dword(bytes, entry + 8), offset = Dword(bytes, entry + 12);
    // Tested as size > remaining bytes rather than offset + size, which could wrap.
    if (offset > bytes.size() || size > bytes.size() - offset) continue;
    std::string_view image = bytes.substr(offset, size);
    if (!SoundPicture(image)) continue;
    // A 32x32 entry asked for at 16x16 gives distance 16 + 16 = 32.
    long distance = std::labs(static_cast<long>(w) - width) + std::labs(static_cast<long>(h) - height);
    if (best.empty() || distance < bestDistance || (distance == bestDistance && bits > bestBits)) {
      best = image;
      bestDistance = distance;
      bestBits = bits;
    }
  }
  if (best.empty()) return nullptr;
  return CreateIconFromResourceEx(reinterpret_cast<BYTE*>(const_cast<char*>(best.data())),
                                  static_cast<DWORD>(best.size()), TRUE, 0x00030000, width, height, LR_DEFAULTCOLOR);
}

HICON LoadIconFile(const std::string& path, int width, int height) {
  if (sys::FileSize(path) > static_cast<int64_t>(kMaxFileSize)) return nullptr;
  std::optional<std::string> bytes = sys::ReadFileBytes(path);
  return bytes ? IconFromFileBytes(*bytes, width, height) : nullptr;
}

}  // namespace ui
