/*
 * Reads an icon's pixels and writes them to disk in one of two forms. ReadIcon turns an icon
 * handle into bottom-up 32-bit BGRA colour rows plus a 1-bit transparency mask, working out alpha
 * from the mask when the colours carry none. SaveIconFile writes those rows as an icon file
 * holding a single picture. SaveIconBitmap blends them over a background colour and writes a
 * 24-bit bitmap file. Both build the file in a byte string with Append and hand it to
 * sys::WriteFileBytes.
 */
#include "ui/icon_save.h"

#include <cstring>
#include <vector>

#include "sys/files.h"

namespace ui {
namespace {

// Both vectors keep the bottom-up row order that GetDIBits returns, so the savers can copy them
// into their files without flipping; maskStride is the number of bytes in one mask row.
struct IconPixels {
  int width = 0, height = 0;
  std::vector<uint32_t> color;  // bottom-up rows, BGRA
  std::vector<uint8_t> mask;    // bottom-up rows of 1 bit per pixel, each row padded to 4 bytes
  int maskStride = 0;
};

bool ReadIcon(HICON icon, IconPixels& out) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return false;
  BITMAP mask{};
  GetObjectW(info.hbmMask, sizeof mask, &mask);
  out.width = mask.bmWidth;
  // A mask-only icon's mask bitmap stacks two halves, so a 32 x 64 mask gives a 32 x 32 picture.
  out.height = info.hbmColor ? mask.bmHeight : mask.bmHeight / 2;
  // Sizes above 256 are refused because the icon file's one-byte size fields can only say 1 to
  // 255, or 0 for 256.
  bool ok = out.width > 0 && out.height > 0 && out.width <= 256 && out.height <= 256;
  HDC dc = GetDC(nullptr);
  if (ok) {
    out.color.assign(static_cast<size_t>(out.width) * out.height, 0);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = out.width;
    bi.bmiHeader.biHeight = out.height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    if (info.hbmColor) ok = GetDIBits(dc, info.hbmColor, 0, out.height, out.color.data(), &bi, DIB_RGB_COLORS) > 0;
    // Each mask row holds one bit per pixel, padded to a multiple of 32 bits: width 20 gives 4
    // bytes and width 48 gives 8.
    out.maskStride = ((out.width + 31) / 32) * 4;
    out.mask.assign(static_cast<size_t>(out.maskStride) * out.height, 0);
    // For a 1-bit request GetDIBits also writes a two-entry colour table after the header, so the
    // header needs that space behind it.
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD colors[2];
    } mi{};
    mi.header = bi.bmiHeader;
    mi.header.biBitCount = 1;
    // A mask-only icon holds the AND mask in its upper half (the last rows bottom-up).
    mi.header.biHeight = info.hbmColor ? out.height : out.height * 2;
    std::vector<uint8_t> rows(static_cast<size_t>(out.maskStride) * mi.header.biHeight);
    ok = ok && GetDIBits(dc, info.hbmMask, 0, mi.header.biHeight, rows.data(), reinterpret_cast<BITMAPINFO*>(&mi),
                         DIB_RGB_COLORS) > 0;
    // Bottom-up, the first out.height rows of a mask-only bitmap are the XOR half, so the AND mask
    // starts after them.
    size_t skip = info.hbmColor ? 0 : static_cast<size_t>(out.maskStride) * out.height;
    if (ok) std::memcpy(out.mask.data(), rows.data() + skip, out.mask.size());
    if (ok && !info.hbmColor) {
      // The XOR half gives the colours: white where its bit is set.
      for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
          if (rows[static_cast<size_t>(y) * out.maskStride + x / 8] & (0x80 >> (x % 8)))
            out.color[static_cast<size_t>(y) * out.width + x] = 0xFFFFFF;
    }
  }
  // GetIconInfo hands out new bitmaps that the caller must delete, so they are released on both
  // the success and the failure path before returning.
  ReleaseDC(nullptr, dc);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  if (!ok) return false;
  // Pictures without alpha take it from the mask.
  bool hasAlpha = false;
  // A single non-zero alpha byte means the picture carries real alpha, and it is then left as it
  // is.
  for (uint32_t pixel : out.color) hasAlpha = hasAlpha || (pixel >> 24) != 0;
  if (!hasAlpha)
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x) {
        bool transparent = out.mask[static_cast<size_t>(y) * out.maskStride + x / 8] & (0x80 >> (x % 8));
        uint32_t& pixel = out.color[static_cast<size_t>(y) * out.width + x];
        // A set mask bit makes the pixel fully transparent black; every other pixel becomes fully
        // opaque.
        pixel = transparent ? 0 : (pixel | 0xFF000000u);
      }
  return true;
}

