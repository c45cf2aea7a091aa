/*
 * Draws the start-up splash window. The constructor makes a white, borderless, 144 by 144 window
 * that stays on top in the screen centre. Paint draws the fixed title and the current progress
 * text in bold fonts. Progress replaces the text, invalidates only the progress strip and calls
 * UpdateWindow, so the new text is painted at once rather than on a later pass of the message
 * loop.
 */
#include "tweakmanager/windows/splash.h"

#include "sys/text.h"

namespace tweakmanager {
namespace {

ui::Font SplashFont(int size) {
  ui::Font font;
  font.size = size;
  font.bold = true;
  return font;
}

void DrawTextIn(HDC dc, HFONT font, const std::string& text, RECT r, UINT flags) {
  std::wstring wide = sys::Widen(text);
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ui::ToColorRef(ui::clWindowText));
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r, flags | DT_EXPANDTABS | DT_CENTER);
  SelectObject(dc, old);
}

}  // namespace

TSplash::TSplash(ui::Component* owner)
    : ui::Form(owner, "Splash", ui::BorderStyle::None),
      titleFont_(SplashFont(14)),
      progressFont_(SplashFont(ui::Font{}.size)) {
  SetStayOnTop(true);
  SetPosition(ui::FormPosition::ScreenCenter);
  SetClientSize(144, 144);
  SetColor(ui::clWhite);
}

// Both strips are given in unscaled 144-pixel units and passed through ScaleValue, so the layout
// grows with the window's scaling.
RECT TSplash::TitleRect() const { return {ScaleValue(4), ScaleValue(30), ScaleValue(140), ScaleValue(90)}; }

RECT TSplash::ProgressRect() const { return {0, ScaleValue(116), ScaleValue(144), ScaleValue(134)}; }

void TSplash::Paint(HDC dc) {
  DrawTextIn(dc, titleFont_.Get(), "Zarnik Tweak Manager", TitleRect(), DT_WORDBREAK);
  DrawTextIn(dc, progressFont_.Get(), progress_, ProgressRect(), 0);
}

void TSplash::Progress(const std::string& text) {
  progress_ = text;
  RECT r = ProgressRect();
  InvalidateRect(Handle(), &r, TRUE);
  UpdateWindow(Handle());
}

}  // namespace tweakmanager
