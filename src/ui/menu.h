// Main and pop-up menus. Items have a caption ("-" is a separator), a shortcut, check and radio
// marks, enabled, visible, a hint and sub-items. Shortcuts work through the message loop for
// every item of the active form's menus, hidden items included. Every item shows an access key:
// its own "&" or the first letter that its siblings left free.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/component.h"
#include "ui/shortcut.h"

namespace ui {

class Control;
class Form;
class Menu;

// The captions of one menu level as shown: a caption with its own "&" keeps it ("&&" is a plain
// ampersand); each other caption gets "&" before its first letter where that is still free, else
// before the first free letter of its caption (word starts first); separators stay as they are.
std::vector<std::string> WithAccessKeys(const std::vector<std::string>& captions);

class MenuItem : public Component {
 public:
  // What an item is made with; items: its sub-items, made with it in order. item receives the item made.
  struct Args {
    std::string name{};
    std::string caption{};  // "-": a separator
    std::string shortCut{};
    bool autoCheck = false;
    bool visible = true;
    MenuItem** item = nullptr;
    std::function<void()> onClick{};
    std::vector<Args> items{};
  };

  // A sub-item of parent, or a top item of the menu; the parent owns it.
  explicit MenuItem(MenuItem* parent, std::string name = {}, std::string caption = {});
  explicit MenuItem(Menu& menu, std::string name = {}, std::string caption = {});
  MenuItem(MenuItem* parent, Args args);
  ~MenuItem() override;

  // The item of a menu command identifier.
  static MenuItem* FromCommand(UINT command);

  std::string Caption() const override { return caption_; }
  void SetCaption(const std::string& caption) override;
  std::string Hint() const override { return hint_; }
  void SetHint(const std::string& hint) override { hint_ = hint; }
  bool IsSeparator() const { return caption_ == "-"; }
  // Shortcut text as shown ("Ctrl+Z"); an unknown text clears the shortcut.
  void SetShortCut(std::string_view text);
  const ShortCut& GetShortCut() const { return shortCut_; }
  std::string ShortCutText() const { return ShortCutToText(shortCut_); }
  // Shortcut text shown beside the caption without the item taking the key (an action's shortcut).
  void SetShownShortCut(std::string_view text);

  bool Checked() const { return checked_; }
  // Checking a radio item unchecks the radio items of its group among its siblings.
  void SetChecked(bool checked);
  bool RadioItem() const { return radioItem_; }
  void SetRadioItem(bool radio);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int group) { groupIndex_ = group; }
  // The user's choice toggles the check mark (sets it on a radio item) before OnClick.
  bool AutoCheck() const { return autoCheck_; }
  void SetAutoCheck(bool autoCheck) { autoCheck_ = autoCheck; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  MenuItem* Parent() const { return parent_; }
  const std::vector<MenuItem*>& Items() const { return items_; }
  // Makes sub-items after those the item has, in order.
  void Add(std::vector<Args> items);
  // Deletes the sub-items (those made with new), for menus filled at run time.
  void Clear();
  UINT Command() const { return command_; }
  // The sub-menu; nullptr while the item has no sub-items.
  HMENU Handle() const { return handle_; }

  // What the user's choice does, when the item is enabled.
  void Click();
  std::function<void()> OnClick;

 private:
  friend class Menu;
  MenuItem(Menu* menu, HMENU handle);  // the root of a menu
  void Attach();
  void Rebuild();
  void Changed();

  // An item of the sub-menu as it stands in the system's menu.
  struct Entry {
    UINT command = 0;
    bool separator = false, radio = false;
    UINT state = 0;
    HMENU subMenu = nullptr;
    std::wstring text;
    bool operator==(const Entry&) const = default;
  };

  Menu* menu_;
  MenuItem* parent_;
  std::vector<MenuItem*> items_;
  std::vector<Entry> entries_;
  HMENU handle_ = nullptr;
  UINT command_ = 0;
  std::string caption_;
  std::string hint_;
  ShortCut shortCut_;
  std::string shownShortCut_;
  bool checked_ = false, radioItem_ = false, autoCheck_ = false, enabled_ = true, visible_ = true;
  int groupIndex_ = 0;
  int adding_ = 0;  // items being made by Add: the sub-menu is built once, after the last
};

class Menu : public Component {
 public:
  MenuItem& Items() { return items_; }
  HMENU Handle() const { return items_.Handle(); }
  // The item with the shortcut, anywhere in the menu, hidden or not.
  MenuItem* FindItem(const ShortCut& shortCut);
  // True when an item has the shortcut; it is clicked when it and its parents are enabled.
  bool IsShortCut(const ShortCut& shortCut);

 protected:
  Menu(Component* owner, std::string name, HMENU handle);
  friend class MenuItem;
  virtual void ItemsChanged() {}

 private:
  MenuItem items_;
};

class MainMenu : public Menu {
 public:
  explicit MainMenu(Component* owner, std::string name = {});
  ~MainMenu() override;
  Form* GetForm() const { return form_; }
  // Form::SetMenu attaches the menu bar.
  void AttachTo(Form* form) { form_ = form; }

 protected:
  void ItemsChanged() override;

 private:
  Form* form_ = nullptr;
};

class PopupMenu : public Menu {
 public:
  explicit PopupMenu(Component* owner, std::string name = {});
  // Shows the menu at a screen point, waits for the choice and runs the chosen item.
  void Popup(int x, int y, Control* popupComponent = nullptr);
  // The control whose context menu this is, during Popup.
  Control* PopupComponent() const { return popupComponent_; }
  std::function<void()> OnPopup;

 private:
  Control* popupComponent_ = nullptr;
};

}  // namespace ui
