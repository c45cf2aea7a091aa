#include "ui/graphics.h"

#include <map>

#include "sys/text.h"

namespace ui {

COLORREF ToColorRef(Color color) {
  if (color & 0x80000000u) return GetSysColor(static_cast<int>(color & 0xFF));
  return color & 0xFFFFFF;
}

HBRUSH ColorBrush(Color color) {
  if (color & 0x80000000u) return GetSysColorBrush(static_cast<int>(color & 0xFF));
  // Forms use a handful of colours; their brushes live as long as the process.
  static std::map<Color, HBRUSH> brushes;
  HBRUSH& brush = brushes[color & 0xFFFFFF];
  if (!brush) brush = CreateSolidBrush(color & 0xFFFFFF);
  return brush;
}

int ScreenPixelsPerInch() {
  // The system resolution is fixed for the process (the program is system-aware): asked once.
  static const int dpi = [] {
    HDC dc = GetDC(nullptr);
    int value = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return value > 0 ? value : 96;
  }();
  return dpi;
}

namespace {

// A device context of the screen with a font selected, for measuring.
class ScreenFontDC {
 public:
  explicit ScreenFontDC(HFONT font)
      : dc_(GetDC(nullptr)), old_(SelectObject(dc_, font ? font : GetStockObject(SYSTEM_FONT))) {}
  ~ScreenFontDC() {
    SelectObject(dc_, old_);
    ReleaseDC(nullptr, dc_);
  }
  ScreenFontDC(const ScreenFontDC&) = delete;
  ScreenFontDC& operator=(const ScreenFontDC&) = delete;
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace

SIZE TextExtent(HFONT font, std::string_view text) {
  ScreenFontDC dc(font);
  std::wstring wide = sys::Widen(text);
  SIZE size{};
  GetTextExtentPoint32W(dc.Get(), wide.c_str(), static_cast<int>(wide.size()), &size);
  return size;
}

int LineHeight(HFONT font) {
  ScreenFontDC dc(font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.Get(), &metrics);
  return metrics.tmHeight;
}

FontHandle::FontHandle(const Font& font) {
  LOGFONTW lf{};
  lf.lfHeight = -MulDiv(font.size, ScreenPixelsPerInch(), 72);
  lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = font.italic;
  lf.lfUnderline = font.underline;
  lf.lfCharSet = static_cast<BYTE>(font.charset);
  lf.lfQuality = DEFAULT_QUALITY;
  std::wstring name = sys::Widen(font.name);
  wcsncpy(lf.lfFaceName, name.c_str(), LF_FACESIZE - 1);
  font_ = CreateFontIndirectW(&lf);
}

FontHandle::~FontHandle() {
  if (font_) DeleteObject(font_);
}

}  // namespace ui
