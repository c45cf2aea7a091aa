/*
 * Gathers every non-empty text a user could see on a form into a flat list of VisibleText records.
 * CollectVisibleTexts runs one Walk in three passes, and the records come out in this order.
 * Control recurses through the control tree and picks a branch by the control's dynamic type.
 * OwnedComponents then adds menu items and tray icon hints found among the components the form
 * owns. ToolTips last adds the tools of tooltip windows owned by the form. Walk only appends to
 * the caller's vector. Describe turns a record into a message, and WithoutAccessKeys gives a
 * caption as it is drawn.
 */
#include "support/visible_texts.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "sys/text.h"
#include "ui/action.h"
#include "ui/combobox.h"
#include "ui/edit.h"
#include "ui/edit_combobox.h"
#include "ui/listbox.h"
#include "ui/listview.h"
#include "ui/menu.h"
#include "ui/pagecontrol.h"
#include "ui/radiogroup.h"
#include "ui/statusbar.h"
#include "ui/toolbar.h"
#include "ui/trayicon.h"
#include "ui/treeview.h"

namespace testing_support {
namespace {

std::string WindowText(HWND window) {
  wchar_t text[2048];
  // GetWindowTextW keeps room for the terminator, so at most 2047 characters are read; n is 0 on
  // failure or for no text, which gives an empty string.
  int n = GetWindowTextW(window, text, 2048);
  return sys::Narrow(std::wstring_view(text, n));
}

// Holds a reference to the caller's vector, which must outlive the walk; each method appends
// records to it in visiting order.
class Walk {
 public:
  explicit Walk(std::vector<VisibleText>& out) : out_(out) {}

  void Add(std::string text, TextPlace place, const ui::Component* component, HWND window, int index = -1,
           int column = -1, bool hidden = false, bool unseen = false) {
    // Every text passes through here, so empty captions, hints, items and cells never become
    // records.
    if (text.empty()) return;
    out_.push_back({std::move(text), place, component, window, index, column, hidden, unseen});
  }

  // Only the root call from CollectVisibleTexts passes shown = true, so a closed form still counts
  // as visible. Children take the default and only their own Visible flag, so a visible child of a
  // hidden parent is not marked hidden.
  void Control(const ui::Control& c, bool shown = false) {
    HWND window = c.Handle();
    bool hidden = !shown && !c.Visible();
    // Only the first matching branch runs. Lists, combo boxes, list boxes and trees record no
    // caption of their own, only their items or rows.
    if (auto* list = dynamic_cast<const ui::ListView*>(&c)) {
      ListView(*list, hidden);
    } else if (auto* box = dynamic_cast<const ui::ComboBox*>(&c)) {
      Items(box->Items(), c, hidden);
    } else if (auto* box = dynamic_cast<const ui::EditComboBox*>(&c)) {
      // An edit combo box's caption is recorded as it stands, with any '&' kept, as for a plain
      // Edit.
      Add(c.Caption(), TextPlace::Window, &c, window, -1, -1, hidden);
      Items(box->Items(), c, hidden);
    } else if (auto* list = dynamic_cast<const ui::ListBox*>(&c)) {
      Items(list->Items(), c, hidden);
    } else if (auto* group = dynamic_cast<const ui::RadioGroup*>(&c)) {
      Add(WithoutAccessKeys(c.Caption()), TextPlace::Window, &c, window, -1, -1, hidden);
      // Each item is shown by a radio button window of the group.
      std::vector<HWND> buttons;
      // Child windows in z-order; each can be claimed by at most one item below.
      for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        buttons.push_back(child);
      const std::vector<std::string>& items = group->Items();
      for (size_t i = 0; i < items.size(); ++i) {
        // Each item goes to the first unclaimed button whose raw window text equals it.
        // std::exchange clears that slot, so two items with the same text land on two different
        // buttons. An item without a match is reported on the group's own window.
        HWND shown = window;
        for (HWND& button : buttons)
          if (button && WindowText(button) == items[i]) {
            shown = std::exchange(button, nullptr);
            break;
          }
        Add(WithoutAccessKeys(items[i]), TextPlace::Item, &c, shown, static_cast<int>(i), -1, hidden);
      }
    } else if (auto* page = dynamic_cast<const ui::TabSheet*>(&c)) {
      // A tab's window is its page control when it has one. Its index is the page's position, and
      // it is hidden by TabVisible rather than by the control's own visibility.
      Add(WithoutAccessKeys(c.Caption()), TextPlace::Tab, &c, page->Pages() ? page->Pages()->Handle() : window,
          page->PageIndex(), -1, !page->TabVisible());
    } else if (auto* tree = dynamic_cast<const ui::TreeView*>(&c)) {
      // One counter shared by the whole recursion numbers rows in pre-order across levels: root A
      // with child B, then root C, gives A=0, B=1, C=2.
      int row = 0;
      TreeItems(*tree, tree->First(), row, hidden);
    } else if (auto* bar = dynamic_cast<const ui::ToolBar*>(&c)) {
      for (const ui::ToolButton* button : bar->Buttons()) {
        // Tool buttons and their hints have no window of their own, and each is hidden only by the
        // button's own Visible flag.
        Add(button->Caption(), TextPlace::ToolButton, button, nullptr, button->Index(), -1, !button->Visible());
        Add(button->Hint(), TextPlace::Hint, button, nullptr, button->Index(), -1, !button->Visible());
      }
    } else if (auto* bar = dynamic_cast<const ui::StatusBar*>(&c)) {
      for (int panel = 0; panel < bar->PanelCount(); ++panel)
        Add(bar->PanelText(panel), TextPlace::Panel, &c, window, panel, -1, hidden);
    } else if (dynamic_cast<const ui::Edit*>(&c)) {
      Add(c.Caption(), TextPlace::Window, &c, window, -1, -1, hidden);
    } else {
      Add(WithoutAccessKeys(c.Caption()), TextPlace::Window, &c, window, -1, -1, hidden);
    }
    // The hint follows the control's own texts and has no window, since it is shown in a pop-up.
    Add(c.Hint(), TextPlace::Hint, &c, nullptr, -1, -1, hidden);
    // Children are visited after the parent's texts, depth first.
    for (const ui::Control* child : c.Controls()) Control(*child);
  }

