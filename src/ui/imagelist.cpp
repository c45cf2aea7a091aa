#include "ui/imagelist.h"

#include <vector>

#include "ui/icon_file.h"
#include "ui/window.h"

namespace ui {

ImageList::ImageList(Component* owner, std::string name, int width, int height)
    : Component(owner, std::move(name)), width_(width), height_(height) {
  handle_ = ImageList_Create(width, height, ILC_COLOR32 | ILC_MASK, 8, 8);
  if (!handle_) throw Win32Error("ImageList_Create", GetLastError());
}

ImageList::~ImageList() {
  BeginDestroy();
  DestroyComponents();
  if (handle_) ImageList_Destroy(handle_);
}

int ImageList::Count() const { return ImageList_GetImageCount(handle_); }

int ImageList::AddSwatch(Color fill, Color frame) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP image = CreateCompatibleBitmap(screen, width_, height_);
  HBITMAP mask = CreateBitmap(width_, height_, 1, 1, nullptr);
  ReleaseDC(nullptr, screen);
  RECT all{0, 0, width_, height_};
  HGDIOBJ old = SelectObject(dc, image);
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  HBRUSH brush = CreateSolidBrush(ToColorRef(fill));
  HPEN pen = CreatePen(PS_SOLID, 1, ToColorRef(frame == clNone ? fill : frame));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  RoundRect(dc, 1, 2, width_ - 1, height_ - 1, 4, 4);
  // The mask: white (transparent) outside the square.
  SelectObject(dc, mask);
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  SelectObject(dc, GetStockObject(BLACK_PEN));
  RoundRect(dc, 1, 2, width_ - 1, height_ - 1, 4, 4);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  SelectObject(dc, old);
  DeleteObject(brush);
  DeleteObject(pen);
  DeleteDC(dc);
  int index = ImageList_Add(handle_, image, mask);
  DeleteObject(image);
  DeleteObject(mask);
  return index;
}

int ImageList::AddIcon(HICON icon) { return icon ? ImageList_AddIcon(handle_, icon) : -1; }

int ImageList::AddIconFile(const std::string& path) {
  HICON icon = LoadIconFile(path, width_, height_);
  if (!icon) return -1;
  int index = ImageList_AddIcon(handle_, icon);
  DestroyIcon(icon);
  return index;
}

int ImageList::AddBlank() {
  // A mask of ones is transparent everywhere.
  HBITMAP image = CreateBitmap(width_, height_, 1, 32, nullptr);
  std::vector<BYTE> ones(((width_ + 15) / 16) * 2 * height_, 0xFF);
  HBITMAP mask = CreateBitmap(width_, height_, 1, 1, ones.data());
  int index = ImageList_Add(handle_, image, mask);
  DeleteObject(image);
  DeleteObject(mask);
  return index;
}

void ImageList::Clear() { ImageList_Remove(handle_, -1); }

HICON ImageList::CreateIcon(int index) const {
  return index >= 0 && index < Count() ? ImageList_GetIcon(handle_, index, ILD_NORMAL) : nullptr;
}

}  // namespace ui
