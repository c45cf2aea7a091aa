// Page control: a tab control over pages; each page is a container. Hidden pages have no tab; code
// can still make one the active page. The user's choice of a tab fires OnChange; SetActivePage by code fires nothing.
#pragma once

#include <string>
#include <vector>

#include "ui/painted.h"

namespace ui {

class PageControl;

class TabSheet : public PaintedControl {
 public:
  struct Args {
    std::string name{};
    std::string caption{};
  };

  TabSheet(Component* owner, PageControl* pages, std::string name = {});
  TabSheet(Component* owner, PageControl* pages, Args args);
  ~TabSheet() override;

  // nullptr once the page control is gone.
  PageControl* Pages() const { return pages_; }
  void SetCaption(const std::string& caption) override;
  // Whether the page has a tab.
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool visible);
  // Place among all pages, hidden ones included.
  int PageIndex() const;

 private:
  friend class PageControl;
  PageControl* pages_;
  bool tabVisible_ = true;
};

class PageControl : public Control {
 public:
  struct Args {
    std::string name{};
    Bounds bounds{};
    Align align = Align::None;
  };

  explicit PageControl(Control* parent, std::string name = {});
  PageControl(Component* owner, Control* parent, std::string name = {});
  PageControl(Component* owner, Control* parent, Args args);
  ~PageControl() override;

  int PageCount() const { return static_cast<int>(pages_.size()); }
  TabSheet* Page(int index) const;
  TabSheet* ActivePage() const { return active_; }
  // A page of another control or null shows no page; a hidden page shows without a tab.
  void SetActivePage(TabSheet* page);
  int ActivePageIndex() const;
  void SetActivePageIndex(int index) { SetActivePage(Page(index)); }
  // Tabs as buttons, in several rows when they don't fit in one.
  void SetButtonStyle(bool buttons);

 protected:
  bool Notify(NMHDR& header, LRESULT& result) override;
  RECT AlignRect() const override;
  void FontChanged() override { Arrange(); }

 private:
  friend class TabSheet;
  // One tab changes; the others stay as they are.
  void TabShown(TabSheet* page);
  // A hidden active page gives way to the first tab when chooseAnother.
  void TabHidden(TabSheet* page, bool chooseAnother);
  void TabRenamed(TabSheet* page);
  int TabIndex(const TabSheet* page) const;
  void ShowSelection();
  void Arrange();
  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

  std::vector<TabSheet*> pages_;
  std::vector<TabSheet*> tabs_;  // pages with a tab, in tab order
  TabSheet* active_ = nullptr;
};

}  // namespace ui
