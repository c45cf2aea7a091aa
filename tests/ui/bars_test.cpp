// Bars and containers on a real form: progress bar, status bar, group box, tool bar, tree view and
// page control as the user works them.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/groupbox.h"
#include "ui/imagelist.h"
#include "ui/label.h"
#include "ui/menu.h"
#include "ui/pagecontrol.h"
#include "ui/progressbar.h"
#include "ui/statusbar.h"
#include "ui/toolbar.h"
#include "ui/treeview.h"
#include "support/pump.h"

namespace {

using uitest::Click;
using uitest::PostKey;
using uitest::Pump;

// Centre of a rectangle; {10, 20, 30, 40} gives {20, 30}.
POINT Middle(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class BarsTest : public ::testing::Test {
 protected:
  // The form is built, sized and shown in the constructor, and its creation messages are pumped
  // before each test body.
  BarsTest() : form_(nullptr, "BarsForm") {
    form_.SetClientSize(400, 300);
    form_.Show();
    Pump();
  }
  ui::Form form_;
  // Each handler appends its entry here, so each test can compare the order of events.
  std::vector<std::string> events_;
};

TEST_F(BarsTest, ProgressBarTakesLargeRangesAndItsOwnColour) {
  ui::ProgressBar bar(&form_, "ProgressBar1");
  bar.SetBounds(10, 10, 200, 20);
  // A maximum of 100000 is more than 65535 fits in 16 bits, so this checks that the wide range
  // holds.
  bar.SetRange(0, 100000);
  bar.SetPosition(70000);
  EXPECT_EQ(bar.Position(), 70000);
  bar.SetPosition(200000);
  // A position past the maximum is clamped to it.
  EXPECT_EQ(bar.Position(), 100000);
  bar.SetPosition(-5);
  bar.SetStep(1);
  bar.StepIt();
  // -5 is clamped to the minimum 0; one step of 1 then gives 1.
  EXPECT_EQ(bar.Position(), 1);
  bar.SetSmooth(true);
  bar.SetBarColor(RGB(0, 0, 255));
  bar.SetPosition(bar.Max());
  RedrawWindow(bar.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  EXPECT_TRUE(uitest::ShowsColor(bar.Handle(), RGB(0, 0, 255)));
  // clNone drops the custom colour, so the blue must no longer be drawn.
  bar.SetBarColor(ui::clNone);
  RedrawWindow(bar.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  EXPECT_FALSE(uitest::ShowsColor(bar.Handle(), RGB(0, 0, 255)));
}

TEST_F(BarsTest, StatusBarDocksAtTheBottomWithItsPanels) {
  ui::StatusBar bar(&form_, "StatusBar1");
  // The bar docks to the bottom as soon as it is created, spanning the full client width.
  EXPECT_EQ(bar.Top() + bar.Height(), form_.ClientHeight());
  EXPECT_EQ(bar.Width(), form_.ClientWidth());
  EXPECT_GT(bar.Height(), 10);
  bar.SetPanels({100, 150, 50});
  // SB_GETPARTS with no buffer returns the number of parts.
  EXPECT_EQ(SendMessageW(bar.Handle(), SB_GETPARTS, 0, 0), 3);
  bar.SetPanelText(0, "Found: 12");
  bar.SetPanelText(2, "Ready");
  EXPECT_EQ(bar.PanelText(2), "Ready");
  // The caption reads the first panel's text.
  EXPECT_EQ(bar.Caption(), "Found: 12");
  bar.SetSimplePanel(true);
  bar.SetSimpleText("Searching...");
  bar.SetSimplePanel(false);
  // Leaving simple mode brings back the panel texts the simple text had covered.
  EXPECT_EQ(bar.PanelText(0), "Found: 12");
  form_.SetClientSize(500, 320);
  // After a resize the bar stays docked to the new bottom edge.
  EXPECT_EQ(bar.Top() + bar.Height(), form_.ClientHeight());
}

TEST_F(BarsTest, GroupBoxHoldsItsControlsInsideTheFrame) {
  ui::GroupBox box(&form_, "GroupBox1");
  box.SetCaption("Options");
  box.SetBounds(10, 10, 200, 120);
  ui::Label inside(&box, "Label1");
  inside.SetAutoSize(false);
  // Filling the client area must still leave margins for the frame and the caption.
  inside.SetAlign(ui::Align::Client);
  EXPECT_EQ(GetParent(inside.Handle()), box.Handle());
  EXPECT_GT(inside.Top(), 5);  // below the caption
  EXPECT_GT(inside.Left(), 0);
  EXPECT_LT(inside.Left() + inside.Width(), box.ClientWidth());
  EXPECT_LT(inside.Top() + inside.Height(), box.ClientHeight());
}

TEST_F(BarsTest, ToolBarGroupsAndDropDowns) {
  ui::ToolBar bar(&form_, "ToolBar1");
  bar.SetBounds(0, 0, 400, 30);
  // The three CheckGroup buttons form one group in which at most one is down.
  ui::ToolButton wizard(&form_, &bar, "ToolButton5", ui::ToolButtonStyle::CheckGroup);
  ui::ToolButton registry(&form_, &bar, "ToolButton1", ui::ToolButtonStyle::CheckGroup);
  ui::ToolButton disks(&form_, &bar, "ToolButton2", ui::ToolButtonStyle::CheckGroup);
  ui::ToolButton undo(&form_, &bar, "ToolButton14", ui::ToolButtonStyle::DropDown);
  ui::PopupMenu menu(&form_, "UndoMenu");
  ui::MenuItem last(menu, "Last", "Cancel last change");
  last.OnClick = [this] { events_.push_back("undo last"); };
  undo.SetDropdownMenu(&menu);
  for (ui::ToolButton* b : {&wizard, &registry, &disks, &undo}) {
    b->SetCaption(b->Name());
    b->OnClick = [this, b] { events_.push_back("click " + b->Name()); };
  }
  // Putting a button down by code raises no click.
  wizard.SetDown(true);
  EXPECT_TRUE(events_.empty());
  auto rect = [&](ui::ToolButton& b) {
    RECT r{};
    SendMessageW(bar.Handle(), TB_GETRECT, b.Command(), reinterpret_cast<LPARAM>(&r));
    return r;
  };

  // One button of a group down at a time.
  Click(bar.Handle(), Middle(rect(registry)));
  EXPECT_TRUE(registry.Down());
  EXPECT_FALSE(wizard.Down());
  EXPECT_EQ(events_, (std::vector<std::string>{"click ToolButton1"}));
  // Clicking by code moves the group's down button just as a user click does.
  disks.Click();
  EXPECT_TRUE(disks.Down());
  EXPECT_FALSE(registry.Down());
  disks.SetDown(false);  // code may put them all up
  EXPECT_FALSE(wizard.Down() || registry.Down() || disks.Down());

  // The arrow of a drop-down button opens its menu; the user takes the first item.
  events_.clear();
  RECT r = rect(undo);
  // The point is 4 pixels in from the right edge, inside the drop-down arrow rather than on the
  // button face.
  LPARAM arrow = MAKELPARAM(r.right - 4, (r.top + r.bottom) / 2);
  PostMessageW(bar.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, arrow);
  PostKey(form_.Handle(), VK_DOWN);  // taken by the menu the press opens
  PostKey(form_.Handle(), VK_RETURN);
  // The posted messages are handled in order: the press opens the menu, the two keys are taken by
  // its loop, and the release comes after the menu has closed.
  PostMessageW(bar.Handle(), WM_LBUTTONUP, 0, arrow);
  Pump();
  EXPECT_EQ(events_, (std::vector<std::string>{"undo last"}));
}

TEST_F(BarsTest, TreeViewKeepsTheSelectionWhenTheChangeIsRefused) {
  ui::TreeView tree(&form_, "PluginsTree");
  tree.SetBounds(0, 0, 200, 200);
  ui::TreeItem first = tree.Add(nullptr, "First");
  ui::TreeItem second = tree.Add(nullptr, "Second");
  ui::TreeItem third = tree.Add(nullptr, "Third");
  bool allow = true;
  // Setting allowed to false refuses the change; allow lets the test switch between refusing and
  // allowing.
  tree.OnChanging = [&](ui::TreeItem item, bool& allowed) {
    events_.push_back("changing " + tree.ItemText(item));
    allowed = allow;
  };
  tree.OnSelect = [&](ui::TreeItem item) { events_.push_back("select " + tree.ItemText(item)); };
  tree.SetSelected(first);  // by code: no event
  EXPECT_EQ(tree.Selected(), first);
  EXPECT_TRUE(events_.empty());

  auto itemRect = [&](ui::TreeItem item) {
    RECT r{};
    TreeView_GetItemRect(tree.Handle(), item, &r, TRUE);
    return r;
  };
  tree.SetFocus();
  allow = false;
  // The refused click still asks OnChanging, but raises no OnSelect and leaves First selected.
  Click(tree.Handle(), Middle(itemRect(second)));
  EXPECT_EQ(tree.Selected(), first);
  EXPECT_EQ(events_, (std::vector<std::string>{"changing Second"}));

  events_.clear();
  allow = true;
  // With First still selected, the down key moves to Second, and this time the change is allowed.
  PostKey(tree.Handle(), VK_DOWN);
  Pump();
  EXPECT_EQ(tree.Selected(), second);
  EXPECT_EQ(events_, (std::vector<std::string>{"changing Second", "select Second"}));
  events_.clear();
  tree.Select(third);  // as the user would
  EXPECT_EQ(events_, (std::vector<std::string>{"changing Third", "select Third"}));
}

TEST_F(BarsTest, PageControlFollowsTheUsersTabAndChangesOneTabAtATime) {
  ui::PageControl pages(&form_, "PageControl1");
  pages.SetBounds(0, 0, 400, 300);
  // Each sheet has the page control as owner, so the control deletes whatever has not been deleted
  // first.
  auto* general = new ui::TabSheet(&pages, &pages, "TabSheet1");
  general->SetCaption("General");
  auto* paths = new ui::TabSheet(&pages, &pages, "TabSheet2");
  paths->SetCaption("Paths");
  int changes = 0;
  pages.OnChange = [&] { ++changes; };
  auto tabText = [&](int tab) {
    wchar_t text[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(pages.Handle(), TCM_GETITEMW, tab, reinterpret_cast<LPARAM>(&item));
    return std::wstring(text);
  };
  // A mark on the first tab survives when other tabs come, go and change: no tab is rebuilt.
  TCITEMW mark{};
  mark.mask = TCIF_PARAM;
  mark.lParam = 42;
  SendMessageW(pages.Handle(), TCM_SETITEMW, 0, reinterpret_cast<LPARAM>(&mark));
  auto* language = new ui::TabSheet(&pages, &pages, "TabSheet3");
  language->SetCaption("Language");
  // Hiding and showing a tab must put it back in place rather than append it.
  paths->SetTabVisible(false);
  paths->SetTabVisible(true);
  language->SetCaption("Languages");
  TCITEMW read{};
  read.mask = TCIF_PARAM;
  SendMessageW(pages.Handle(), TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read));
  EXPECT_EQ(read.lParam, 42);
  // Paths is back in its place as the second tab.
  EXPECT_EQ(tabText(1), L"Paths");  // back in its place
  EXPECT_EQ(tabText(2), L"Languages");
  EXPECT_EQ(pages.ActivePage(), general);

  pages.SetActivePage(language);
  // A change of page made by code raises no OnChange.
  EXPECT_EQ(changes, 0);
  RECT tab{};
  // Tab 1 is Paths, so the click moves the pages from Language to Paths.
  SendMessageW(pages.Handle(), TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
  Click(pages.Handle(), Middle(tab));
  EXPECT_EQ(pages.ActivePage(), paths);
  EXPECT_TRUE(paths->Visible());
  EXPECT_FALSE(language->Visible());
  EXPECT_EQ(changes, 1);

  // Removing the active page's tab shows the first page; deleting a page takes its tab away.
  paths->SetTabVisible(false);
  EXPECT_EQ(pages.ActivePage(), general);
  // Deleting Language takes its tab away. Paths is still hidden, so only General's tab is left,
  // while PageCount still counts the hidden Paths.
  delete language;
  EXPECT_EQ(SendMessageW(pages.Handle(), TCM_GETITEMCOUNT, 0, 0), 1);
  EXPECT_EQ(pages.PageCount(), 2);
}

}  // namespace
