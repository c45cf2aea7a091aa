// Colours and fonts as the forms describe them; GDI objects are made from them at the Win32 call.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ui {

// An RGB value (0x00BBGGRR) or a system colour (0x80000000 | COLOR_* index).
using Color = uint32_t;

constexpr Color SystemColor(int index) { return 0x80000000u | static_cast<uint32_t>(index); }
constexpr Color clNone = 0x1FFFFFFFu;  // the control's default
constexpr Color clBlack = 0x000000, clWhite = 0xFFFFFF, clRed = 0x0000FF, clGreen = 0x008000, clBlue = 0xFF0000,
                clYellow = 0x00FFFF, clGray = 0x808080, clSilver = 0xC0C0C0, clMaroon = 0x000080;
constexpr Color clBtnFace = SystemColor(COLOR_BTNFACE), clBtnText = SystemColor(COLOR_BTNTEXT),
                clWindow = SystemColor(COLOR_WINDOW), clWindowText = SystemColor(COLOR_WINDOWTEXT),
                clHighlight = SystemColor(COLOR_HIGHLIGHT), clHighlightText = SystemColor(COLOR_HIGHLIGHTTEXT),
                clGrayText = SystemColor(COLOR_GRAYTEXT), clInfoBk = SystemColor(COLOR_INFOBK),
                clMenu = SystemColor(COLOR_MENU);

// The RGB value of a colour, system colours resolved.
COLORREF ToColorRef(Color color);
// A brush of the colour: system brushes are shared, others are cached for the process.
HBRUSH ColorBrush(Color color);

struct Font {
  std::string name = "Tahoma";
  int size = 8;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  Color color = clWindowText;
  int charset = DEFAULT_CHARSET;

  bool operator==(const Font&) const = default;
};

// Owns the HFONT of a font; controls that take their parent's font share it.
class FontHandle {
 public:
  explicit FontHandle(const Font& font);
  ~FontHandle();
  FontHandle(const FontHandle&) = delete;
  FontHandle& operator=(const FontHandle&) = delete;
  HFONT Get() const { return font_; }

 private:
  HFONT font_;
};

// Pixels per inch of the screen, vertically.
int ScreenPixelsPerInch();

// The size of the text on one line in the font, as the screen draws it.
SIZE TextExtent(HFONT font, std::string_view text);
// The height of a line of the font.
int LineHeight(HFONT font);

}  // namespace ui
