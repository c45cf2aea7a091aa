/*
 * Exercises the menu wrapper on a shown form whose main menu has a File level and a Filter level,
 * plus a pop-up menu attached to its edit. Each test reads the result back through Win32 calls or
 * the MenuEntries helper. Keys are posted to the edit and pumped, so shortcuts travel through the
 * message loop. WM_COMMAND and WM_MENUSELECT are sent straight to the form to act as a chosen or
 * highlighted item. Clicked items append their names to the form's clicks list, so tests compare
 * the order in which handlers fired.
 */
#include "ui/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sys/text.h"
#include "ui/application.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/panel.h"
#include "support/menu_entries.h"
#include "support/pump.h"

namespace {

using uitest::PostKey;
using uitest::Pump;

// Hidden, disabled, nested-under-disabled and pop-up items are mixed so that one key test covers
// every rule for whether a shortcut fires.
class TMainForm : public ui::Form {
 public:
  TMainForm() : Form(nullptr, "mainform") {
    SetMenu(&MainMenu1);
    Undo1.SetShortCut("Ctrl+Z");
    Reread1.SetShortCut("F5");
    RestartWindows1.SetShortCut("Shift+Del");
    RestartWindows1.SetVisible(false);  // hidden, its shortcut still works
    Disabled1.SetShortCut("F6");
    Disabled1.SetEnabled(false);
    Nested1.SetShortCut("F7");
    // Disabling the parent level is what makes Nested1's F7 do nothing in the shortcut test,
    // although Nested1 itself stays enabled.
    Filter1.SetEnabled(false);
    Tree1.SetShortCut("F8");
    // Only these six items record clicks, so the clicks list names exactly which shortcuts fired
    // and in what order.
    for (ui::MenuItem* item : {&Undo1, &Reread1, &RestartWindows1, &Disabled1, &Nested1, &Tree1})
      item->OnClick = [this, item] { clicks.push_back(item->Name()); };
    // Attaching the pop-up to the edit is what lets Tree1's F8 fire while the edit has the focus.
    Edit1.SetPopupMenu(&PopupMenu1);
  }

  std::vector<std::string> clicks;
  ui::MainMenu MainMenu1{this, "MainMenu1"};
  ui::MenuItem File1{MainMenu1, "File1", "File"};
  ui::MenuItem Undo1{&File1, "Undo1", "Cancel last change"};
  ui::MenuItem Reread1{&File1, "Reread1", "Reread all plugins"};
  // A caption of "-" makes a separator, which MenuEntries reports as an empty string.
  ui::MenuItem N1{&File1, "N1", "-"};
  ui::MenuItem RestartWindows1{&File1, "RestartWindows1", "Restart Windows"};
  ui::MenuItem Disabled1{&File1, "Disabled1", "Disabled"};
  ui::MenuItem Filter1{MainMenu1, "Filter1", "Filter"};
  ui::MenuItem Nested1{&Filter1, "Nested1", "Under a disabled parent"};
  ui::PopupMenu PopupMenu1{this, "PopupMenu1"};
  ui::MenuItem Tree1{PopupMenu1, "Tree1", "Expand"};
  ui::Edit Edit1{this, "Edit1"};
};

class MenuTest : public ::testing::Test {
 protected:
  // Focus goes to the edit before any key is posted, and the pump lets the show and focus messages
  // settle first.
  void SetUp() override {
    form.Show();
    form.Edit1.SetFocus();
    Pump();
  }
  // Posting rather than sending puts the key in the queue, so it passes through the message loop
  // as typed input does; Pump then drains it.
  void Press(WORD key) {
    PostKey(form.Edit1.Handle(), key);
    Pump();
  }
  // A new form is built for each test, so items added or changed by one test never reach the next.
  TMainForm form;
};

}  // namespace

TEST_F(MenuTest, MenuShowsVisibleItemsWithTheirShortcuts) {
  EXPECT_EQ(GetMenu(form.Handle()), form.MainMenu1.Handle());
  // Top-level captions get access keys: "File" takes F, so "Filter" falls back to its next letter,
  // i.
  EXPECT_EQ(uitest::MenuEntries(form.MainMenu1.Handle()), (std::vector<std::string>{"&File", "F&ilter"}));
  // RestartWindows1 is absent because it is hidden, and the empty entry is the separator N1.
  EXPECT_EQ(uitest::MenuEntries(form.File1.Handle()),
            (std::vector<std::string>{"&Cancel last change\tCtrl+Z", "&Reread all plugins\tF5", "", "&Disabled\tF6"}));
  form.RestartWindows1.SetVisible(true);
  form.Undo1.SetCaption("Undo");
  // Made visible, the item takes its declared place between the separator and Disabled1. It gets W
  // because Reread already holds R, and a word start comes before other letters.
  EXPECT_EQ(uitest::MenuEntries(form.File1.Handle()),
            (std::vector<std::string>{"&Undo\tCtrl+Z", "&Reread all plugins\tF5", "", "Restart &Windows\tShift+Del",
                                      "&Disabled\tF6"}));
  EXPECT_EQ(GetMenuState(form.File1.Handle(), form.Disabled1.Command(), MF_BYCOMMAND) & MF_DISABLED, MF_DISABLED);
  // The name lookup ignores case, so the lower-case name finds RestartWindows1.
  EXPECT_EQ(form.Find<ui::MenuItem>("restartwindows1"), &form.RestartWindows1);
}

