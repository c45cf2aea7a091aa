// The texts a user can see on a form: a walk over its controls (window texts, tabs, list headers and
// rows, list and combo box items, tool buttons, status panels, hints and tooltips) and over its main
// and pop-up menus. Each text comes with the component that carries it and the window that shows it,
// so that a test can check where the text comes from or whether it fits its control.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "ui/component.h"
#include "ui/form.h"

namespace testing_support {

enum class TextPlace {
  Window,      // the window's own text: caption, label, button, box, group, edit
  Tab,         // a page's tab
  Column,      // a list's column header
  Cell,        // a list row's text in one column, or a tree item
  Item,        // an item of a list box, combo box or radio group
  ToolButton,  // a tool button's caption
  Panel,       // a status bar panel
  Menu,        // a menu item's caption, without its access-key marks
  Hint,        // the pop-up hint of a control, tool button or tray icon
  ToolTip,     // the text of a tooltip window's tool
};

struct VisibleText {
  std::string text;
  TextPlace place;
  const ui::Component* component;  // the control, menu item, tool button or tray icon
  HWND window;                     // the window that shows it; nullptr for menus, hints and tool buttons
  int index = -1;                  // tab, column, row, item or panel number; -1 for a window's own text
  int column = -1;                 // the column of a list cell
  bool hidden = false;             // hidden now by its own flag (a hidden control, item or tab)
  bool unseen = false;             // never shown as the control is set up (headers turned off, say)
};

// Every text of the form, its controls and the menus it owns, in the order of the walk; the form itself
// counts as shown, so that a dialog can be walked while it is closed. Empty texts and menu separators
// are left out.
std::vector<VisibleText> CollectVisibleTexts(const ui::Form& form);

// "Form1.ListView2 column 1" and the like, for messages.
std::string Describe(const VisibleText& text);

// A caption as shown: access-key marks removed ("&&" shows one "&").
std::string WithoutAccessKeys(std::string_view caption);

}  // namespace testing_support
