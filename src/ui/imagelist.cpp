#include "ui/imagelist.h"

#include <cstring>
#include <optional>
#include <vector>

#include "sys/text.h"
#include "ui/icon_file.h"
#include "ui/window.h"

namespace ui {
namespace {

// The picture of an icon file whose size is nearest the wanted one (the smallest at least as large,
// else the largest), scaled to it; nullptr when the data is no icon file.
HICON IconFromFile(const BYTE* data, DWORD size, int width, int height) {
  struct Entry {
    BYTE width, height, colors, reserved;
    WORD planes, bitCount;
    DWORD bytes, offset;
  };
  constexpr DWORD kHeader = 6, kEntry = 16;
  static_assert(sizeof(Entry) == kEntry);
  if (size < kHeader) return nullptr;
  WORD type = static_cast<WORD>(data[2] | data[3] << 8), count = static_cast<WORD>(data[4] | data[5] << 8);
  if (type != 1 || count == 0 || size < kHeader + count * kEntry) return nullptr;
  std::optional<Entry> best;
  auto side = [](const Entry& e) { return e.width ? e.width : 256; };
  for (WORD i = 0; i < count; ++i) {
    Entry e;
    memcpy(&e, data + kHeader + i * kEntry, kEntry);
    if (e.offset > size || e.bytes > size - e.offset) continue;
    bool fits = side(e) >= width, bestFits = best && side(*best) >= width;
    if (!best || (fits && (!bestFits || side(e) < side(*best))) || (!fits && !bestFits && side(e) > side(*best)))
      best = e;
  }
  if (!best) return nullptr;
  return CreateIconFromResourceEx(const_cast<BYTE*>(data + best->offset), best->bytes, TRUE, 0x00030000, width, height,
                                  LR_DEFAULTCOLOR);
}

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
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, sys::Widen(name).c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  auto* data = static_cast<const BYTE*>(loaded ? LockResource(loaded) : nullptr);
  HICON icon = data ? IconFromFile(data, SizeofResource(module, found), width_, height_) : nullptr;
  if (!icon) return AddBlank();
  int index = ImageList_AddIcon(handle_, icon);
  DestroyIcon(icon);
  return index >= 0 ? index : AddBlank();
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

HICON ImageList::CreateIcon(int index) const {
  return index >= 0 && index < Count() ? ImageList_GetIcon(handle_, index, ILD_NORMAL) : nullptr;
}

}  // namespace ui
