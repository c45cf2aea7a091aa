// The parameter editor: the parameter sections of the plug-in open in the plug-in editor, each shown
// with its kind, registry place and check-box values. It changes the file only by deleting a
// parameter (its section and its name in [main] objects).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "sys/ini.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/groupbox.h"
#include "ui/label.h"
#include "ui/listbox.h"
#include "ui/memo.h"
#include "ui/panel.h"
#include "ui/radiobutton.h"
#include "ui/spinedit.h"

namespace tweakmanager {

class TweakManager;

class TEditObjectForm : public ui::Form {
 public:
  TEditObjectForm(ui::Component* owner, TweakManager& program);

  TweakManager& program;
  static constexpr const char* kDesignCaption = "Редактор параметров";
  static constexpr int kKinds = 6;

  ui::GroupBox* GroupBox3;
  ui::ListBox* ListBox3;
  ui::Button* BitBtn7;
  ui::Edit *Edit9, *Edit11;
  ui::Label* Label9;  // "Описание"
  ui::Memo* Memo1;
  ui::GroupBox* Vidreestr;
  ui::ComboBox* ComboBox1;  // kind
  // RegCheckbox, RegEdit, RegSpinEdit, RegComboBox, RegButton, RegLabel
  std::array<ui::GroupBox*, kKinds> KindGroups;
  ui::Panel* Panel1;
  ui::ComboBox *razdel, *ComboBox7, *ParametrType;
  ui::Edit *path, *Edit2, *parametrname;
  // Check-box kind.
  ui::ComboBox* ComboBox6;
  ui::GroupBox *GroupBox10, *GroupBox11;
  ui::CheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4;
  ui::Edit *Edit10, *Edit1;
  ui::SpinEdit *SpinEdit4, *SpinEdit6, *SpinEdit5, *SpinEdit1;
  ui::Label *Label3, *Label5;
  ui::RadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4;
  // Every kind's "По умолчанию" box and its left offset; the check-box kind's are CheckBox4 and SpinEdit1.
  struct OffsetControls {
    ui::CheckBox* box = nullptr;
    ui::SpinEdit* offset = nullptr;
  };
  std::array<OffsetControls, kKinds> KindOffsets;
  // The list kind's default value: a text for REG_SZ, a number for REG_DWORD.
  ui::Edit* ComboDefaultText;
  ui::SpinEdit* ComboDefaultNumber;
  // The ">>" buttons and the key each opens.
  std::vector<std::pair<ui::Button*, std::string>> VariantButtons;

  // Lists the parameters of the plug-in editor's file (names from its [main] objects), selects and
  // loads the first.
  void Open(sys::IniFile& file, const std::vector<std::string>& names);
  void ListBox3Click();
  void ClearParameterEditor();
  void LoadParameterIntoEditor(const std::string& section);
  void BitBtn7Click();

  void ComboBox1Change();
  void ParametrTypeChange();
  void ComboBox6Change();
  void CheckBox1Click();
  void CheckBox2Click();
  void CheckBox3Click();
  // A "По умолчанию" box of a kind's group: its offset is enabled exactly when it is unchecked, and
  // checking it sets the offset to 8.
  void OffsetBoxClick(int kind);

 private:
  void ShowVariants(const std::string& key);
  OffsetControls MakeOffset(ui::GroupBox* group, const std::string& name, int top);

  sys::IniFile* file_ = nullptr;
};

}  // namespace tweakmanager
