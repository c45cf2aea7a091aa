/*
 * Gives each menu item a 16-bit command identifier in a process-wide table, so a command Windows
 * reports leads back to its item, and keeps each item's Windows menu in step with its children. A
 * child attaches to its parent, which gets a popup menu on its first child. Setters call Changed,
 * which makes the parent Rebuild: Rebuild works out the visible children's entries, adds access
 * keys with WithAccessKeys, and changes only the entries that differ. The root item tells its Menu
 * when the bar changes; shortcuts are found depth first, and Click applies the auto check before
 * OnClick.
 */
#include "ui/menu.h"

#include <algorithm>
#include <cwctype>
#include <stdexcept>
#include <unordered_map>

#include "sys/text.h"
#include "ui/application.h"
#include "ui/control.h"
#include "ui/form.h"

namespace ui {
namespace {

// Never destroyed: menus of forms owned by the application go at the very end of the process.
std::unordered_map<UINT, MenuItem*>& Commands() {
  static auto* commands = new std::unordered_map<UINT, MenuItem*>;
  return *commands;
}

std::vector<UINT>& FreedCommands() {
  static auto* freed = new std::vector<UINT>;
  return *freed;
}

// Menu command identifiers are 16 bits wide; freed ones are used again.
UINT AllocateCommand(MenuItem* item) {
  // Identifiers count up from 100; freed ones are reused first, so after 100 and 101 are made and
  // 100 is released, the next item gets 100 again, not 102.
  static UINT next = 100;
  UINT id;
  if (!FreedCommands().empty()) {
    id = FreedCommands().back();
    FreedCommands().pop_back();
  } else {
    if (next > 0xFFFF) throw std::runtime_error("too many menu items");
    id = next++;
  }
  Commands()[id] = item;
  return id;
}

void ReleaseCommand(UINT id) {
  // Only identifiers still in the table go to the freed list, so a second release cannot queue the
  // same identifier twice.
  if (Commands().erase(id)) FreedCommands().push_back(id);
}

wchar_t KeyOf(wchar_t c) {
  // CharUpperW given a value with a zero high word upper-cases that one character, so 'f' and 'F'
  // count as the same key.
  return static_cast<wchar_t>(reinterpret_cast<uintptr_t>(CharUpperW(reinterpret_cast<LPWSTR>(c))));
}

// The character after the caption's own "&"; 0 when it has none.
wchar_t OwnAccessKey(const std::wstring& caption) {
  // A final "&" has no character after it and gives no key; "&&" is a literal ampersand, so "Save
  // && &Exit" gives 'E'.
  for (size_t i = 0; i + 1 < caption.size(); ++i)
    if (caption[i] == L'&') {
      if (caption[i + 1] != L'&') return caption[i + 1];
      ++i;  // "&&"
    }
  return 0;
}

}  // namespace

std::vector<std::string> WithAccessKeys(const std::vector<std::string>& captions) {
  std::vector<std::wstring> texts;
  // Upper-cased keys already in use, starting with those the captions set themselves.
  std::wstring taken;
  for (const std::string& caption : captions) {
    texts.push_back(sys::Widen(caption));
    if (wchar_t own = OwnAccessKey(texts.back())) taken += KeyOf(own);
  }
  auto free = [&](wchar_t c) { return c != L'&' && taken.find(KeyOf(c)) == std::wstring::npos; };
  auto take = [&](std::wstring& text, size_t at) {
    taken += KeyOf(text[at]);
    text.insert(at, 1, L'&');
  };
  std::vector<size_t> open;
  for (size_t i = 0; i < texts.size(); ++i)
    if (captions[i] != "-" && !OwnAccessKey(texts[i])) open.push_back(i);
  // First every caption whose first letter is free takes it, so that Alt and the first letter open
  // what the eye expects; then the others take the first free letter starting a word, else any
  // free letter or digit, else any free character.
  std::vector<size_t> rest;
  for (size_t i : open) {
    std::wstring& text = texts[i];
    size_t first = 0;
    while (first < text.size() && !IsCharAlphaNumericW(text[first])) ++first;
    if (first < text.size() && free(text[first]))
      take(text, first);
    else
      rest.push_back(i);
  }
  for (size_t i : rest) {
    std::wstring& text = texts[i];
    size_t at = std::wstring::npos;
    // Example: "Open", "Options" and "Save": Open and Save take O and S in the first pass; Options
    // finds its word start O taken, so the second pass gives "O&ptions".
    for (size_t k = 0; k < text.size() && at == std::wstring::npos; ++k)
      if (IsCharAlphaNumericW(text[k]) && (k == 0 || iswspace(text[k - 1])) && free(text[k])) at = k;
    for (size_t k = 0; k < text.size() && at == std::wstring::npos; ++k)
      if (IsCharAlphaNumericW(text[k]) && free(text[k])) at = k;
    for (size_t k = 0; k < text.size() && at == std::wstring::npos; ++k)
      if (!iswspace(text[k]) && free(text[k])) at = k;
    // A caption with no free character is left without a key.
    if (at != std::wstring::npos) take(text, at);
  }
  std::vector<std::string> shown;
  for (const std::wstring& text : texts) shown.push_back(sys::Narrow(text));
  return shown;
}

MenuItem* MenuItem::FromCommand(UINT command) {
  auto it = Commands().find(command);
  return it == Commands().end() ? nullptr : it->second;
}

// The root item of a menu: it has the menu's handle but no parent and no command.
MenuItem::MenuItem(Menu* menu, HMENU handle) : Component(menu), menu_(menu), parent_(nullptr), handle_(handle) {}

MenuItem::MenuItem(MenuItem* parent, std::string name, std::string caption)
    : Component(parent, std::move(name)), menu_(parent->menu_), parent_(parent), caption_(std::move(caption)) {
  Attach();
}

MenuItem::MenuItem(Menu& menu, std::string name, std::string caption)
    : Component(&menu.items_, std::move(name)), menu_(&menu), parent_(&menu.items_), caption_(std::move(caption)) {
  Attach();
}

MenuItem::MenuItem(MenuItem* parent, Args args) : MenuItem(parent, std::move(args.name), std::move(args.caption)) {
  if (!args.shortCut.empty()) SetShortCut(args.shortCut);
  autoCheck_ = args.autoCheck;
  if (!args.visible) SetVisible(false);
  OnClick = std::move(args.onClick);
  if (args.item) *args.item = this;
  Add(std::move(args.items));
}

void MenuItem::Add(std::vector<Args> items) {
  struct Adding {
    MenuItem& item;
    ~Adding() {
      --item.adding_;
      item.Rebuild();
    }
  };
  // While adding_ is set each new child's Rebuild returns early; Adding's destructor clears it and
  // rebuilds once, even if a child's constructor throws.
  ++adding_;
  Adding adding{*this};
  for (Args& item : items) new MenuItem(this, std::move(item));
}

void MenuItem::Attach() {
  command_ = AllocateCommand(this);
  parent_->items_.push_back(this);
  // The parent's grandparent rebuilds so that the parent's entry now carries the new submenu.
  if (!parent_->handle_) {
    parent_->handle_ = CreatePopupMenu();
    parent_->Changed();
  }
  parent_->Rebuild();
}

MenuItem::~MenuItem() {
  BeginDestroy();
  // The entries are removed, not deleted, so the submenus stay alive and each child destroys its
  // own handle.
  if (handle_)
    while (GetMenuItemCount(handle_) > 0) RemoveMenu(handle_, 0, MF_BYPOSITION);
  DestroyComponents();
  if (parent_) {
    auto& siblings = parent_->items_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // A parent that is itself being destroyed is not rebuilt for each child that goes.
    if (!parent_->IsDestroying()) parent_->Rebuild();
  }
  if (handle_) DestroyMenu(handle_);
  if (command_) ReleaseCommand(command_);
}

void MenuItem::Rebuild() {
  if (!handle_ || IsDestroying() || adding_) return;
  std::vector<MenuItem*> shown;
  std::vector<std::string> captions;
  for (MenuItem* item : items_)
    if (item->visible_) {
      shown.push_back(item);
      captions.push_back(item->caption_);
    }
  // Keys are given among the visible items only, so hiding one item can change its siblings' keys.
  captions = WithAccessKeys(captions);
  std::vector<Entry> wanted;
  for (size_t i = 0; i < shown.size(); ++i) {
    const MenuItem* item = shown[i];
    Entry e;
    e.command = item->command_;
    if (item->IsSeparator()) {
      e.separator = true;
    } else {
      // A real shortcut's text wins; the shown text appears only when the item has no shortcut.
      std::string keys = item->shortCut_.Empty() ? item->shownShortCut_ : item->ShortCutText();
      e.text = sys::Widen(keys.empty() ? captions[i] : captions[i] + "\t" + keys);
      e.radio = item->radioItem_;
      e.state = (item->checked_ ? MFS_CHECKED : 0) | (item->enabled_ ? 0 : MFS_DISABLED);
      e.subMenu = item->handle_;
    }
    wanted.push_back(std::move(e));
  }
  // Only what differs from the menu's present items is changed: a full rebuild at every change made
  // filling and translating a menu cost time in the square of its items.
  if (GetMenuItemCount(handle_) != static_cast<int>(entries_.size())) {
    while (GetMenuItemCount(handle_) > 0) RemoveMenu(handle_, 0, MF_BYPOSITION);
    entries_.clear();
  }
  // same is the length of the common prefix whose commands and separator kinds match; entries past
  // it are removed from the end backwards, so earlier positions stay valid.
  size_t same = 0;
  while (same < entries_.size() && same < wanted.size() && entries_[same].command == wanted[same].command &&
         entries_[same].separator == wanted[same].separator)
    ++same;
  bool changed = false;
  // Example: entries A, B, C and wanted A, C: same is 1, positions 2 then 1 are removed, and C is
  // inserted at 1.
  for (size_t i = entries_.size(); i > same; --i) {
    RemoveMenu(handle_, static_cast<UINT>(i - 1), MF_BYPOSITION);
    changed = true;
  }
  for (size_t i = 0; i < wanted.size(); ++i) {
    // Entries in the prefix that are unchanged are skipped; a changed one is set in place.
    if (i < same && entries_[i] == wanted[i]) continue;
    Entry& e = wanted[i];
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.wID = e.command;
    if (e.separator) {
      info.fMask = MIIM_FTYPE | MIIM_ID;
      info.fType = MFT_SEPARATOR;
    } else {
      info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
      info.fType = e.radio ? MFT_RADIOCHECK : MFT_STRING;
      info.fState = e.state;
      info.hSubMenu = e.subMenu;
      // The text stays owned by wanted, which lives past the call.
      info.dwTypeData = e.text.data();
    }
    if (i < same)
      SetMenuItemInfoW(handle_, static_cast<UINT>(i), TRUE, &info);
    else
      InsertMenuItemW(handle_, static_cast<UINT>(i), TRUE, &info);
    changed = true;
  }
  entries_ = std::move(wanted);
  // Only the root item tells its menu; a main menu then tells its form.
  if (changed && !parent_) menu_->ItemsChanged();
}

void MenuItem::Changed() {
  // An item's look lives in its parent's menu, so the parent rebuilds.
  if (parent_ && !parent_->IsDestroying()) parent_->Rebuild();
}

void MenuItem::SetCaption(const std::string& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  Changed();
}

void MenuItem::SetShortCut(std::string_view text) {
  ShortCut shortCut = TextToShortCut(text);
  if (shortCut_ == shortCut) return;
  shortCut_ = shortCut;
  Changed();
}

void MenuItem::SetShownShortCut(std::string_view text) {
  shownShortCut_ = text;
  Changed();
}

void MenuItem::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  // Checking a radio item unchecks the others of its group under the same parent; the one rebuild
  // covers them all.
  if (checked && radioItem_ && parent_)
    for (MenuItem* sibling : parent_->items_)
      if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_) sibling->checked_ = false;
  Changed();
}

