#include "ui/pagecontrol.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "sys/text.h"
#include "ui/panel.h"

namespace ui {

TabSheet::TabSheet(Component* owner, PageControl* pages, std::string name)
    : PaintedControl(owner, pages, std::move(name)), pages_(pages) {
  SetTracksClicks(false);
  CreateHandle(ContainerClass(), WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, 100, 100);
  pages_->pages_.push_back(this);
  pages_->UpdateTabs();
}

void TabSheet::SetCaption(const std::string& caption) {
  Control::SetCaption(caption);
  pages_->UpdateTabs();
}

void TabSheet::SetTabVisible(bool visible) {
  if (tabVisible_ == visible) return;
  tabVisible_ = visible;
  if (!visible && pages_->active_ == this) {
    SetVisible(false);
    pages_->active_ = nullptr;
  }
  pages_->UpdateTabs();
}

int TabSheet::PageIndex() const {
  const auto& all = pages_->pages_;
  return static_cast<int>(std::find(all.begin(), all.end(), this) - all.begin());
}

PageControl::PageControl(Control* parent, std::string name) : PageControl(parent, parent, std::move(name)) {}

PageControl::PageControl(Component* owner, Control* parent, std::string name)
    : Control(owner, parent, std::move(name)) {
  CreateHandle(WC_TABCONTROLW, WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, 289,
               193);
}

TabSheet* PageControl::Page(int index) const {
  return index >= 0 && index < PageCount() ? pages_[index] : nullptr;
}

int PageControl::ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }

void PageControl::SetActivePage(TabSheet* page) {
  if (page && page->Pages() != this) page = nullptr;
  if (active_ && active_ != page) active_->SetVisible(false);
  active_ = page;
  auto tab = std::find(tabs_.begin(), tabs_.end(), page);
  SendMessageW(Handle(), TCM_SETCURSEL, tab == tabs_.end() ? -1 : tab - tabs_.begin(), 0);
  Arrange();
  if (active_) active_->SetVisible(true);
}

void PageControl::SetButtonStyle(bool buttons) {
  ChangeStyle(buttons ? TCS_BUTTONS | TCS_MULTILINE : 0, buttons ? 0 : TCS_BUTTONS | TCS_MULTILINE);
  Arrange();
}

void PageControl::UpdateTabs() {
  if (!Handle()) return;
  SendMessageW(Handle(), TCM_DELETEALLITEMS, 0, 0);
  tabs_.clear();
  for (TabSheet* page : pages_) {
    if (!page->TabVisible()) continue;
    std::wstring text = sys::Widen(page->Caption());
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    SendMessageW(Handle(), TCM_INSERTITEMW, tabs_.size(), reinterpret_cast<LPARAM>(&item));
    tabs_.push_back(page);
  }
  if (!active_ && !tabs_.empty()) {
    SetActivePage(tabs_.front());
    return;
  }
  auto tab = std::find(tabs_.begin(), tabs_.end(), active_);
  SendMessageW(Handle(), TCM_SETCURSEL, tab == tabs_.end() ? -1 : tab - tabs_.begin(), 0);
  Arrange();
}

RECT PageControl::AlignRect() const {
  RECT r{};
  GetClientRect(Handle(), &r);
  SendMessageW(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  return r;
}

void PageControl::Arrange() {
  if (!active_) return;
  RECT r = AlignRect();
  active_->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

bool PageControl::Notify(NMHDR& header, LRESULT& result) {
  if (header.code != TCN_SELCHANGE) return false;
  int index = static_cast<int>(SendMessageW(Handle(), TCM_GETCURSEL, 0, 0));
  if (index >= 0 && index < static_cast<int>(tabs_.size())) SetActivePage(tabs_[index]);
  if (OnChange) OnChange();
  result = 0;
  return true;
}

LRESULT PageControl::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = Control::WindowProc(hwnd, message, wParam, lParam);
  if (message == WM_SIZE && hwnd == Handle()) Arrange();
  return result;
}

}  // namespace ui
