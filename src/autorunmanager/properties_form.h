// The Properties dialog: adds an autorun entry or edits the selected one (deleting it and writing the
// new one; when the new one cannot be written the old one is written back).
#pragma once

#include <string>

#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/label.h"

namespace autorun {

class TForm2 : public ui::Form {
 public:
  explicit TForm2(ui::Component* owner);

  ui::Label* Label1;
  ui::Edit* Edit2;  // the name box
  ui::Label* Label27;
  ui::Edit* Edit8;  // the command box
  ui::Button* Edit8Browse;
  ui::Label* Label2;
  ui::ComboBox* ComboBox1;
  ui::CheckBox* CheckBox1;
  ui::Button* bsSkinSpeedButton1;
  ui::Button* Button1;
  ui::Button* Button2;

  void Button1Click();
  void ComboBox1Change();
  void bsSkinSpeedButton1Click();
  void BrowseCommand();
};

// The main window's actions Add and Edit: prepare the dialog and show it modally.
void AddExecute();
void EditExecute();

// The caption the new row will have: the name with ".lnk" for a Startup folder, "Win.ini - " + the
// command's short form (or the command) for win.ini, else the name.
std::string ExpectedCaption(int placement, const std::string& name, const std::string& command);

}  // namespace autorun
