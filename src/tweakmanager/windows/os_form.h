// The per-system variants of one key of a parameter, opened from the parameter editor's ">>" buttons.
// Only the root key's variants are shown; the save button has no function.
#pragma once

#include <array>
#include <string>

#include "sys/ini.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/form.h"
#include "ui/label.h"

namespace tweakmanager {

class Tos_Form : public ui::Form {
 public:
  explicit Tos_Form(ui::Component* owner);
  static constexpr const char* kDesignCaption = "Редактирование данных для определенной ОС";
  static constexpr int kSystems = 7;

  ui::Label* Label1;
  ui::ComboBox* razdel;
  std::array<ui::CheckBox*, kSystems> SystemBoxes;  // CheckBox2 .. CheckBox8
  std::array<ui::ComboBox*, kSystems> RootLists;    // ComboBox1 .. ComboBox7
  ui::Button *BitBtn1, *BitBtn2;

  // Shows the variants of key (compared without case) of the section.
  void LoadKey(const sys::IniSource& file, const std::string& section, const std::string& key);
};

}  // namespace tweakmanager
