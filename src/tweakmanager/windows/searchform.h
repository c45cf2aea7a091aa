// The search window: a text found in the plug-in files of the Plugins folder, the hits in a grid, the
// jump to one hit and the tree of all hits. It stays on top and is not modal; the search lets window
// messages through after each file, so a second request while one runs restarts it rather than nesting,
// and closing the window stops it.
#pragma once

#include <string>

#include "shared/language_applier.h"
#include "tweakmanager/model/plugin_search.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/edit_combobox.h"
#include "ui/form.h"
#include "ui/groupbox.h"
#include "ui/label.h"
#include "ui/listview.h"
#include "ui/panel.h"

namespace tweakmanager {

class TweakManager;

class TForm8 : public ui::Form {
 public:
  TForm8(ui::Component* owner, TweakManager& program);

  TweakManager& program;
  static constexpr const char* kDesignCaption = "Search";
  // Section "SearchForm": key 0 is the caption, 13 to 16 the titles of columns 3, 1, 2 and 0.
  static constexpr shared::CaptionKey kTexts[] = {
      {1, "Label1"},    {2, "GroupBox1"}, {3, "CheckBox8"}, {4, "CheckBox2"},  {6, "GroupBox2"},
      {7, "CheckBox3"}, {8, "CheckBox4"}, {9, "CheckBox6"}, {10, "CheckBox7"}, {11, "Button1"},
      {12, "Button2"},  {17, "Button3"},  {18, "Button4"}};
  void ApplyLanguage(const sys::IniSource& file);

  ui::Panel* Panel1;  // the top: the text, the options
  ui::Label* Label1;
  ui::EditComboBox* SeachComboBox;
  ui::Button* SpeedButton1;
  ui::Panel* Bevel1;
  ui::GroupBox *GroupBox1, *GroupBox2;
  ui::CheckBox *CheckBox2, *CheckBox8, *CheckBox3, *CheckBox4, *CheckBox6, *CheckBox7;
  ui::ListView* StringGrid1;
  ui::Panel* Panel2;  // the bottom: status and commands
  ui::Label* Label2;
  ui::Button *Button1, *Button2, *Button3, *Button4;

  void Button1Click();  // Start
  void Button2Click();  // clear the history
  void Button3Click();  // go to the selected hit
  void Button4Click();  // the tree of the hits
  void SpeedButton1Click();
  bool Searching() const { return running_; }

 private:
  SearchOptions Options() const;
  void Search();
  void OptionChanged();
  void ShowHistory();

  bool running_ = false;
  bool restart_ = false;
  bool stop_ = false;
};

}  // namespace tweakmanager
