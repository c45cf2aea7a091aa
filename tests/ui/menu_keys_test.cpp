// The menu bar from the keyboard: Alt, F10 and Alt+letter open it whichever control has the focus,
// with the form previewing keys, and every item carries an access key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/listview.h"
#include "ui/menu.h"
#include "ui/treeview.h"
#include "support/menu_entries.h"
#include "support/pump.h"

namespace {

class TMenuForm : public ui::Form {
 public:
  TMenuForm() : Form(nullptr, "MenuForm") {
    SetMenu(&MainMenu1);
    SetKeyPreview(true);
    OnKeyDown = [this](WORD& key, ui::ShiftState) { previewed.push_back(key); };
    SetClientSize(400, 300);
    int top = 4;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Edit1, &Tree1, &List1, &Check1, &Combo1}) {
      c->SetBounds(4, top, 150, c == &Tree1 || c == &List1 ? 50 : c->Height());
      top += c->Height() + 4;
    }
    Tree1.Add(nullptr, "Desktop");
    Check1.SetCaption("Check");
  }

  std::vector<HMENU> opened;  // pop-up menus opened, nullptr for entering the menu bar
  std::vector<WPARAM> previewed;
  ui::MainMenu MainMenu1{this, "MainMenu1"};
  ui::MenuItem File1{MainMenu1, "File1", "File"};
  ui::MenuItem Exit1{&File1, "Exit1", "Exit"};
  ui::MenuItem Filter1{MainMenu1, "Filter1", "Filter"};
  ui::MenuItem Only1{&Filter1, "Only1", "Show only new"};
  ui::Edit Edit1{this, "Edit1"};
  ui::TreeView Tree1{this, this, "Tree1"};
  ui::ListView List1{this, this, "List1"};
  ui::CheckBox Check1{this, "Check1"};
  ui::ComboBox Combo1{this, "Combo1"};

 protected:
  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (hwnd == Handle() && message == WM_ENTERMENULOOP) opened.push_back(nullptr);
    if (hwnd == Handle() && message == WM_INITMENUPOPUP) opened.push_back(reinterpret_cast<HMENU>(wParam));
    return Form::WindowProc(hwnd, message, wParam, lParam);
  }
};

