// The tool-bar settings dialog: one checked row per control of the main tool bar, and the button size.
#pragma once

#include "ui/button.h"
#include "ui/combobox.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/listview.h"
#include "ui/panel.h"

namespace sys {
class IniSource;
}

namespace tweakmanager {

class TweakManager;

class TToolBarForm : public ui::Form {
 public:
  TToolBarForm(ui::Component* owner, TweakManager& program);

  TweakManager& program;
  static constexpr const char* kDesignCaption = "Toolbar settings";

  ui::ListView* ListView1;
  ui::Panel* Panel1;
  ui::Label* Label1;
  ui::ComboBox* ComboBox1;
  ui::Button* BitBtn1;

  void ComboBox1Change();
  void ListView1Change(int row);
  void BitBtn1Click();
  void ApplyLanguage(const sys::IniSource& file);
  // One row per control of the main tool bar, checked as the settings choose.
  void FillRows();
  // The rows' checks and the button size from the settings.
  void ShowSettings();
};

}  // namespace tweakmanager
