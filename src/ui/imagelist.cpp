#include "ui/imagelist.h"

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "sys/text.h"
#include "ui/icon_file.h"
#include "ui/window.h"

namespace ui {
namespace {

struct IconEntry {
  BYTE width, height, colors, reserved;
  WORD planes, bitCount;
  DWORD bytes, offset;
};

// The entry of an icon file whose size is nearest the wanted one (the smallest at least as large, else
// the largest); none when the data is no icon file.
std::optional<IconEntry> NearestEntry(const BYTE* data, DWORD size, int width) {
  constexpr DWORD kHeader = 6, kEntry = 16;
  static_assert(sizeof(IconEntry) == kEntry);
  if (size < kHeader) return std::nullopt;
  WORD type = static_cast<WORD>(data[2] | data[3] << 8), count = static_cast<WORD>(data[4] | data[5] << 8);
  if (type != 1 || count == 0 || size < kHeader + count * kEntry) return std::nullopt;
  std::optional<IconEntry> best;
  auto side = [](const IconEntry& e) { return e.width ? e.width : 256; };
  for (WORD i = 0; i < count; ++i) {
    IconEntry e;
    memcpy(&e, data + kHeader + i * kEntry, kEntry);
    if (e.offset > size || e.bytes > size - e.offset) continue;
    bool fits = side(e) >= width, bestFits = best && side(*best) >= width;
    if (!best || (fits && (!bestFits || side(e) < side(*best))) || (!fits && !bestFits && side(e) > side(*best)))
      best = e;
  }
  return best;
}

// The nearest picture of an icon file, scaled to the size; nullptr when the data is no icon file.
HICON IconFromFile(const BYTE* data, DWORD size, int width, int height) {
  std::optional<IconEntry> best = NearestEntry(data, size, width);
  if (!best) return nullptr;
  return CreateIconFromResourceEx(const_cast<BYTE*>(data + best->offset), best->bytes, TRUE, 0x00030000, width, height,
                                  LR_DEFAULTCOLOR);
}

// The data of the program's data resource of that name; empty when there is none.
std::span<const BYTE> ResourceData(const std::string& name) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, sys::Widen(name).c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  auto* data = static_cast<const BYTE*>(loaded ? LockResource(loaded) : nullptr);
  return data ? std::span<const BYTE>(data, SizeofResource(module, found)) : std::span<const BYTE>();
}

// Pictures side by side in one bitmap with its mask, added to an image list in one call: a picture
// made through an icon handle costs a few milliseconds each under Wine.
class PictureStrip {
 public:
  PictureStrip(int width, int height) : width_(width), height_(height) {}

  // Copies an icon file's picture when it holds one of exactly the strip's size in 32-bit colour
  // (colours with alpha and the mask of its transparent pixels); false otherwise.
  bool Add(std::span<const BYTE> file) {
    std::optional<IconEntry> entry = NearestEntry(file.data(), static_cast<DWORD>(file.size()), width_);
    if (!entry) return false;
    BITMAPINFOHEADER header;
    if (entry->bytes < sizeof header) return false;
    const BYTE* bits = file.data() + entry->offset;
    memcpy(&header, bits, sizeof header);
    const size_t colourBytes = size_t(width_) * height_ * 4, maskRow = ((width_ + 31) / 32) * 4;
    if (header.biSize < sizeof header || header.biSize > entry->bytes || header.biWidth != width_ ||
        header.biHeight != 2 * height_ || header.biPlanes != 1 || header.biBitCount != 32 ||
        header.biCompression != BI_RGB || entry->bytes - header.biSize < colourBytes + maskRow * height_)
      return false;
    const BYTE* colours = bits + header.biSize;
    const BYTE* mask = colours + colourBytes;
    std::vector<uint32_t> picture(size_t(width_) * height_);
    std::vector<bool> transparent(picture.size());
    for (int y = 0; y < height_; ++y) {
      int row = height_ - 1 - y;  // the file's rows go bottom-up
      memcpy(&picture[size_t(y) * width_], colours + size_t(row) * width_ * 4, size_t(width_) * 4);
      for (int x = 0; x < width_; ++x)
        transparent[size_t(y) * width_ + x] = mask[row * maskRow + x / 8] >> (7 - x % 8) & 1;
    }
    pictures_.push_back(std::move(picture));
    masks_.push_back(std::move(transparent));
    return true;
  }

  bool Empty() const { return pictures_.empty(); }

