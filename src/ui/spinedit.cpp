/*
 * Pairs an edit with an up-down control whose buddy is that edit, so the arrows write their
 * position into the edit's text. The range, increment and position are sent to the arrows by
 * message; the value is read back by parsing the caption and clamping it. SetBounds, SetVisible
 * and SetEnabled move, show and enable the arrows along with the edit, since they are a separate
 * window.
 */
#include "ui/spinedit.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>

#include "sys/text.h"

namespace ui {

SpinEdit::SpinEdit(Control* parent, std::string name) : SpinEdit(parent, parent, std::move(name)) {}

SpinEdit::SpinEdit(Component* owner, Control* parent, std::string name)
    : Edit(owner, parent, std::move(name), ES_AUTOHSCROLL | ES_NUMBER, 121, 21) {
  // The arrows are a child of the edit's parent, so they sit beside the edit as a sibling.
  arrows_ =
      CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_NOTHOUSANDS | UDS_SETBUDDYINT,
                      0, 0, 16, 21, GetParent(Handle()), nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(arrows_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(Handle()), 0);
  // The default range is sent before SetValue, which clamps against it.
  SetRange(min_, max_);
  SetValue(0);
  SetBounds(0, 0, ScaleValue(121), ScaleValue(21));
}

SpinEdit::SpinEdit(Component* owner, Control* parent, Args args) : SpinEdit(owner, parent, std::move(args.name)) {
  SetRange(args.minimum, args.maximum);
  ApplyArgs(args);
}

SpinEdit::~SpinEdit() {
  if (arrows_ && IsWindow(arrows_)) DestroyWindow(arrows_);
}

void SpinEdit::SetRange(int minimum, int maximum) {
  min_ = minimum;
  // A maximum below the minimum is raised to it: SetRange(10, 5) gives 10 to 10.
  max_ = std::max(minimum, maximum);
  SendMessageW(arrows_, UDM_SETRANGE32, min_, max_);
  // Typing is limited to digits only while a negative number is out of range.
  if (min_ >= 0)
    ChangeStyle(ES_NUMBER, 0);
  else
    ChangeStyle(0, ES_NUMBER);
}

void SpinEdit::SetIncrement(int increment) {
  increment_ = std::max(increment, 1);
  // A single acceleration entry starting at 0 seconds makes every step move by increment_ from the
  // first.
  UDACCEL accel{0, static_cast<UINT>(increment_)};
  SendMessageW(arrows_, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
}

int SpinEdit::Value() const {
  // Text that does not parse gives the minimum; parsing as 64 bits lets a typed number beyond the
  // int range clamp, so "99999999999" gives the maximum.
  int64_t value = sys::StrToInt64Def(sys::Trim(Caption()), min_);
  return static_cast<int>(std::clamp<int64_t>(value, min_, max_));
}

void SpinEdit::SetValue(int value) {
  SetCaption(std::to_string(std::clamp(value, min_, max_)));
  SendMessageW(arrows_, UDM_SETPOS32, 0, Value());
}

void SpinEdit::SetBounds(int left, int top, int width, int height) {
  // The arrows take 16 scaled pixels at the right, or the whole width if it is narrower; at scale
  // 1 a width of 121 leaves the edit 105 wide.
  int arrowWidth = std::min(ScaleValue(16), std::max(width, 0));
  Edit::SetBounds(left, top, std::max(width - arrowWidth, 0), height);
  if (arrows_)
    SetWindowPos(arrows_, nullptr, left + width - arrowWidth, top, arrowWidth, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

int SpinEdit::Width() const {
  RECT r{};
  if (arrows_) GetWindowRect(arrows_, &r);
  // Adds the arrows' width, which is 0 when there are no arrows.
  return Edit::Width() + (r.right - r.left);
}

void SpinEdit::SetVisible(bool visible) {
  Edit::SetVisible(visible);
  if (arrows_) ShowWindow(arrows_, visible ? SW_SHOWNA : SW_HIDE);
}

void SpinEdit::SetEnabled(bool enabled) {
  Edit::SetEnabled(enabled);
  if (arrows_) EnableWindow(arrows_, enabled);
}

}  // namespace ui