void MenuItem::SetRadioItem(bool radio) {
  if (radioItem_ == radio) return;
  radioItem_ = radio;
  Changed();
}

void MenuItem::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Changed();
}

void MenuItem::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  Changed();
}

void MenuItem::Clear() {
  if (handle_)
    while (GetMenuItemCount(handle_) > 0) RemoveMenu(handle_, 0, MF_BYPOSITION);
  // The next Rebuild starts from an empty menu.
  entries_.clear();
  DestroyComponents();
}

void MenuItem::Click() {
  if (!enabled_) return;
  // An auto-check radio item always ends up checked; any other auto-check item toggles.
  if (autoCheck_) SetChecked(radioItem_ ? true : !checked_);
  if (OnClick) OnClick();
}

Menu::Menu(Component* owner, std::string name, HMENU handle)
    : Component(owner, std::move(name)), items_(this, handle) {}

MenuItem* Menu::FindItem(const ShortCut& shortCut) {
  if (shortCut.Empty()) return nullptr;
  // Pending is reversed so the back is the first item; children go in reversed, so they are
  // visited before later siblings and the first match in menu order wins.
  std::vector<MenuItem*> pending(items_.items_.rbegin(), items_.items_.rend());
  while (!pending.empty()) {
    MenuItem* item = pending.back();
    pending.pop_back();
    if (item->shortCut_ == shortCut) return item;
    pending.insert(pending.end(), item->items_.rbegin(), item->items_.rend());
  }
  return nullptr;
}

