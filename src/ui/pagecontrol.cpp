/*
 * Keeps a system tab control and its pages in step through three pieces of state: pages_ holds
 * every TabSheet in the order made, tabs_ holds only the pages with a tab, in tab order, and
 * active_ is the page being shown. A TabSheet registers itself when made and reports caption
 * changes, tab visibility and its own deletion through TabShown, TabHidden and TabRenamed; each of
 * these inserts, deletes or retexts one tab, then reselects and re-lays out. SetActivePage hides
 * the old page, selects the new page's tab, sizes the new page to the area inside the tabs and
 * shows it. Notify turns the user's tab choice into SetActivePage and then OnChange.
 */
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
  // Made without WS_VISIBLE: a page stays hidden until SetActivePage shows it.
  CreateHandle(ContainerClass(), WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, 100, 100);
  // Registered before TabShown, which counts the earlier entries of pages_ to find the tab's
  // place; the first page shown becomes the active page.
  pages_->pages_.push_back(this);
  pages_->TabShown(this);
}

TabSheet::TabSheet(Component* owner, PageControl* pages, Args args) : TabSheet(owner, pages, std::move(args.name)) {
  ApplyArgs(args);
}

TabSheet::~TabSheet() {
  // Null when the page control was deleted first, so there is no bookkeeping left to update.
  if (!pages_) return;
  // chooseAnother is false, so deleting the active page leaves no page active and no tab selected.
  pages_->TabHidden(this, false);
  auto& all = pages_->pages_;
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void TabSheet::SetCaption(const std::string& caption) {
  Control::SetCaption(caption);
  if (pages_) pages_->TabRenamed(this);
}

void TabSheet::SetTabVisible(bool visible) {
  if (tabVisible_ == visible) return;
  tabVisible_ = visible;
  if (!pages_) return;
  // Hiding the active page's tab passes the choice to the first remaining tab.
  if (visible)
    pages_->TabShown(this);
  else
    pages_->TabHidden(this, true);
}

int TabSheet::PageIndex() const {
  if (!pages_) return -1;
  const auto& all = pages_->pages_;
  return static_cast<int>(std::find(all.begin(), all.end(), this) - all.begin());
}

PageControl::PageControl(Control* parent, std::string name) : PageControl(parent, parent, std::move(name)) {}

PageControl::PageControl(Component* owner, Control* parent, std::string name)
    : Control(owner, parent, std::move(name)) {
  CreateHandle(WC_TABCONTROLW, WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, 289,
               193);
}

PageControl::PageControl(Component* owner, Control* parent, Args args)
    : PageControl(owner, parent, std::move(args.name)) {
  ApplyArgs(args);
}

// Out of range gives nullptr, so SetActivePageIndex(-1) shows no page.
TabSheet* PageControl::Page(int index) const { return index >= 0 && index < PageCount() ? pages_[index] : nullptr; }

int PageControl::ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }

void PageControl::SetActivePage(TabSheet* page) {
  // A page of another control counts as null: no page is shown.
  if (page && page->Pages() != this) page = nullptr;
  // The old page is hidden only when it is replaced; setting the same page again keeps it shown.
  if (active_ && active_ != page) active_->SetVisible(false);
  active_ = page;
  ShowSelection();
  // Sized before it is shown, so the page first appears at its final size.
  Arrange();
  if (active_) active_->SetVisible(true);
}

void PageControl::SetButtonStyle(bool buttons) {
  // Multiline goes on and off with the button style; Arrange follows because the rows of tabs
  // change the display area.
  ChangeStyle(buttons ? TCS_BUTTONS | TCS_MULTILINE : 0, buttons ? 0 : TCS_BUTTONS | TCS_MULTILINE);
  Arrange();
}

PageControl::~PageControl() {
  // The pages may outlive the control's bookkeeping (their owner deletes them later).
  for (TabSheet* page : pages_) page->pages_ = nullptr;
}

int PageControl::TabIndex(const TabSheet* page) const {
  auto tab = std::find(tabs_.begin(), tabs_.end(), page);
  return tab == tabs_.end() ? -1 : static_cast<int>(tab - tabs_.begin());
}

// A null active page or a page without a tab sends -1.
void PageControl::ShowSelection() { SendMessageW(Handle(), TCM_SETCURSEL, TabIndex(active_), 0); }

void PageControl::TabShown(TabSheet* page) {
  // Ignores a page whose tab is hidden or already present, so a repeated call adds no duplicate
  // tab.
  if (!page->TabVisible() || TabIndex(page) >= 0) return;
  // The tab goes after the tabs of the pages before it.
  size_t place = 0;
  // Example: pages A, B, C with B's tab hidden; showing B counts A only, so place is 1 and B's tab
  // lands between A and C.
  for (TabSheet* other : pages_) {
    if (other == page) break;
    if (TabIndex(other) >= 0) ++place;
  }
  std::wstring text = sys::Widen(page->Caption());
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text.data();
  SendMessageW(Handle(), TCM_INSERTITEMW, place, reinterpret_cast<LPARAM>(&item));
  // Inserted at the same place as in the system control, so an index into tabs_ is always the
  // tab's index.
  tabs_.insert(tabs_.begin() + static_cast<std::ptrdiff_t>(place), page);
  if (!active_) {
    SetActivePage(page);
    return;
  }
  // The insertion can shift the active page's tab index, so it is sent again.
  ShowSelection();
  Arrange();
}

void PageControl::TabHidden(TabSheet* page, bool chooseAnother) {
  int index = TabIndex(page);
  if (index < 0) return;
  // The system tab and the tabs_ entry go together, keeping their indexes equal.
  SendMessageW(Handle(), TCM_DELETEITEM, index, 0);
  tabs_.erase(tabs_.begin() + index);
  if (active_ == page) {
    // A page whose tab was hidden must not stay shown as the active page.
    page->SetVisible(false);
    active_ = nullptr;
    if (chooseAnother && !tabs_.empty()) {
      SetActivePage(tabs_.front());
      return;
    }
  }
  ShowSelection();
  Arrange();
}

void PageControl::TabRenamed(TabSheet* page) {
  int index = TabIndex(page);
  if (index < 0) return;
  std::wstring text = sys::Widen(page->Caption());
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text.data();
  SendMessageW(Handle(), TCM_SETITEMW, index, reinterpret_cast<LPARAM>(&item));
  // A longer or shorter caption can change the tab rows and so the display area.
  Arrange();
}

RECT PageControl::AlignRect() const {
  RECT r{};
  GetClientRect(Handle(), &r);
  // FALSE turns the client rectangle into the display area inside the tabs.
  SendMessageW(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  return r;
}

void PageControl::Arrange() {
  // Only the active page is sized; the others are hidden.
  if (!active_) return;
  RECT r = AlignRect();
  active_->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

bool PageControl::Notify(NMHDR& header, LRESULT& result) {
  if (header.code != TCN_SELCHANGE) return false;
  int index = static_cast<int>(SendMessageW(Handle(), TCM_GETCURSEL, 0, 0));
  // The selection is checked against tabs_ before use; OnChange runs either way.
  if (index >= 0 && index < static_cast<int>(tabs_.size())) SetActivePage(tabs_[index]);
  if (OnChange) OnChange();
  result = 0;
  return true;
}

LRESULT PageControl::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The base runs first so that Arrange sees the new client size.
  LRESULT result = Control::WindowProc(hwnd, message, wParam, lParam);
  if (message == WM_SIZE && hwnd == Handle()) Arrange();
  return result;
}

}  // namespace ui
