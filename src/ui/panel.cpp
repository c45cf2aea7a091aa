/*
 * Draws a panel as an outer bevel, a gap of borderWidth_, an inner bevel and a single-line caption
 * inside them, and gives docked children the area left inside. AlignRect and Paint use the same
 * inset, so children never cover the bevels; each setter that changes that inset goes through
 * Changed, which re-aligns the children and repaints.
 */
#include "ui/panel.h"

#include "sys/text.h"

namespace ui {
namespace {

void DrawBevel(HDC dc, RECT& r, Bevel bevel, int width) {
  if (bevel == Bevel::None) return;
  // Each pass draws a one-pixel edge and shrinks r by one on every side, so r ends inside the
  // bevel: width 2 shrinks it by 2.
  for (int i = 0; i < width; ++i) {
    DrawEdge(dc, &r, bevel == Bevel::Raised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
    InflateRect(&r, -1, -1);
  }
}

}  // namespace

// CS_HREDRAW and CS_VREDRAW repaint the whole panel on resizing, which a centred caption and edge
// bevels need.
const wchar_t* ContainerClass() { return LayerWindowClass(L"ZarnikPanel", CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS); }

Panel::Panel(Control* parent, std::string name) : Panel(parent, parent, std::move(name)) {}

Panel::Panel(Component* owner, Control* parent, std::string name) : PaintedControl(owner, parent, std::move(name)) {
  Create(true);
}

Panel::Panel(Component* owner, Control* parent, Args args) : PaintedControl(owner, parent, std::move(args.name)) {
  // The window is made first; the outer bevel and the remaining arguments are applied after it
  // exists.
  Create(args.visible);
  bevelOuter_ = args.bevelOuter;
  ApplyArgs(args);
}

void Panel::Create(bool visible) {
  CreateHandle(ContainerClass(), (visible ? WS_VISIBLE : 0) | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT,
               185, 41);
}

void Panel::Changed() {
  AlignControls();
  Invalidate();
}

void Panel::SetCaption(const std::string& caption) {
  Control::SetCaption(caption);
  Invalidate();
}

void Panel::SetAlignment(TextAlign alignment) {
  alignment_ = alignment;
  Invalidate();
}

void Panel::SetBevelOuter(Bevel bevel) {
  bevelOuter_ = bevel;
  Changed();
}

void Panel::SetBevelInner(Bevel bevel) {
  bevelInner_ = bevel;
  Changed();
}

void Panel::SetBevelWidth(int width) {
  bevelWidth_ = width;
  Changed();
}

void Panel::SetBorderWidth(int width) {
  borderWidth_ = width;
  Changed();
}

RECT Panel::AlignRect() const {
  RECT r = Control::AlignRect();
  int inset =
      borderWidth_ + (bevelOuter_ != Bevel::None ? bevelWidth_ : 0) + (bevelInner_ != Bevel::None ? bevelWidth_ : 0);
  InflateRect(&r, -inset, -inset);
  return r;
}

void Panel::Paint(HDC dc) {
  RECT r{};
  GetClientRect(Handle(), &r);
  DrawBevel(dc, r, bevelOuter_, bevelWidth_);
  // The border is the gap between the outer and the inner bevel.
  InflateRect(&r, -borderWidth_, -borderWidth_);
  DrawBevel(dc, r, bevelInner_, bevelWidth_);
  // The panel's own text: a panel that shows its caption elsewhere (in a bar of its own) draws none here.
  std::wstring text = sys::Widen(Control::Caption());
  if (text.empty()) return;
  // The control's font is selected for the text and the old font restored after drawing.
  HGDIOBJ old = SelectObject(dc, FontHandle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ToColorRef(Enabled() ? GetFont().color : clGrayText));
  // The caption is one line, centred vertically in the area inside the bevels, cut with an
  // ellipsis when too long.
  UINT flags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS |
               (alignment_ == TextAlign::Center  ? DT_CENTER
                : alignment_ == TextAlign::Right ? DT_RIGHT
                                                 : DT_LEFT);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
  SelectObject(dc, old);
}

}  // namespace ui
