// The settings dialog: it shows and edits the options of the program's settings (a change by the user
// goes into them at once), and Apply carries them into the main window. The record mode, the three log
// boxes and the language choice wait for Apply.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/imagelist.h"
#include "ui/label.h"
#include "ui/listview.h"
#include "ui/pagecontrol.h"
#include "ui/panel.h"
#include "ui/spinedit.h"
#include "ui/trackbar.h"

namespace sys {
class IniSource;
}

namespace tweakmanager {

class TweakManager;

class TSettForm : public ui::Form {
 public:
  TSettForm(ui::Component* owner, TweakManager& program);

  TweakManager& program;
  static constexpr const char* kDesignCaption = "Program settings";

  ui::Panel* Panel1;
  ui::Button *BitBtn6, *BitBtn4, *BitBtn5, *BitBtn1;
  ui::PageControl* PageControl1;
  ui::TabSheet *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5, *TabSheet6, *TabSheet7, *TabSheet8,
      *TabSheet9, *TabSheet10, *TabSheet11;
  // Interface
  ui::Label* Label5;
  ui::CheckBox *CheckBox1, *support, *favorites, *newBox, *danger, *nopaths, *Tipsbox, *treeadv, *showtoolbar,
      *Showthemespanel, *CheckBox6;
  ui::Label* Label18;
  ui::ComboBox* ComboBox4;
  ui::Button* BitBtn2;
  // Paths
  ui::Label* Label8;
  ui::Edit* ExtPluginEditor;
  ui::Button* BitBtn14;
  // Language
  ui::Label* Label4;
  ui::ListView* ListView1;
  ui::ImageList* LangImageList = nullptr;  // made when the page is first shown
  ui::Button* BitBtn8;
  // Confirms
  ui::CheckBox *Shutdown, *confirm_support, *confirm_danger;
  // Passwords
  ui::Button* BitBtn10;
  // Undo
  ui::CheckBox* rec;
  ui::Label *Label7, *Label6;
  ui::ComboBox* ComboBox1;
  ui::SpinEdit* SpinEdit2;
  ui::CheckBox *autoapply, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox8, *CheckBox9;
  ui::SpinEdit* SpinEdit3;
  ui::Label *Label9, *Label11, *Label2, *Label10;
  ui::TrackBar* TrackBar1;
  // Tools Editor
  ui::ListView* StringGrid1;
  ui::Button *BitBtn11, *BitBtn13, *BitBtn12;
  // Update
  ui::Label *Label1, *Label12, *Label21;
  ui::SpinEdit* SpinEdit1;
  ui::CheckBox* CheckBox10;
  ui::ComboBox* ComboBox2;
  ui::Edit* Edit5;
  // Themes
  ui::Edit* temaEdit;
  ui::Button *BitBtn3, *BitBtn15;
  ui::CheckBox *CheckBox2, *RunTheme, *CheckBox11;
  ui::Label* Label13;
  ui::ComboBox* ComboBox3;
  // Fonts
  ui::Label *Label3, *Label14, *Label15, *Label16;
  ui::Edit *Edit1, *Edit2, *Edit3, *Edit4;
  ui::Button *BitBtn16, *BitBtn17, *BitBtn18, *BitBtn19, *BitBtn20;
  // Info
  ui::Label *Label19, *Label20;
  ui::SpinEdit *SpinEdit4, *SpinEdit5;
  ui::CheckBox *showinfo, *CheckBox7;

  void BitBtn4Click();  // Apply
  void BitBtn6Click();  // OK
  void BitBtn5Click();  // Cancel
  void BitBtn1Click();  // Default
  void recClick();
  void ComboBox1Change();
  void CheckBox3Click();
  void TrackBar1Change();
  void ComboBox3Change();
  void CheckBox11Click();
  void ComboBox4Change();
  void BitBtn14Click();
  void FontClick(int index);  // BitBtn16Click .. BitBtn19Click
  void BitBtn20Click();
  void TabSheet3Show();
  // Texts of section "Settings Form".
  void ApplyLanguage(const sys::IniSource& file);

  // Every control from the settings: the options, the record and log boxes from the switches, the
  // font samples from their texts, and the language list (the settings load and the dialog's creation).
  void LoadSettings();
  // The options again, after the program changed them (the boxes waiting for Apply stay as they are).
  void ShowSettings();
  // Enables and locks the controls for the expert mode or the simple one; fromMenu: the mode was
  // switched by the "PROFY mode" command.
  void ApplyExpertMode(bool fromMenu);
  // The tools file's entries in the grid of the Tools Editor page.
  void ShowToolRows(const std::vector<std::pair<std::string, std::string>>& rows);
  // The help anchor of the page that holds the control ("#z1" ...); empty for others.
  static std::string HelpAnchor(const ui::Control* control);

  // The sample label and font-text edit of font index 0..3.
  ui::Label* FontLabel(int index) const;
  ui::Edit* FontEdit(int index) const;

 private:
  void BuildPages();
  // The controls that follow a text on its row (a combo box after its title): each at its designed place,
  // or after the text before it where that text reaches there in the language shown.
  void PlaceRows();
  void BindSettings();
  void FormKeyDown(WORD& key, ui::ShiftState shift);
};

}  // namespace tweakmanager