  void ListView(const ui::ListView& list, bool hidden) {
    HWND window = list.Handle();
    LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    // Column headers show only in report style without LVS_NOCOLUMNHEADER. Otherwise their
    // captions are still recorded but flagged unseen.
    bool headers = (style & LVS_TYPEMASK) == LVS_REPORT && !(style & LVS_NOCOLUMNHEADER);
    for (int column = 0; column < list.ColumnCount(); ++column)
      Add(list.ColumnCaption(column), TextPlace::Column, &list, window, column, -1, hidden, !headers);
    // Only the report view shows the texts of the columns after the first.
    int columns = std::max(list.ColumnCount(), 1);
    // With no columns defined, one column is still walked so each row's first text is recorded.
    // Cells past the first column are unseen outside report style.
    for (int row = 0; row < list.Count(); ++row)
      for (int column = 0; column < columns; ++column)
        Add(list.ItemText(row, column), TextPlace::Cell, &list, window, row, column, hidden,
            column > 0 && (style & LVS_TYPEMASK) != LVS_REPORT);
  }

  void TreeItems(const ui::TreeView& tree, ui::TreeItem item, int& row, bool hidden) {
    for (; item; item = tree.Next(item)) {
      // Tree items are reported as cells of column 0, numbered by the shared pre-order counter.
      Add(tree.ItemText(item), TextPlace::Cell, &tree, tree.Handle(), row++, 0, hidden);
      TreeItems(tree, tree.FirstChild(item), row, hidden);
    }
  }

  void Items(const std::vector<std::string>& items, const ui::Control& c, bool hidden) {
    for (size_t i = 0; i < items.size(); ++i)
      Add(items[i], TextPlace::Item, &c, c.Handle(), static_cast<int>(i), -1, hidden);
  }

  void MenuItems(const ui::MenuItem& parent, bool hidden) {
    int index = 0;
    for (const ui::MenuItem* item : parent.Items()) {
      // Hiding is inherited here, unlike for controls: an item under a hidden parent counts as
      // hidden.
      bool itemHidden = hidden || !item->Visible();
      // Separators add no record, but they still take an index and their sub-items are still
      // walked, so index stays the item's position in its parent.
      if (!item->IsSeparator())
        Add(WithoutAccessKeys(item->Caption()), TextPlace::Menu, item, nullptr, index, -1, itemHidden);
      MenuItems(*item, itemHidden);
      ++index;
    }
  }

