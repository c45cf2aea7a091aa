// The plug-in editor: the general part of one plug-in file (version, author, date, systems, flags,
// languages, themes, name, restrictions, description, parameters, run list), opened on a new
// plug-in (temp.plg in the Plugins folder) or on the plug-in open in the main window.
#pragma once

#include <memory>
#include <string>

#include "sys/ini.h"
#include "tweakmanager/model/plugin_editor.h"
#include "ui/button.h"
#include "ui/datetimepicker.h"
#include "ui/edit.h"
#include "ui/file_lists.h"
#include "ui/form.h"
#include "ui/groupbox.h"
#include "ui/label.h"
#include "ui/listbox.h"
#include "ui/memo.h"
#include "ui/stringgrid.h"

namespace tweakmanager {

class TweakManager;

class TEditForm : public ui::Form {
 public:
  TEditForm(ui::Component* owner, TweakManager& program);

  TweakManager& program;
  static constexpr const char* kDesignCaption = "Редактор плагинов";
  static constexpr const char* kNewPluginName = "temp.plg";

  ui::DriveComboBox* DriveComboBox1;
  ui::DirectoryListBox* DirectoryListBox1;
  ui::FileListBox* FileListBox1;
  ui::Edit* Edit6;
  ui::ListBox* ListBox1;  // parameters
  ui::Button* BitBtn1;
  ui::GroupBox* GroupBox1;
  ui::Edit *Edit1, *Edit2, *Edit3, *Edit5;
  ui::DateTimePicker* DateTimePicker1;
  ui::CheckListBox* CheckListBox2;  // systems
  ui::CheckListBox* CheckListBox1;  // flags
  ui::ListBox* ListBox3;            // themes
  ui::Button *Button1, *Button3;
  ui::Memo* Memo1;
  ui::ListBox* ListBox2;  // languages
  ui::StringGrid* StringGrid1;
  ui::Button *BitBtn4, *BitBtn5;

  // The main window's commands: both show the editor modally.
  void NewPlugin();
  void EditPlugin();

  void FileListBox1Change();
  void ClearPluginEditor();
  void LoadPluginIntoEditor();
  // True when the plug-in was written and the editor closed.
  [[nodiscard]] bool SavePluginFromEditor();
  void Button3Click();
  void BitBtn1Click();
  // Adds a theme row (the theme chooser's "Select").
  void AddTheme(const std::string& path);

 private:
  PluginEditorFields Fields() const;
  void ShowFields(const PluginEditorFields& fields);
  void CloseQuery(bool& canClose);

  std::unique_ptr<sys::IniFile> file_;
  PluginEditorFields shown_;  // what was loaded, with what the file held
  bool isNew_ = false;
  std::string createdFile_;  // the temp.plg this New made; empty when it made none
  bool saved_ = false;
};

class Tmainform;
// Connects the editor's commands of the main window when it is built.
void WireEditorCommands(Tmainform& form);

}  // namespace tweakmanager
