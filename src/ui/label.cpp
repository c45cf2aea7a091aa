/*
 * Draws a label as an owner-drawn STATIC window. When auto size is on, TextSize measures the
 * caption with DrawTextW and DT_CALCRECT. SetBounds applies that measurement when the label is
 * moved, and AdjustSize applies it after the caption, font, wrap or auto-size setting changes. A
 * click arrives as STN_CLICKED and is passed on to Click.
 */
#include "ui/label.h"

#include "sys/text.h"

namespace ui {

Label::Label(Control* parent, std::string name) : Label(parent, parent, std::move(name)) {}

Label::Label(Component* owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {
  CreateHandle(L"STATIC", WS_VISIBLE | WS_CLIPSIBLINGS | SS_OWNERDRAW | SS_NOTIFY, 0, 65, 13);
  // autoSize_ starts out true, so the new window is fitted to its empty caption at once.
  AdjustSize();
}

Label::Label(Component* owner, Control* parent, Args args) : Label(owner, parent, std::move(args.name)) {
  // These fields are set directly and do not run AdjustSize themselves.
  autoSize_ = args.autoSize;
  wordWrap_ = args.wordWrap;
  ApplyArgs(args);
}

void Label::SetCaption(const std::string& caption) {
  Control::SetCaption(caption);
  AdjustSize();
  Invalidate();
}

void Label::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustSize();
}

void Label::SetWordWrap(bool wordWrap) {
  wordWrap_ = wordWrap;
  AdjustSize();
  Invalidate();
}

void Label::SetAlignment(TextAlign alignment) {
  alignment_ = alignment;
  Invalidate();
}

UINT Label::TextFlags() const {
  UINT flags = DT_EXPANDTABS | (wordWrap_ ? DT_WORDBREAK : 0);
  if (alignment_ == TextAlign::Center) flags |= DT_CENTER;
  if (alignment_ == TextAlign::Right) flags |= DT_RIGHT;
  return flags;
}

SIZE Label::TextSize(int width) const {
  std::wstring text = sys::Widen(Caption());
  if (text.empty()) text = L" ";  // an empty label keeps the height of a line
  HDC dc = GetDC(Handle());
  HGDIOBJ old = SelectObject(dc, FontHandle());
  // Without word wrap the width is 0, so DT_CALCRECT widens the rectangle to the longest line;
  // with wrap the width stays fixed and only the height grows.
  RECT r{0, 0, wordWrap_ ? width : 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, TextFlags() | DT_CALCRECT);
  SelectObject(dc, old);
  ReleaseDC(Handle(), dc);
  // With wrap the given width is returned unchanged, so only the height follows the text.
  return {wordWrap_ ? width : r.right, r.bottom};
}

void Label::SetBounds(int left, int top, int width, int height) {
  if (autoSize_) {
    SIZE size = TextSize(width);
    width = size.cx;
    height = size.cy;
  }
  Control::SetBounds(left, top, width, height);
}

void Label::AdjustSize() {
  if (!autoSize_ || !Handle()) return;
  SIZE size = TextSize(Width());
  int left = Left();
  // A right-aligned label keeps its right edge.
  if (alignment_ == TextAlign::Right && !wordWrap_) left += Width() - size.cx;
  // Calls the base SetBounds directly so the size just measured is not measured again.
  Control::SetBounds(left, Top(), size.cx, size.cy);
}

bool Label::Command(WORD code) {
  if (code != STN_CLICKED) return false;
  Click();
  return true;
}

bool Label::DrawItem(const DRAWITEMSTRUCT& item) {
  RECT r = item.rcItem;
  FillRect(item.hDC, &r, ColorBrush(EffectiveColor()));
  std::wstring text = sys::Widen(Caption());
  HGDIOBJ old = SelectObject(item.hDC, FontHandle());
  SetBkMode(item.hDC, TRANSPARENT);
  // A disabled label draws its text in the grey-text colour.
  SetTextColor(item.hDC, ToColorRef(Enabled() ? GetFont().color : clGrayText));
  DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &r, TextFlags());
  SelectObject(item.hDC, old);
  return true;
}

}  // namespace ui
