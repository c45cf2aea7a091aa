// Texts of windows from a language file: each key is read with the text the component carries at that
// moment as the default, so a missing key keeps it and an empty key empties it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sys/ini.h"
#include "ui/component.h"

namespace ui {
class ListView;
}

namespace shared {

// A numbered key of a section and the name of the component whose text it holds.
struct CaptionKey {
  int key;
  const char* name;
};

class LanguageApplier {
 public:
  explicit LanguageApplier(const sys::IniSource& file) : file_(file) {}

  const sys::IniSource& File() const { return file_; }

  // Reads key of section into the component's caption (nothing without a component); returns the
  // resulting text.
  std::string Caption(std::string_view section, int key, ui::Component* component) const;
  // Each key into the component of root that has its name.
  void Captions(std::string_view section, const ui::Component& root, std::span<const CaptionKey> keys) const;
  // Texts of a list, one key each from firstKey on.
  std::vector<std::string> Items(std::string_view section, int firstKey, std::vector<std::string> texts) const;
  // Column captions of a list or grid, one key each from firstKey on: count columns from firstColumn (-1: to
  // the last); nothing without a list.
  void Columns(std::string_view section, int firstKey, ui::ListView* list, int firstColumn = 0, int count = -1) const;
  // The caption of one component given to another, where both exist.
  static void Copy(ui::Component* to, const ui::Component* from);

 private:
  const sys::IniSource& file_;
};

}  // namespace shared
