/*
 * Keeps a container's children scrollable by moving each child window itself rather than scrolling
 * the window's pixels. UpdateScrollRange measures how far the visible children reach, sets the
 * range and page of both bars, and pulls the position back if the content shrank. ScrollTo shifts
 * every child by the change in position and repaints. Bar clicks and the mouse wheel arrive in
 * WindowProc and go through ScrollBy, which turns a scroll code into a clamped position and ends
 * in ScrollTo. position_ is the shared state: the distance scrolled from the content's origin,
 * never below 0.
 */
#include "ui/scrollbox.h"

#include <algorithm>

#include "ui/panel.h"

namespace ui {
namespace {
// Pixels moved per arrow click and per wheel line.
constexpr int kLineStep = 16;
}

ScrollBox::ScrollBox(Control* parent, std::string name) : ScrollBox(parent, parent, std::move(name)) {}

ScrollBox::ScrollBox(Component* owner, Control* parent, std::string name)
    : PaintedControl(owner, parent, std::move(name)) {
  SetTracksClicks(false);
  CreateHandle(ContainerClass(), WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL,
               WS_EX_CONTROLPARENT | WS_EX_CLIENTEDGE, 185, 41);
  UpdateScrollRange();
}

void ScrollBox::SetBorder(bool border) {
  border_ = border;
  ChangeStyle(border ? WS_EX_CLIENTEDGE : 0, border ? 0 : WS_EX_CLIENTEDGE, true);
}

void ScrollBox::ChangeScale(int multiplier, int divider) {
  // Scrolling back to the origin first lets the children be scaled from their unscrolled
  // positions; the ranges are then recomputed for the new sizes.
  ScrollTo(0, 0);
  Control::ChangeScale(multiplier, divider);
  UpdateScrollRange();
}

void ScrollBox::UpdateScrollRange() {
  // Children stand relative to the visible origin: add the scrolled distance back.
  SIZE content{};
  for (HWND child = GetWindow(Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // Hidden children do not count toward the content size.
    if (!(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) continue;
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
    // Example: a child whose bottom edge is at 150 in the client, while scrolled down by 40,
    // reaches 190 in the content.
    content.cx = std::max<LONG>(content.cx, r.right + position_.x);
    content.cy = std::max<LONG>(content.cy, r.bottom + position_.y);
  }
  content_ = content;
  for (int pass = 0; pass < 2; ++pass) {  // a bar that appears narrows the other direction
    RECT client{};
    GetClientRect(Handle(), &client);
    SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    // When the content fits, range and page are 0; otherwise, for example, content 500 over a
    // client 200 high gives nMax 499 and nPage 200.
    info.nMax = content_.cx > client.right ? content_.cx - 1 : 0;
    info.nPage = content_.cx > client.right ? client.right : 0;
    info.nPos = position_.x;
    SetScrollInfo(Handle(), SB_HORZ, &info, TRUE);
    info.nMax = content_.cy > client.bottom ? content_.cy - 1 : 0;
    info.nPage = content_.cy > client.bottom ? client.bottom : 0;
    info.nPos = position_.y;
    SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
  }
  // Content that shrank below the scrolled distance pulls back.
  RECT client{};
  GetClientRect(Handle(), &client);
  // Example: content 300, client 200 and position 150 become position 100, the farthest the view
  // can go.
  ScrollTo(std::min<int>(position_.x, std::max<int>(0, content_.cx - client.right)),
           std::min<int>(position_.y, std::max<int>(0, content_.cy - client.bottom)));
}

void ScrollBox::ScrollTo(int x, int y) {
  // Only negative requests are clamped here; ScrollBy and UpdateScrollRange limit the upper end
  // before calling.
  x = std::max(x, 0);
  y = std::max(y, 0);
  int dx = position_.x - x, dy = position_.y - y;
  // An unchanged position skips the moves and the repaint.
  if (!dx && !dy) return;
  position_ = {x, y};
  // The children are moved one by one: scrolling the window's bits does not move hidden windows' children.
  for (HWND child = GetWindow(Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
    // dx is old minus new, so scrolling down by 20 moves each child up by 20.
    SetWindowPos(child, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(Handle(), nullptr, TRUE);
  SetScrollPos(Handle(), SB_HORZ, x, TRUE);
  SetScrollPos(Handle(), SB_VERT, y, TRUE);
}

void ScrollBox::ScrollBy(int bar, WORD code, int wheelLines) {
  SCROLLINFO info = {};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  GetScrollInfo(Handle(), bar, &info);
  int pos = info.nPos;
  // A page of at least 1 keeps page steps and the end formula working when the bar has no page.
  int page = std::max<int>(info.nPage, 1);
  switch (code) {
    case SB_LINEUP:
      pos -= kLineStep;
      break;
    case SB_LINEDOWN:
      pos += kLineStep;
      break;
    case SB_PAGEUP:
      pos -= page;
      break;
    case SB_PAGEDOWN:
      pos += page;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      pos = info.nTrackPos;
      break;
    case SB_TOP:
      pos = info.nMin;
      break;
    case SB_BOTTOM:
      pos = info.nMax;
      break;
    default:
      // The wheel arrives here through a code that matches no scroll code; positive wheelLines
      // (wheel turned away from the user) scroll up.
      pos -= wheelLines * kLineStep;
      break;
  }
  // The largest position is nMax - page + 1: nMax 499 with page 200 gives 300, leaving the last
  // page in view.
  pos = std::clamp(pos, 0, std::max(0, info.nMax - page + 1));
  if (bar == SB_VERT)
    ScrollTo(position_.x, pos);
  else
    ScrollTo(pos, position_.y);
}

LRESULT ScrollBox::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == Handle()) {
    switch (message) {
      case WM_VSCROLL:
      case WM_HSCROLL:
        // A zero lParam marks the window's own scroll bars; messages from scroll-bar child
        // controls go on to the base handler.
        if (!lParam) {
          ScrollBy(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
          return 0;
        }
        break;
      case WM_MOUSEWHEEL:
        // One wheel notch (WHEEL_DELTA) gives 3 lines, that is 48 pixels.
        ScrollBy(SB_VERT, 0xFFFF, 3 * GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
        return 0;
      case WM_SIZE: {
        // The base class handles the resize first, so the ranges are recomputed against the new
        // client size.
        LRESULT result = PaintedControl::WindowProc(hwnd, message, wParam, lParam);
        UpdateScrollRange();
        return result;
      }
    }
  }
  return PaintedControl::WindowProc(hwnd, message, wParam, lParam);
}

}  // namespace ui