  // Menus and tray icons among the components the form owns, at any depth.
  void OwnedComponents(const ui::Component& owner) {
    for (const ui::Component* c : owner.Components()) {
      if (auto* menu = dynamic_cast<const ui::Menu*>(c))
        MenuItems(const_cast<ui::Menu*>(menu)->Items(), false);
      else if (auto* tray = dynamic_cast<const ui::TrayIcon*>(c))
        Add(tray->Hint(), TextPlace::Hint, tray, nullptr);
      // Every owned component except a menu item is searched for further owned components, at any
      // depth.
      if (!dynamic_cast<const ui::MenuItem*>(c)) OwnedComponents(*c);
    }
  }

  // Tools of the tooltip windows the form owns.
  void ToolTips(const ui::Form& form) {
    struct Search {
      HWND owner;
      std::vector<HWND> found;
    } search{form.Handle(), {}};
    // Only windows of the calling thread are enumerated, so tooltips created on another thread are
    // not found.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM data) -> BOOL {
          auto* s = reinterpret_cast<Search*>(data);
          wchar_t name[64] = {};
          GetClassNameW(hwnd, name, 64);
          // A window qualifies only when its owner is exactly the form's window and its class name
          // equals the tooltip class; the name is cut to 63 characters.
          if (GetWindow(hwnd, GW_OWNER) == s->owner && std::wstring_view(name) == TOOLTIPS_CLASSW)
            s->found.push_back(hwnd);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    for (HWND tips : search.found) {
      int count = static_cast<int>(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0));
      for (int i = 0; i < count; ++i) {
        // Each tool's text is copied into this buffer through lpszText.
        wchar_t text[2048] = {};
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.lpszText = text;
        // A tool whose enumeration fails is skipped, and the next index is tried.
        if (!SendMessageW(tips, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&tool))) continue;
        // With TTF_IDISHWND, uId holds the tool's own window; otherwise the tool is a rectangle of
        // tool.hwnd.
        HWND control = (tool.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.uId) : tool.hwnd;
        const ui::Component* component = ui::Control::FromWindowOrAncestor(control);
        // A tooltip whose window maps to no control is credited to the form itself.
        Add(sys::Narrow(text), TextPlace::ToolTip, component ? component : &form, control, i);
      }
    }
  }

 private:
  std::vector<VisibleText>& out_;
};

const char* PlaceName(TextPlace place) {
  switch (place) {
    case TextPlace::Window:
      return "text";
    case TextPlace::Tab:
      return "tab";
    case TextPlace::Column:
      return "column";
    case TextPlace::Cell:
      // Cells and tree items are both called rows in messages.
      return "row";
    case TextPlace::Item:
      return "item";
    case TextPlace::ToolButton:
      return "tool button";
    case TextPlace::Panel:
      return "panel";
    case TextPlace::Menu:
      return "menu item";
    case TextPlace::Hint:
      return "hint";
    case TextPlace::ToolTip:
      return "tooltip";
  }
  // Reached only for a value outside the listed enumerators.
  return "";
}

}  // namespace

// The order of these three calls is the order of the returned records.
std::vector<VisibleText> CollectVisibleTexts(const ui::Form& form) {
  std::vector<VisibleText> texts;
  Walk walk(texts);
  walk.Control(form, true);
  walk.OwnedComponents(form);
  walk.ToolTips(form);
  return texts;
}

std::string Describe(const VisibleText& text) {
  std::string where;
  // Walks up the owner chain and prepends each named component, skipping unnamed ones. It stops
  // after the first Form, so owners above the form stay out. A cell of ListView2 owned by Form1 at
  // row 3, column 1 gives "Form1.ListView2 row 3 column 1: "x"".
  for (const ui::Component* c = text.component; c; c = c->Owner()) {
    if (c->Name().empty()) continue;
    where = where.empty() ? c->Name() : c->Name() + "." + where;
    if (dynamic_cast<const ui::Form*>(c)) break;
  }
  where.append(" ").append(PlaceName(text.place));
  if (text.index >= 0) where.append(" ").append(std::to_string(text.index));
  if (text.column >= 0) where.append(" column ").append(std::to_string(text.column));
  if (text.hidden) where.append(" (hidden)");
  if (text.unseen) where.append(" (never shown)");
  return where.append(": \"").append(text.text).append("\"");
}

std::string WithoutAccessKeys(std::string_view caption) {
  std::string shown;
  for (size_t i = 0; i < caption.size(); ++i) {
    // An '&' makes the loop keep the character after it instead: "&File" gives "File" and "a&&b"
    // gives "a&b". A lone '&' at the end is kept.
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

}  // namespace testing_support
