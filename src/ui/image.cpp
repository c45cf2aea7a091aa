/*
 * Shows one picture at a time: a GDI+ image loaded from a file, or an icon handle that the control
 * owns. Every loader first calls Clear, so a new picture always replaces the old one. PictureRect
 * works out where the picture goes from the stretch, proportional and centre settings and the
 * client size. Paint draws into that rectangle with DrawIconEx for icons and with GDI+ for
 * everything else.
 */
#include "ui/image.h"

// GDI+ reads every picture format the control shows, metafiles included.
#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>

#include "sys/text.h"
#include "ui/panel.h"

namespace ui {
namespace {

// GDI+ is started once, on the first picture, and left running for the process.
bool StartGdiPlus() {
  // A function-local static runs this once. The token is thrown away because GDI+ is never shut
  // down, and a failed start is remembered, so later loads fail too.
  static bool started = [] {
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
  }();
  return started;
}

}  // namespace

// Holds either image or icon; the destructor destroys only the icon, and unique_ptr frees the
// image.
struct Image::Picture {
  std::unique_ptr<Gdiplus::Image> image;
  HICON icon = nullptr;  // owned; instead of image
  SIZE iconSize{};
  ~Picture() {
    if (icon) DestroyIcon(icon);
  }
};

Image::Image(Control* parent, std::string name) : Image(parent, parent, std::move(name)) {}

Image::Image(Component* owner, Control* parent, std::string name) : PaintedControl(owner, parent, std::move(name)) {
  // The control starts at 105 x 105.
  CreateHandle(ContainerClass(), WS_VISIBLE | WS_CLIPSIBLINGS, 0, 105, 105);
}

Image::Image(Component* owner, Control* parent, Args args) : Image(owner, parent, std::move(args.name)) {
  SetCursor(args.cursor);
  ApplyArgs(args);
}

Image::~Image() = default;

bool Image::LoadFromFile(const std::string& path) {
  // Clearing first means a failed load leaves the control empty, as the header promises.
  Clear();
  if (!StartGdiPlus()) return false;
  auto image = std::make_unique<Gdiplus::Image>(sys::Widen(path).c_str());
  // GDI+ reports files it cannot read through GetLastStatus rather than by failing to construct; a
  // zero size is refused as well.
  if (image->GetLastStatus() != Gdiplus::Ok || image->GetWidth() == 0 || image->GetHeight() == 0) return false;
  picture_ = std::make_unique<Picture>();
  picture_->image = std::move(image);
  Invalidate();
  return true;
}

void Image::SetIcon(HICON icon) {
  Clear();
  if (!icon) return;
  picture_ = std::make_unique<Picture>();
  picture_->icon = icon;
  ICONINFO info{};
  if (GetIconInfo(icon, &info)) {
    BITMAP bitmap{};
    // A mask-only icon's mask is twice the picture's height. If GetIconInfo or GetObjectW fails,
    // iconSize stays 0 x 0.
    if (GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap))
      picture_->iconSize = {bitmap.bmWidth, info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2};
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
  }
  Invalidate();
}

void Image::Clear() {
  picture_.reset();
  Invalidate();
}

SIZE Image::PictureSize() const {
  if (!picture_) return {0, 0};
  if (picture_->icon) return picture_->iconSize;
  return {static_cast<LONG>(picture_->image->GetWidth()), static_cast<LONG>(picture_->image->GetHeight())};
}

void Image::SetStretch(bool stretch) {
  stretch_ = stretch;
  Invalidate();
}

void Image::SetProportional(bool proportional) {
  proportional_ = proportional;
  Invalidate();
}

void Image::SetCenter(bool center) {
  center_ = center;
  Invalidate();
}

void Image::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Invalidate();
}

RECT Image::PictureRect() const {
  SIZE size = PictureSize();
  RECT client{};
  GetClientRect(Handle(), &client);
  int w = size.cx, h = size.cy;
  if (w > 0 && h > 0) {
    // Stretched without proportions, the picture takes the client size exactly.
    if (stretch_ && !proportional_) {
      w = client.right;
      h = client.bottom;
    } else if (proportional_ && (stretch_ || w > client.right || h > client.bottom)) {
      // Proportional: scaled to fit, larger only when stretched.
      double scale = std::min(double(client.right) / w, double(client.bottom) / h);
      // Unless stretched, a proportional picture only ever shrinks. A 400 x 200 picture in a 200 x
      // 200 client gets scale 0.5 and becomes 200 x 100.
      if (!stretch_) scale = std::min(scale, 1.0);
      // The minimum of 1 stops a very thin picture from rounding down to zero width or height.
      w = std::max(1, static_cast<int>(w * scale));
      h = std::max(1, static_cast<int>(h * scale));
    }
  }
  // When the picture is larger than the client, centring gives a negative offset and the picture
  // is cut on both sides.
  int left = center_ ? (client.right - w) / 2 : 0;
  int top = center_ ? (client.bottom - h) / 2 : 0;
  return {left, top, left + w, top + h};
}

void Image::Paint(HDC dc) {
  if (!picture_) return;
  RECT r = PictureRect();
  if (picture_->icon) {
    // Passing the rectangle's size makes DrawIconEx scale the icon to it.
    DrawIconEx(dc, r.left, r.top, picture_->icon, r.right - r.left, r.bottom - r.top, 0, nullptr, DI_NORMAL);
    return;
  }
  Gdiplus::Graphics graphics(dc);
  graphics.DrawImage(picture_->image.get(), static_cast<INT>(r.left), static_cast<INT>(r.top),
                     static_cast<INT>(r.right - r.left), static_cast<INT>(r.bottom - r.top));
}

}  // namespace ui
