// The icon chooser: the icons of a file picked in chained drive, folder and file lists. OK sets
// ChosenIcon to the file (an icon file) or the file, a comma and the icon's index.
#pragma once

#include <string>

#include "ui/button.h"
#include "ui/combobox.h"
#include "ui/edit.h"
#include "ui/file_lists.h"
#include "ui/form.h"
#include "ui/iconlistbox.h"
#include "ui/label.h"

namespace tweakmanager {

class TweakManager;

class TForm3 : public ui::Form {
 public:
  TForm3(ui::Component* owner, TweakManager& program);

  TweakManager& program;
  static constexpr const char* kDesignCaption = "Выберите иконку";

  ui::DriveComboBox* DriveComboBox1;
  ui::DirectoryListBox* DirectoryListBox1;
  ui::FileListBox* FileListBox1;
  ui::ComboBox* FilterComboBox1;
  ui::Label *Label1, *Label2, *Label3, *Label4, *Label5;  // index caption, index, count caption, count, path
  ui::Edit* Edit1;
  ui::IconListBox* ListBox1;
  ui::Button *SpeedButton1, *SpeedButton2, *SpeedButton3;

  // Set by OK; emptied when the chooser opens, so a cancelled choice gives nothing.
  std::string ChosenIcon;

  // Lists the icons of the file, which becomes the chooser's file; returns their count.
  int LoadIcons(const std::string& path);
  void SpeedButton1Click();  // OK
  void SpeedButton3Click();  // save as

 private:
  void FileChosen();
  std::string file_;
};

}  // namespace tweakmanager
