/*
 * Wraps the common status-bar control; the layout docks it, so the control neither moves nor sizes
 * itself. Panel widths are kept in widths_ and turned into right-edge positions for SB_SETPARTS.
 * Panel texts are read and set by message, converting between narrow and wide strings.
 */
#include "ui/statusbar.h"

#include <commctrl.h>

#include "sys/text.h"

namespace ui {

StatusBar::StatusBar(Control* parent, std::string name) : StatusBar(parent, parent, std::move(name)) {}

StatusBar::StatusBar(Component* owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {
  INITCOMMONCONTROLSEX init{sizeof init, ICC_BAR_CLASSES};
  InitCommonControlsEx(&init);
  // The layer docks it: the control neither moves nor sizes itself.
  CreateHandle(STATUSCLASSNAMEW, WS_VISIBLE | WS_CLIPSIBLINGS | SBARS_SIZEGRIP | CCS_NORESIZE | CCS_NOPARENTALIGN, 0,
               200, 19);
  FontChanged();
  SetAlign(Align::Bottom);
}

// The height follows the font: its line height plus 6 pixels.
void StatusBar::FontChanged() { SetHeight(LineHeight(FontHandle()) + 6); }

void StatusBar::SetPanels(const std::vector<int>& widths) {
  widths_ = widths;
  ApplyPanels();
}

void StatusBar::ApplyPanels() {
  std::vector<int> edges;
  int right = 0;
  // Each edge is the running sum of widths, and the last is -1, which reaches the bar's right end:
  // widths {100, 50, 80} give edges {100, 150, -1}, so the last width is unused.
  for (size_t i = 0; i < widths_.size(); ++i) edges.push_back(i + 1 == widths_.size() ? -1 : (right += widths_[i]));
  // An empty list gives one panel over the whole bar.
  if (edges.empty()) edges.push_back(-1);
  SendMessageW(Handle(), SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

std::string StatusBar::PanelText(int panel) const {
  // The length is in the low word; the buffer holds one more character for the terminating null,
  // which is trimmed afterwards.
  auto length = LOWORD(SendMessageW(Handle(), SB_GETTEXTLENGTHW, panel, 0));
  std::wstring text(length + 1, L'\0');
  SendMessageW(Handle(), SB_GETTEXTW, panel, reinterpret_cast<LPARAM>(text.data()));
  text.resize(length);
  return sys::Narrow(text);
}

void StatusBar::SetPanelText(int panel, const std::string& text) {
  SendMessageW(Handle(), SB_SETTEXTW, panel, reinterpret_cast<LPARAM>(sys::Widen(text).c_str()));
}

void StatusBar::SetSimpleText(const std::string& text) {
  SendMessageW(Handle(), SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(sys::Widen(text).c_str()));
}

void StatusBar::SetSimplePanel(bool simple) {
  simple_ = simple;
  SendMessageW(Handle(), SB_SIMPLE, simple, 0);
}

void StatusBar::SetSizeGrip(bool grip) { ChangeStyle(grip ? SBARS_SIZEGRIP : 0, grip ? 0 : SBARS_SIZEGRIP); }

}  // namespace ui
