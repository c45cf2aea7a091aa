#include "support/text_fit.h"

#include <algorithm>

#include "sys/text.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/groupbox.h"
#include "ui/label.h"
#include "ui/radiobutton.h"
#include "ui/radiogroup.h"

namespace testing_support {
namespace {

// The text's size drawn in the window's font, on one line or wrapped at width.
SIZE Measure(HWND window, HFONT font, const std::string& text, int width, bool wrap) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  std::wstring wide = sys::Widen(text);
  RECT r{0, 0, wrap ? width : 0, 0};
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r,
            DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return {r.right - r.left, r.bottom - r.top};
}

RECT Client(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return r;
}

}  // namespace

int TextOverflow(const VisibleText& text) {
  if (!text.window) return 0;
  const auto* control = dynamic_cast<const ui::Control*>(text.component);
  if (!control) return 0;
  RECT room = Client(text.window);
  int width = room.right - room.left, height = room.bottom - room.top;
  bool isBox = dynamic_cast<const ui::CheckBox*>(control) || dynamic_cast<const ui::RadioButton*>(control);
  if (text.place == TextPlace::Item && dynamic_cast<const ui::RadioGroup*>(control) &&
      text.window != control->Handle()) {
    isBox = true;
  } else if (text.place != TextPlace::Window) {
    return 0;
  }
  auto font = reinterpret_cast<HFONT>(SendMessageW(text.window, WM_GETFONT, 0, 0));
  if (!font) font = control->FontHandle();
  if (auto* label = dynamic_cast<const ui::Label*>(control)) {
    if (label->AutoSize() && !label->WordWrap()) return 0;
    if (!label->WordWrap())
      return std::max(0, static_cast<int>(Measure(text.window, font, text.text, 0, false).cx) - width);
    return std::max(0, static_cast<int>(Measure(text.window, font, text.text, width, true).cy) - height);
  }
  SIZE size = Measure(text.window, font, text.text, 0, false);
  if (isBox) {
    // The box and the gap before its text.
    int box = GetSystemMetrics(SM_CXMENUCHECK) + 4;
    if (GetWindowLongPtrW(text.window, GWL_STYLE) & BS_MULTILINE)
      return std::max(0, static_cast<int>(Measure(text.window, font, text.text, width - box, true).cy) - height);
    return std::max(0, static_cast<int>(size.cx) + box - width);
  }
  if (dynamic_cast<const ui::GroupBox*>(control)) return std::max(0, static_cast<int>(size.cx) + 16 - width);
  if (dynamic_cast<const ui::Button*>(control)) {
    // The frame and the focus rectangle inside it, and a picture beside the text.
    int margin = 2 * (GetSystemMetrics(SM_CXEDGE) + 2);
    if (SendMessageW(text.window, BM_GETIMAGE, IMAGE_ICON, 0)) margin += GetSystemMetrics(SM_CXSMICON) + 4;
    return std::max(0, static_cast<int>(size.cx) + margin - width);
  }
  return 0;
}

}  // namespace testing_support
