#include "ui/progressbar.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <algorithm>

namespace ui {

ProgressBar::ProgressBar(Control* parent, std::string name) : ProgressBar(parent, parent, std::move(name)) {}

ProgressBar::ProgressBar(Component* owner, Control* parent, std::string name)
    : Control(owner, parent, std::move(name)) {
  CreateHandle(PROGRESS_CLASSW, WS_VISIBLE | WS_CLIPSIBLINGS, 0, 150, 16);
  SetRange(min_, max_);
}

ProgressBar::ProgressBar(Component* owner, Control* parent, Args args)
    : ProgressBar(owner, parent, std::move(args.name)) {
  if (args.smooth) SetSmooth(true);
  if (args.barColor != clNone) SetBarColor(args.barColor);
  ApplyArgs(args);
}

void ProgressBar::SetRange(int minimum, int maximum) {
  min_ = minimum;
  max_ = std::max(minimum, maximum);
  SendMessageW(Handle(), PBM_SETRANGE32, min_, max_);
}

int ProgressBar::Position() const { return static_cast<int>(SendMessageW(Handle(), PBM_GETPOS, 0, 0)); }

void ProgressBar::SetPosition(int position) { SendMessageW(Handle(), PBM_SETPOS, std::clamp(position, min_, max_), 0); }

void ProgressBar::SetSmooth(bool smooth) {
  ChangeStyle(smooth ? PBS_SMOOTH : 0, smooth ? 0 : PBS_SMOOTH);
  Invalidate();
}

void ProgressBar::SetBarColor(Color color) {
  barColor_ = color;
  // A themed bar draws in the theme's colour whatever it is told: a bar of its own colour is drawn
  // the classic way.
  if (color == clNone)
    SetWindowTheme(Handle(), nullptr, nullptr);
  else
    SetWindowTheme(Handle(), L" ", L" ");  // a class list that names no class of the style
  SendMessageW(Handle(), PBM_SETBARCOLOR, 0, color == clNone ? CLR_DEFAULT : ToColorRef(color));
  Invalidate();
}

}  // namespace ui
