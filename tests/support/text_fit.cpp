#include "support/text_fit.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>

#include "sys/text.h"
#include "ui/button.h"
#include "ui/graphics.h"
#include "ui/checkbox.h"
#include "ui/groupbox.h"
#include "ui/label.h"
#include "ui/listview.h"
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

// The frame and the focus rectangle inside a push button, on both sides.
int ButtonMargin() { return 2 * (GetSystemMetrics(SM_CXEDGE) + 2); }

// Where a push button puts its picture beside its caption: the picture's width and the room around it.
struct ButtonPicture {
  int width = 0;
  int before = 0, after = 0;  // the image list's margins on its left and right
  bool spaced = false;        // an image list aligned to the left: the caption centred in the room after it
};

std::optional<ButtonPicture> PictureOf(HWND button) {
  LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
  // A button of a picture alone shows no caption.
  if (style & (BS_ICON | BS_BITMAP)) return std::nullopt;
  BUTTON_IMAGELIST list{};
  if (SendMessageW(button, BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&list)) && list.himl) {
    int width = 0, height = 0;
    ImageList_GetIconSize(list.himl, &width, &height);
    if (list.uAlign == BUTTON_IMAGELIST_ALIGN_TOP || list.uAlign == BUTTON_IMAGELIST_ALIGN_BOTTOM) return std::nullopt;
    bool beside = list.uAlign == BUTTON_IMAGELIST_ALIGN_LEFT || list.uAlign == BUTTON_IMAGELIST_ALIGN_RIGHT;
    return ButtonPicture{width, static_cast<int>(list.margin.left), static_cast<int>(list.margin.right), beside};
  }
  // A picture set alone stands right before the caption, the two centred together.
  if (auto icon = reinterpret_cast<HICON>(SendMessageW(button, BM_GETIMAGE, IMAGE_ICON, 0))) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return std::nullopt;
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return ButtonPicture{static_cast<int>(bitmap.bmWidth)};
  }
  if (auto image = reinterpret_cast<HBITMAP>(SendMessageW(button, BM_GETIMAGE, IMAGE_BITMAP, 0))) {
    BITMAP bitmap{};
    GetObjectW(image, sizeof bitmap, &bitmap);
    return ButtonPicture{static_cast<int>(bitmap.bmWidth)};
  }
  return std::nullopt;
}

// The room of the caption of a push button beside its picture.
int CaptionRoom(HWND button, const ButtonPicture& picture) {
  RECT room = Client(button);
  return room.right - room.left - ButtonMargin() - picture.before - picture.width - picture.after;
}

// The list view draws a row's text inside its label after a padding that it keeps free.
constexpr int kCellPadding = 5;

int ListRowOverflow(const VisibleText& text, HFONT font) {
  HWND list = text.window;
  LONG_PTR style = GetWindowLongPtrW(list, GWL_STYLE);
  LONG_PTR view = style & LVS_TYPEMASK;
  // A column the user can widen, and the small icon view, whose items are as wide as their texts.
  if ((view == LVS_REPORT && !(style & LVS_NOCOLUMNHEADER)) || view == LVS_SMALLICON) return 0;
  RECT label{};
  label.top = text.column;
  label.left = LVIR_LABEL;
  bool found = text.column > 0 ? SendMessageW(list, LVM_GETSUBITEMRECT, text.index, reinterpret_cast<LPARAM>(&label))
                               : SendMessageW(list, LVM_GETITEMRECT, text.index, reinterpret_cast<LPARAM>(&label));
  if (!found) return 0;
  int width = label.right - label.left, height = label.bottom - label.top;
  if (view != LVS_ICON) {
    std::wstring wide = sys::Widen(text.text);
    int textWidth =
        static_cast<int>(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(wide.c_str())));
    return std::max(0, textWidth + kCellPadding - width);
  }
  // The icon view wraps a label at its words onto two lines and cuts what is left over.
  SIZE needed = Measure(list, font, text.text, width, true);
  return std::max({0, static_cast<int>(needed.cx) - width, static_cast<int>(needed.cy) - height});
}

}  // namespace

int PictureGapShortfall(const VisibleText& text) {
  if (!text.window || text.place != TextPlace::Window || !dynamic_cast<const ui::Button*>(text.component)) return 0;
  std::optional<ButtonPicture> picture = PictureOf(text.window);
  if (!picture) return 0;
  auto font = reinterpret_cast<HFONT>(SendMessageW(text.window, WM_GETFONT, 0, 0));
  if (!font) font = static_cast<const ui::Control*>(text.component)->FontHandle();
  int textWidth = Measure(text.window, font, text.text, 0, false).cx;
  // Centred in the room after the picture, the caption leaves half the room it does not need on each side.
  int gap = picture->spaced ? picture->after + std::max(0, CaptionRoom(text.window, *picture) - textWidth) / 2 : 0;
  return std::max(0, MulDiv(3, ui::ScreenPixelsPerInch(), ui::kDesignPixelsPerInch) - gap);
}

int TextOverflow(const VisibleText& text) {
  if (!text.window) return 0;
  const auto* control = dynamic_cast<const ui::Control*>(text.component);
  if (!control) return 0;
  RECT room = Client(text.window);
  int width = room.right - room.left, height = room.bottom - room.top;
  bool isBox = dynamic_cast<const ui::CheckBox*>(control) || dynamic_cast<const ui::RadioButton*>(control);
  auto font = reinterpret_cast<HFONT>(SendMessageW(text.window, WM_GETFONT, 0, 0));
  if (!font) font = control->FontHandle();
  if (text.place == TextPlace::Cell && dynamic_cast<const ui::ListView*>(control)) return ListRowOverflow(text, font);
  if (text.place == TextPlace::Item && dynamic_cast<const ui::RadioGroup*>(control) &&
      text.window != control->Handle()) {
    isBox = true;
  } else if (text.place != TextPlace::Window) {
    return 0;
  }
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
    std::optional<ButtonPicture> picture = PictureOf(text.window);
    int room = picture ? CaptionRoom(text.window, *picture) : width - ButtonMargin();
    return std::max(0, static_cast<int>(size.cx) - room);
  }
  return 0;
}

}  // namespace testing_support
