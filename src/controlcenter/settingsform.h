// The control center's Settings dialog: the three start options and the language list. Made when first
// shown; it then takes the start options, the language list and its texts as they are.
#pragma once

#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/form.h"
#include "ui/pagecontrol.h"

namespace controlcenter {

struct ControlCenterSettings;

class TForm3 : public ui::Form {
 public:
  explicit TForm3(ui::Component* owner);

  ui::PageControl* bsSkinPageControl1;
  ui::TabSheet *bsSkinTabSheet1, *bsSkinTabSheet2;
  ui::CheckBox *bsSkinCheckRadioBox1, *bsSkinCheckRadioBox2, *bsSkinCheckRadioBox3;
  ui::ComboBox* bsSkinComboBox1;  // with the main window's flags
  ui::Button* bsSkinButton1;

  // The start options from the settings; the user's check marks go into them at once (the launcher reads
  // the third at every start of a program).
  void ShowSettings(const ControlCenterSettings& settings);

  void bsSkinButton1Click();

 private:
  ControlCenterSettings& settings_;
};

}  // namespace controlcenter