template <class T>
void Append(std::string& bytes, const T& value) {
  // Copies the value's raw bytes in memory order, which on Windows is the little-endian order that
  // icon and bitmap files use.
  bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

bool SaveIconFile(HICON icon, const std::string& path) {
  IconPixels p;
  if (!ReadIcon(icon, p)) return false;
  uint32_t colorBytes = static_cast<uint32_t>(p.color.size() * 4);
  // For 32 x 32 this is 40 + 4096 + 128 = 4264 bytes.
  uint32_t imageBytes = sizeof(BITMAPINFOHEADER) + colorBytes + static_cast<uint32_t>(p.mask.size());
  std::string bytes;
  // The icon header: a reserved 0, type 1 for an icon, and a count of one picture.
  Append(bytes, uint16_t{0});
  Append(bytes, uint16_t{1});  // icon
  Append(bytes, uint16_t{1});  // one picture
  // In the directory entry a width or height of 256 is stored as 0.
  Append(bytes, static_cast<uint8_t>(p.width >= 256 ? 0 : p.width));
  Append(bytes, static_cast<uint8_t>(p.height >= 256 ? 0 : p.height));
  // Palette count 0 and a reserved byte, then 1 plane and 32 bits per pixel.
  Append(bytes, uint8_t{0});
  Append(bytes, uint8_t{0});
  Append(bytes, uint16_t{1});
  Append(bytes, uint16_t{32});
  Append(bytes, imageBytes);
  // The picture starts right after the 6-byte header and the one 16-byte directory entry.
  Append(bytes, uint32_t{6 + 16});
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = p.width;
  // An icon picture's header counts the colour rows and the mask rows together, so the height is
  // doubled.
  header.biHeight = p.height * 2;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  header.biSizeImage = colorBytes + static_cast<DWORD>(p.mask.size());
  Append(bytes, header);
  bytes.append(reinterpret_cast<const char*>(p.color.data()), colorBytes);
  bytes.append(reinterpret_cast<const char*>(p.mask.data()), p.mask.size());
  return sys::WriteFileBytes(path, bytes);
}

bool SaveIconBitmap(HICON icon, const std::string& path, Color background) {
  IconPixels p;
  if (!ReadIcon(icon, p)) return false;
  // Draw the picture over the background by its alpha.
  COLORREF back = ToColorRef(background);
  uint32_t br = GetRValue(back), bg = GetGValue(back), bb = GetBValue(back);
  std::vector<uint8_t> rows;
  // Bitmap rows of 3 bytes per pixel are padded to 4 bytes: width 5 needs 15 bytes, stored as 16.
  int stride = ((p.width * 3 + 3) / 4) * 4;
  rows.assign(static_cast<size_t>(stride) * p.height, 0);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      uint32_t pixel = p.color[static_cast<size_t>(y) * p.width + x];
      uint32_t a = pixel >> 24, r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
      uint8_t* out = &rows[static_cast<size_t>(y) * stride + x * 3];
      // A blend weighted by alpha: alpha 255 keeps the picture and alpha 0 gives the background; b
      // 200 over bb 0 at alpha 128 gives 25600 / 255 = 100.
      out[0] = static_cast<uint8_t>((b * a + bb * (255 - a)) / 255);
      out[1] = static_cast<uint8_t>((g * a + bg * (255 - a)) / 255);
      out[2] = static_cast<uint8_t>((r * a + br * (255 - a)) / 255);
    }
  BITMAPFILEHEADER file{};
  // The bitmap file signature, the letters "BM" read as a little-endian word.
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  file.bfSize = file.bfOffBits + static_cast<DWORD>(rows.size());
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = p.width;
  // A positive height means bottom-up rows, the same order as p.color, so rows and pixels line up.
  header.biHeight = p.height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(rows.size());
  std::string bytes;
  Append(bytes, file);
  Append(bytes, header);
  bytes.append(reinterpret_cast<const char*>(rows.data()), rows.size());
  return sys::WriteFileBytes(path, bytes);
}

}  // namespace ui
