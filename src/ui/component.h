// Components: a name, an owner that deletes what it owns, a tag, and lookup by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// A component is either a member of its owner's class (destroyed with it, in reverse order of
// declaration) or made with new; the owner deletes every component still registered with it.
class Component {
 public:
  explicit Component(Component* owner = nullptr, std::string name = {});
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Component* Owner() const { return owner_; }
  intptr_t Tag() const { return tag_; }
  void SetTag(intptr_t tag) { tag_ = tag; }
  const std::vector<Component*>& Components() const { return components_; }

  // Texts the language applier sets by name; components without such a text ignore them.
  virtual std::string Caption() const { return {}; }
  virtual void SetCaption(const std::string& caption) {}
  virtual std::string Hint() const { return {}; }
  virtual void SetHint(const std::string& hint) {}

  // The owned component of that name (ignoring case), searched among the direct components
  // first and then within each of them; nullptr when absent or of another type.
  Component* FindComponent(std::string_view name) const;
  template <class T = Component>
  T* Find(std::string_view name) const {
    return dynamic_cast<T*>(FindComponent(name));
  }

  // Runs the destroy events and deletes a component made with new.
  void Free();

 protected:
  // Deletes the owned components, last first, each after its destroy events.
  void DestroyComponents();
  // The destroy events, before anything of the component is torn down (run at most once).
  virtual void Destroying() {}
  bool IsDestroying() const { return destroying_; }
  void BeginDestroy() { destroying_ = true; }

 private:
  Component* owner_;
  std::string name_;
  intptr_t tag_ = 0;
  std::vector<Component*> components_;
  bool destroying_ = false;
};

// Names compared as the class library compares them: ASCII folded fast, others by the locale.
bool SameName(std::string_view a, std::string_view b);

}  // namespace ui
