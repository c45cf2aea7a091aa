/*
 * Keeps an ownership tree: each component registers with its owner on construction, and an owner
 * deletes those still registered, last first, after clearing their owner link so they do not
 * search the list themselves. Lookup checks one level fully before descending, comparing names
 * without case.
 */
#include "ui/component.h"

#include <algorithm>

#include "sys/text.h"

namespace ui {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    // Different lengths: pure ASCII names cannot match, but non-ASCII text may fold to another
    // length, so the locale decides.
    bool ascii = std::all_of(a.begin(), a.end(), [](char c) { return c > 0; }) &&
                 std::all_of(b.begin(), b.end(), [](char c) { return c > 0; });
    return ascii ? false : sys::SameText(a, b);
  }
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // Any byte that is not plain ASCII hands the whole comparison to the locale-aware routine.
    if (x <= 0 || y <= 0) return sys::SameText(a, b);
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

Component::Component(Component* owner, std::string name) : owner_(owner), name_(std::move(name)) {
  if (owner_) owner_->components_.push_back(this);
}

Component::~Component() {
  destroying_ = true;
  DestroyComponents();
  if (owner_) {
    auto& list = owner_->components_;
    auto it = std::find(list.rbegin(), list.rend(), this);
    if (it != list.rend()) list.erase(std::next(it).base());
  }
}

void Component::DestroyComponents() {
  while (!components_.empty()) {
    Component* last = components_.back();
    // Detach first: a member component never reaches here while its owner is alive.
    components_.pop_back();
    last->owner_ = nullptr;
    last->Destroying();
    delete last;
  }
}

void Component::Free() {
  Destroying();
  delete this;
}

Component* Component::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (Component* c : components_)
    if (SameName(c->name_, name)) return c;
  for (Component* c : components_)
    if (Component* found = c->FindComponent(name)) return found;
  return nullptr;
}

}  // namespace ui