  // Adds the pictures to the list and empties the strip; returns the first one's index, -1 on failure.
  int AddTo(HIMAGELIST list) {
    const int count = static_cast<int>(pictures_.size()), stripWidth = width_ * count;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = stripWidth;
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP image = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const size_t maskRow = ((stripWidth + 15) / 16) * 2;  // a monochrome bitmap's rows are word-aligned
    std::vector<BYTE> maskBits(maskRow * height_, 0);
    int index = -1;
    if (image && bits) {
      auto* out = static_cast<uint32_t*>(bits);
      for (int i = 0; i < count; ++i)
        for (int y = 0; y < height_; ++y)
          for (int x = 0; x < width_; ++x) {
            const size_t from = size_t(y) * width_ + x;
            const int column = i * width_ + x;
            out[size_t(y) * stripWidth + column] = pictures_[i][from];
            if (masks_[i][from]) maskBits[y * maskRow + column / 8] |= BYTE(0x80 >> (column % 8));
          }
      HBITMAP mask = CreateBitmap(stripWidth, height_, 1, 1, maskBits.data());
      index = ImageList_Add(list, image, mask);
      DeleteObject(mask);
    }
    if (image) DeleteObject(image);
    pictures_.clear();
    masks_.clear();
    return index;
  }

 private:
  int width_, height_;
  std::vector<std::vector<uint32_t>> pictures_;
  std::vector<std::vector<bool>> masks_;
};

}  // namespace

ImageList::ImageList(Component* owner, std::string name, int width, int height)
    : Component(owner, std::move(name)),
      width_(MulDiv(width, ScreenPixelsPerInch(), 96)),
      height_(MulDiv(height, ScreenPixelsPerInch(), 96)) {
  handle_ = ImageList_Create(width_, height_, ILC_COLOR32 | ILC_MASK, 8, 8);
  if (!handle_) throw Win32Error("ImageList_Create", GetLastError());
}

ImageList::~ImageList() {
  BeginDestroy();
  DestroyComponents();
  if (handle_) ImageList_Destroy(handle_);
}

int ImageList::Count() const { return ImageList_GetImageCount(handle_); }

int ImageList::AddIcon(HICON icon) { return icon ? ImageList_AddIcon(handle_, icon) : -1; }

int ImageList::AddIconResource(const std::string& name) {
  std::span<const BYTE> data = ResourceData(name);
  HICON icon = data.empty() ? nullptr : IconFromFile(data.data(), static_cast<DWORD>(data.size()), width_, height_);
  if (!icon) return AddBlank();
  int index = ImageList_AddIcon(handle_, icon);
  DestroyIcon(icon);
  return index >= 0 ? index : AddBlank();
}

int ImageList::AddIconResources(std::span<const char* const> names) {
  int first = Count();
  PictureStrip strip(width_, height_);
  for (const char* name : names) {
    if (strip.Add(ResourceData(name))) continue;
    if (!strip.Empty() && strip.AddTo(handle_) < 0) break;
    AddIconResource(name);
  }
  if (!strip.Empty()) strip.AddTo(handle_);
  // Whatever failed on the way still leaves one picture per name.
  while (Count() < first + static_cast<int>(names.size())) AddBlank();
  return first;
}

int ImageList::AddBlank() {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width_;
  info.bmiHeader.biHeight = -height_;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP image = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::vector<BYTE> white(((width_ + 15) / 16) * 2 * height_, 0xFF);
  HBITMAP mask = CreateBitmap(width_, height_, 1, 1, white.data());
  int index = ImageList_Add(handle_, image, mask);
  DeleteObject(image);
  DeleteObject(mask);
  return index;
}

void ImageList::SetOverlay(int image, int overlay) { ImageList_SetOverlayImage(handle_, image, overlay); }

int ImageList::AddIconFile(const std::string& path) {
  HICON icon = LoadIconFile(path, width_, height_);
  if (!icon) return -1;
  int index = ImageList_AddIcon(handle_, icon);
  DestroyIcon(icon);
  return index;
}

void ImageList::Clear() { ImageList_Remove(handle_, -1); }

void ImageList::Truncate(int count) {
  count = std::max(count, 0);
  if (count < Count()) ImageList_SetImageCount(handle_, static_cast<UINT>(count));
}

HICON ImageList::CreateIcon(int index) const {
  return index >= 0 && index < Count() ? ImageList_GetIcon(handle_, index, ILD_NORMAL) : nullptr;
}

}  // namespace ui
