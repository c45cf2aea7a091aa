/*
 * Wraps the native track bar. The range and position live in the control, not in fields, so each
 * getter asks the control.
 */
#include "ui/trackbar.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

namespace ui {

TrackBar::TrackBar(Control* parent, std::string name) : TrackBar(parent, parent, std::move(name)) {}

TrackBar::TrackBar(Component* owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {
  CreateHandle(TRACKBAR_CLASSW, WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | TBS_AUTOTICKS | TBS_HORZ, 0, 150, 45);
  // The range starts at 0..10.
  SetRange(0, 10);
}

void TrackBar::SetRange(int minimum, int maximum) {
  SendMessageW(Handle(), TBM_SETRANGEMIN, FALSE, minimum);
  // Only the second call redraws, so setting the range repaints once.
  SendMessageW(Handle(), TBM_SETRANGEMAX, TRUE, maximum);
}

int TrackBar::Position() const { return static_cast<int>(SendMessageW(Handle(), TBM_GETPOS, 0, 0)); }

void TrackBar::SetPosition(int position) { SendMessageW(Handle(), TBM_SETPOS, TRUE, position); }

void TrackBar::SetFrequency(int frequency) { SendMessageW(Handle(), TBM_SETTICFREQ, frequency, 0); }

std::string TrackBar::Caption() const { return std::to_string(Position()); }

void TrackBar::Scrolled(WORD code) {
  // TB_ENDTRACK comes at the end of a move whose earlier codes already fired OnChange, so it is
  // skipped to avoid firing twice.
  if (code != TB_ENDTRACK && OnChange) OnChange();
}

}  // namespace ui
