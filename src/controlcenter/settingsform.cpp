/*
 * Builds the Settings dialog in code: two tab pages, three check boxes tied to the program's
 * settings, and a language combo box that uses the main window's flags. Each check box writes its
 * field into Program().settings on click, so a change holds without Ok. Ok applies the chosen
 * language and then closes the dialog, whether it was shown modal or not.
 */
#include "controlcenter/settingsform.h"

#include "controlcenter/commands.h"
#include "controlcenter/mainform.h"
#include "controlcenter/program.h"

namespace controlcenter {

// settings_ refers to the program's own settings object, so the dialog and the main window work on
// one set of values.
TForm3::TForm3(ui::Component* owner) : ui::Form(owner, "Form3"), settings_(Program().settings) {
  SetCaption("Settins");
  SetBorderStyle(ui::BorderStyle::ToolWindow);
  // The caption's close button, as Esc, closes through "Ok", the dialog's one way out.
  SetBorderIcons(true, false, false);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetClientSize(370, 210);
  bsSkinPageControl1 = ui::Make<ui::PageControl>(this, {.name = "bsSkinPageControl1", .bounds = {8, 8, 354, 156}});
  bsSkinTabSheet1 =
      ui::Make<ui::TabSheet>(this, bsSkinPageControl1, {.name = "bsSkinTabSheet1", .caption = "Start settings"});
  bsSkinTabSheet2 =
      ui::Make<ui::TabSheet>(this, bsSkinPageControl1, {.name = "bsSkinTabSheet2", .caption = "Language"});
  bsSkinCheckRadioBox1 = ui::Make<ui::CheckBox>(
      bsSkinTabSheet1, {.name = "bsSkinCheckRadioBox1",
                        .caption = "Automatically run at system startup",
                        .bounds = {12, 14, 330, 20},
                        .onClick = [this] { settings_.autorun = bsSkinCheckRadioBox1->Checked(); }});
  bsSkinCheckRadioBox2 = ui::Make<ui::CheckBox>(
      bsSkinTabSheet1, {.name = "bsSkinCheckRadioBox2",
                        .caption = "Hide Control Center to System Tray on run",
                        .bounds = {12, 42, 330, 20},
                        .onClick = [this] { settings_.hideToTray = bsSkinCheckRadioBox2->Checked(); }});
  bsSkinCheckRadioBox3 = ui::Make<ui::CheckBox>(
      bsSkinTabSheet1, {.name = "bsSkinCheckRadioBox3",
                        .caption = "Only one utilite may be run at a time",
                        .bounds = {12, 70, 330, 20},
                        .onClick = [this] { settings_.hideToTrayOnRun = bsSkinCheckRadioBox3->Checked(); }});
  // Calling MainWindow() here makes the main window first if it does not exist yet.
  bsSkinComboBox1 = ui::Make<ui::ComboBox>(
      bsSkinTabSheet2, {.name = "bsSkinComboBox1", .bounds = {12, 16, 220, 24}, .images = MainWindow().FlagImages});
  bsSkinPageControl1->SetActivePage(bsSkinTabSheet1);
  bsSkinButton1 = ui::Make<ui::Button>(
      this,
      {.name = "bsSkinButton1", .caption = "Ok", .bounds = {282, 174, 80, 26}, .isDefault = true, .onClick = [this] {
         bsSkinButton1Click();
       }});
  SetCloseButton(bsSkinButton1);
  // The check marks start from the current settings before the dialog is first shown.
  ShowSettings(settings_);
  ShowLanguages(*this);
}

void TForm3::ShowSettings(const ControlCenterSettings& settings) {
  bsSkinCheckRadioBox1->SetChecked(settings.autorun);
  bsSkinCheckRadioBox2->SetChecked(settings.hideToTray);
  bsSkinCheckRadioBox3->SetChecked(settings.hideToTrayOnRun);
}

void TForm3::bsSkinButton1Click() {
  SettingsOk(*this);
  // A modal dialog ends with ModalResult Ok. A modeless one is only hidden, so the form object
  // stays for later showings.
  if (IsModal())
    SetModalResult(ui::ModalResult::Ok);
  else
    Hide();
}

}  // namespace controlcenter