TEST_F(MenuTest, ShortcutsOfTheActiveFormsMenusRunThroughTheMessageLoop) {
  Press(VK_F5);
  {
    uitest::HeldKeys ctrl{VK_CONTROL};
    Press('Z');
  }
  {
    uitest::HeldKeys shift{VK_SHIFT};
    Press(VK_DELETE);  // the hidden item
  }
  Press(VK_F6);  // disabled
  Press(VK_F7);  // under a disabled parent
  Press(VK_F8);  // the pop-up menu's item
  Press('Z');    // without Ctrl: typed into the edit
  // Only Reread1, Undo1, the hidden RestartWindows1 and the pop-up's Tree1 fire, in key order. F6
  // on the disabled item and F7 under the disabled Filter1 do nothing.
  EXPECT_EQ(form.clicks, (std::vector<std::string>{"Reread1", "Undo1", "RestartWindows1", "Tree1"}));
  // The bare Z is no shortcut, so the edit receives it as text.
  EXPECT_EQ(form.Edit1.Text(), "z");
}

TEST_F(MenuTest, ChoosingAnItemRunsItsClickWithCheckMarks) {
  ui::MenuItem low(&form.Filter1, "Low", "Low"), high(&form.Filter1, "High", "High"),
      flag(&form.Filter1, "Flag", "Flag");
  for (ui::MenuItem* item : {&low, &high}) {
    item->SetRadioItem(true);
    item->SetAutoCheck(true);
  }
  flag.SetAutoCheck(true);
  bool checkedInHandler = false;
  flag.OnClick = [&] { checkedInHandler = flag.Checked(); };
  // Low starts checked, so choosing High must clear it, which shows the radio group keeps a single
  // mark.
  low.SetChecked(true);
  // A WM_COMMAND carrying the item's command id acts as the user choosing the item.
  SendMessageW(form.Handle(), WM_COMMAND, high.Command(), 0);
  SendMessageW(form.Handle(), WM_COMMAND, flag.Command(), 0);
  EXPECT_FALSE(low.Checked());
  EXPECT_TRUE(high.Checked());
  EXPECT_TRUE(checkedInHandler);  // the mark toggles before the handler runs
  EXPECT_EQ(GetMenuState(form.Filter1.Handle(), high.Command(), MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(GetMenuState(form.Filter1.Handle(), low.Command(), MF_BYCOMMAND) & MF_CHECKED, 0u);
}

TEST_F(MenuTest, ItemsMadeAtRunTimeComeAndGo) {
  // The item is made on the heap so it can be deleted during the test. Its level shows it at once
  // as the last entry, with the access key f.
  auto* favourite = new ui::MenuItem(&form.File1, "Fav1", "favourite.plg");
  EXPECT_EQ(uitest::MenuEntries(form.File1.Handle()).back(), "&favourite.plg");
  UINT command = favourite->Command();
  EXPECT_EQ(ui::MenuItem::FromCommand(command), favourite);
  delete favourite;
  EXPECT_EQ(uitest::MenuEntries(form.File1.Handle()).back(), "&Disabled\tF6");
  // After deletion the id no longer maps to an item, so a late WM_COMMAND with it finds nothing.
  EXPECT_EQ(ui::MenuItem::FromCommand(command), nullptr);
}

TEST_F(MenuTest, PopupAtAScreenPointRunsTheChosenItem) {
  bool popped = false;
  form.PopupMenu1.OnPopup = [&] { popped = true; };
  // The user moves to the first item and takes it.
  PostKey(form.Edit1.Handle(), VK_DOWN);
  // The keys are queued before Popup is called because the clicks are checked as soon as Popup
  // returns. The menu's own loop reads the keys while the menu is open.
  PostKey(form.Edit1.Handle(), VK_RETURN);
  form.PopupMenu1.Popup(form.Left() + 20, form.Top() + 40, &form.Edit1);
  EXPECT_TRUE(popped);
  EXPECT_EQ(form.clicks, std::vector<std::string>{"Tree1"});
}

TEST_F(MenuTest, SelectingAnItemShowsItsHint) {
  form.Reread1.SetHint("Reads the Plugins folder again");
  SendMessageW(form.Handle(), WM_MENUSELECT, MAKEWPARAM(form.Reread1.Command(), MF_STRING),
               reinterpret_cast<LPARAM>(form.File1.Handle()));
  EXPECT_EQ(ui::App().Hint(), "Reads the Plugins folder again");
  // Win32 reports a closing menu as flags 0xFFFF with no menu handle, and that report clears the
  // hint.
  SendMessageW(form.Handle(), WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  EXPECT_EQ(ui::App().Hint(), "");
}

namespace {

// Each entry of a menu as Win32 holds it: text, kind, state and whether it opens a sub-menu.
std::vector<std::string> Described(HMENU menu) {
  std::vector<std::string> entries;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[128] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU;
    info.dwTypeData = text;
    // cch gives the buffer's capacity in characters, matching the 128-character text array.
    info.cch = 128;
    GetMenuItemInfoW(menu, i, TRUE, &info);
    // Each entry joins text, type flags, state flags and a sub marker with bars. Two menus
    // therefore compare equal only if every part matches, position by position.
    entries.push_back(sys::Narrow(text) + "|" + std::to_string(info.fType) + "|" + std::to_string(info.fState) + "|" +
                      (info.hSubMenu ? "sub" : ""));
  }
  return entries;
}

}  // namespace

TEST_F(MenuTest, AMenuChangedStepByStepHoldsWhatAMenuMadeInItsLastStateHolds) {
  ui::MenuItem alpha(&form.Filter1, "Alpha", "Alpha"), beta(&form.Filter1, "Beta", "Beta"),
      gamma(&form.Filter1, "Gamma", "Gamma"), line(&form.Filter1, "Line", "-"), delta(&form.Filter1, "Delta", "Delta");
  beta.SetVisible(false);
  gamma.SetCaption("Alpine");  // takes the access key Alpha had first
  delta.SetChecked(true);
  alpha.SetEnabled(false);
  beta.SetVisible(true);
  gamma.SetShortCut("Ctrl+G");
  // Adding a child turns Delta into a sub-menu entry, which is why its command reads as UINT(-1)
  // below.
  ui::MenuItem inner(&delta, "Inner", "Inner");
  // Hiding the separator leaves Filter1 holding Nested1, Alpha, Beta, Gamma (captioned Alpine) and
  // Delta.
  line.SetVisible(false);
  alpha.SetCaption("Alpha");  // unchanged

  // Fresh is built straight in the end state, with a twin of Nested1 first to match Filter1's
  // existing item. Equal descriptions then show that the step-by-step changes left no stale text,
  // flags or access keys.
  ui::PopupMenu fresh(&form, "Fresh");
  ui::MenuItem nested(fresh, "Nested1", "Under a disabled parent");
  nested.SetShortCut("F7");
  ui::MenuItem alpha2(fresh, "Alpha", "Alpha"), beta2(fresh, "Beta", "Beta"), gamma2(fresh, "Gamma", "Alpine"),
      delta2(fresh, "Delta", "Delta");
  alpha2.SetEnabled(false);
  gamma2.SetShortCut("Ctrl+G");
  delta2.SetChecked(true);
  ui::MenuItem inner2(&delta2, "Inner", "Inner");
  EXPECT_EQ(Described(form.Filter1.Handle()), Described(fresh.Handle()));
  std::vector<UINT> commands;
  for (int i = 0; i < GetMenuItemCount(form.Filter1.Handle()); ++i)
    commands.push_back(GetMenuItemID(form.Filter1.Handle(), i));
  EXPECT_EQ(commands, (std::vector<UINT>{form.Nested1.Command(), alpha.Command(), beta.Command(), gamma.Command(),
                                         UINT(-1)}));  // a sub-menu's entry has no command of its own
}

namespace {

// A narrow window whose menu bar wraps to more rows as its captions grow, with a panel filling its client area.
struct BarForm : ui::Form {
  // At 220 pixels wide, three long captions wrap the bar onto extra rows, which shrinks the client
  // area.
  explicit BarForm(const std::string& caption) : Form(nullptr, "BarForm") {
    SetBounds(0, 0, 220, 300);
    SetMenu(&bar);
    for (ui::MenuItem* item : {&one, &two, &three}) item->SetCaption(caption);
    // The client-aligned panel follows the client area, so its height shows whether the layout
    // tracked the bar's change.
    fill.SetAlign(ui::Align::Client);
  }
  ui::MainMenu bar{this, "bar"};
  ui::MenuItem one{bar, "one", "A"}, two{bar, "two", "B"}, three{bar, "three", "C"};
  ui::Panel fill{this, this, "fill"};
};

}  // namespace

TEST(MenuBar, CaptionsChangedWhileHiddenOrShownGiveTheClientAreaOfTheirBar) {
  BarForm wide("A caption that fills a row"), narrow("A");
  wide.Show();
  narrow.Show();
  Pump();
  ASSERT_LT(wide.ClientHeight(), narrow.ClientHeight());  // the long captions take more rows

  // Changed while hidden: the window comes on the screen with the area the new bar leaves.
  BarForm changed("A");
  for (ui::MenuItem* item : {&changed.one, &changed.two, &changed.three}) item->SetCaption("A caption that fills a row");
  changed.Show();
  Pump();
  EXPECT_EQ(changed.ClientHeight(), wide.ClientHeight());
  EXPECT_EQ(changed.fill.Height(), wide.ClientHeight());

  // Changed while shown: at once.
  for (ui::MenuItem* item : {&changed.one, &changed.two, &changed.three}) item->SetCaption("A");
  // There is no Pump before this check, so the client area must already reflect the shorter bar
  // when SetCaption returns.
  EXPECT_EQ(changed.ClientHeight(), narrow.ClientHeight());
  EXPECT_EQ(changed.fill.Height(), narrow.ClientHeight());
}