INPUT Key(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

// Keys typed as the user types them (through the system's input queue), each pressed in order and
// released in reverse; then two Escapes leave whatever menu opened.
void Type(std::vector<WORD> keys) {
  std::vector<INPUT> inputs;
  for (WORD k : keys) inputs.push_back(Key(k, false));
  for (auto k = keys.rbegin(); k != keys.rend(); ++k) inputs.push_back(Key(*k, true));
  for (int i = 0; i < 2; ++i) {
    inputs.push_back(Key(VK_ESCAPE, false));
    inputs.push_back(Key(VK_ESCAPE, true));
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace

TEST(MenuKeys, AltF10AndAccessKeysOpenTheMenuBarWhicheverControlHasTheFocus) {
  TMenuForm form;
  form.Show();
  ASSERT_TRUE(uitest::PumpUntil([&] { return GetForegroundWindow() == form.Handle(); }));
  struct Case {
    std::vector<WORD> keys;
    HMENU opens;  // nullptr: the menu bar only
  } cases[] = {{{VK_MENU}, nullptr},
               {{VK_F10}, nullptr},
               {{VK_MENU, 'F'}, form.File1.Handle()},
               {{VK_MENU, 'I'}, form.Filter1.Handle()}};  // "F&ilter": F is File's
  for (ui::Control* focused :
       std::initializer_list<ui::Control*>{&form.Edit1, &form.Tree1, &form.List1, &form.Check1, &form.Combo1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(focused->Name() + " key " + std::to_string(c.keys.back()));
      focused->SetFocus();
      uitest::Pump();
      form.opened.clear();
      form.previewed.clear();
      Type(c.keys);
      EXPECT_TRUE(uitest::PumpUntil([&] { return !form.opened.empty(); }, 2000));
      if (c.opens) {
        EXPECT_NE(std::find(form.opened.begin(), form.opened.end(), c.opens), form.opened.end());
      }
      EXPECT_EQ(form.previewed.front(), c.keys.front());  // the form still previews the key
      uitest::Pump();
      EXPECT_EQ(GetFocus(), focused->Handle());  // the menu gives the focus back
    }
  }
}

TEST(MenuKeys, EveryItemOfALevelGetsAFreeAccessKeyUnlessItHasItsOwn) {
  struct Case {
    std::vector<std::string> captions, shown;
  } cases[] = {
      {{"File", "View", "Undo", "Search", "Action", "Favorities", "Restart", "Tools", "Options", "?"},
       {"&File", "&View", "&Undo", "&Search", "&Action", "Favor&ities", "&Restart", "&Tools", "&Options", "&?"}},
      // Own keys are taken first, wherever they stand; "&&" is a plain ampersand; a word start
      // comes before other letters.
      {{"Save", "E&xit", "Save as", "Rock && roll", "-", "Sa&ve", "Settings"},
       {"&Save", "E&xit", "Save &as", "&Rock && roll", "-", "Sa&ve", "S&ettings"}},
      // Letters compare without regard to case, Cyrillic included; digits count as letters.
      {{"Файл", "фильтр", "1st", "111"}, {"&Файл", "ф&ильтр", "&1st", "111"}},
      {{"", "   "}, {"", "   "}},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::WithAccessKeys(c.captions), c.shown);
}

TEST(MenuKeys, MenusShowTheAccessKeysAndKeepTheirCaptions) {
  TMenuForm form;
  auto entry = [](HMENU menu, int position) { return uitest::MenuEntries(menu).at(position); };
  EXPECT_EQ(entry(form.MainMenu1.Handle(), 1), "F&ilter");
  form.Exit1.SetShortCut("Ctrl+Q");
  EXPECT_EQ(entry(form.File1.Handle(), 0), "&Exit\tCtrl+Q");
  EXPECT_EQ(form.Filter1.Caption(), "Filter");
  // A level takes its keys anew when an item comes or goes.
  ui::MenuItem all(&form.Filter1, "All1", "Select all");
  EXPECT_EQ(entry(form.Filter1.Handle(), 1), "Select &all");
  form.Only1.SetVisible(false);
  EXPECT_EQ(entry(form.Filter1.Handle(), 0), "&Select all");
  ui::PopupMenu popup(&form, "PopupMenu1");
  ui::MenuItem expand(popup, "N14", "Expand"), edit(popup, "N16", "Edit");
  EXPECT_EQ(entry(popup.Handle(), 1), "E&dit");
}

TEST(MenuKeys, AControlsPopupTakesItsShortcutOnlyWhereItOpens) {
  TMenuForm form;
  form.Show();
  // The tree's and the list's menus both give Ctrl+A; a menu of no control answers anywhere.
  ui::PopupMenu treeMenu(&form, "TreeMenu"), listMenu(&form, "ListMenu"), loose(&form, "LooseMenu");
  ui::MenuItem treeAll(treeMenu, "TreeAll", "All"), listAll(listMenu, "ListAll", "All"), find(loose, "Find1", "Find");
  std::vector<std::string> clicks;
  for (auto [item, keys] : {std::pair{&treeAll, "Ctrl+A"}, {&listAll, "Ctrl+A"}, {&find, "F3"}}) {
    item->SetShortCut(keys);
    item->OnClick = [&clicks, item] { clicks.push_back(item->Name()); };
  }
  form.Tree1.SetPopupMenu(&treeMenu);
  form.List1.SetPopupMenu(&listMenu);
  const struct {
    ui::Control* focused;
    WORD key;
    std::vector<std::string> clicked;
  } cases[] = {{&form.List1, 'A', {"ListAll"}},
               {&form.Tree1, 'A', {"TreeAll"}},
               {&form.Edit1, 'A', {}},
               {&form.Edit1, VK_F3, {"Find1"}}};
  for (const auto& c : cases) {
    clicks.clear();
    c.focused->SetFocus();
    {
      uitest::HeldKeys ctrl(c.key == 'A' ? std::initializer_list<BYTE>{VK_CONTROL} : std::initializer_list<BYTE>{});
      uitest::PostKey(c.focused->Handle(), c.key);
      uitest::Pump();
    }
    EXPECT_EQ(clicks, c.clicked) << c.focused->Name() << " " << c.key;
  }
}