bool Menu::IsShortCut(const ShortCut& shortCut) {
  MenuItem* item = FindItem(shortCut);
  if (!item) return false;
  // A shortcut of an item that is disabled, or under a disabled item, is taken without a click.
  for (MenuItem* p = item; p && p != &items_; p = p->parent_)
    if (!p->enabled_) return true;
  item->Click();
  return true;
}

MainMenu::MainMenu(Component* owner, std::string name) : Menu(owner, std::move(name), CreateMenu()) {}

MainMenu::~MainMenu() {
  // The form drops the menu before it goes.
  if (form_) form_->SetMenu(nullptr);
}

void MainMenu::ItemsChanged() {
  if (form_) form_->MenuBarChanged();
}

PopupMenu::PopupMenu(Component* owner, std::string name) : Menu(owner, std::move(name), CreatePopupMenu()) {}

void PopupMenu::Popup(int x, int y, Control* popupComponent) {
  popupComponent_ = popupComponent;
  if (OnPopup) OnPopup();
  // The owner is the component's form, else the active window's control, else the application's
  // window.
  HWND owner = App().Handle();
  if (popupComponent && popupComponent->ParentForm())
    owner = popupComponent->ParentForm()->Handle();
  else if (Control* active = Control::FromWindowOrAncestor(GetActiveWindow()))
    owner = active->Handle();
  UINT command = TrackPopupMenuEx(Handle(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN, x, y, owner, nullptr);
  // The empty message lets Windows close the popup properly when its owner was not in the
  // foreground.
  PostMessageW(owner, WM_NULL, 0, 0);
  popupComponent_ = nullptr;
  // With TPM_RETURNCMD the chosen command is returned, 0 when the menu was dismissed; the click
  // comes after popupComponent_ is cleared.
  if (MenuItem* item = command ? MenuItem::FromCommand(command) : nullptr) item->Click();
}

}  // namespace ui
