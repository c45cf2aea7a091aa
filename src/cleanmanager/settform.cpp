/*
 * Builds the scheduler dialog in code: one tab of six check boxes and an OK button that also
 * serves as the close button. Each box click copies all six boxes into the program's scheduler
 * options, which the dialog holds by reference, and the autosearch box also enables or disables
 * the four boxes that depend on it. OK writes the options to the settings file when the main
 * window exists, then closes; destruction copies the boxes into the options once more.
 */
#include "cleanmanager/settform.h"

#include "cleanmanager/program.h"
#include "cleanmanager/startup.h"

namespace cleanmanager {

// options_ binds to the program's own scheduler options, so edits here change them directly.
TSettForm::TSettForm(ui::Component* owner) : ui::Form(owner, "SettForm"), options_(Program().settings.scheduler) {
  SetCaption("Настройки");
  SetBorderStyle(ui::BorderStyle::Dialog);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetClientSize(430, 230);
  PageControl1 = ui::Make<ui::PageControl>(this, this, {.name = "PageControl1", .bounds = {8, 8, 414, 180}});
  TabSheet2 = ui::Make<ui::TabSheet>(this, PageControl1, {.name = "TabSheet2", .caption = "Планировщик"});
  auto stored = [this] { StoreSettings(options_); };
  const struct {
    ui::CheckBox** box;
    const char* name;
    const char* caption;
  } boxes[] = {{&CheckBox1, "CheckBox1", "Автоматически запускать при старте Windows"},
               {&CheckBox2, "CheckBox2", "При запуске автоматически начать поиск"},
               {&CheckBox3, "CheckBox3", "Скрывать главное окно перед началом сканирования"},
               {&CheckBox4, "CheckBox4", "После окончания поиска автоматически запускать очистку"},
               {&CheckBox5, "CheckBox5", "После окончания чистки автоматически закрывать программу"},
               {&CheckBox6, "CheckBox6", "Показывать окно отмены перед началом сканирования"}};
  // Boxes are stacked 24 pixels apart from 10, so the sixth sits at 130, inside the 180-high page.
  int top = 10;
  for (const auto& b : boxes) {
    *b.box = ui::Make<ui::CheckBox>(
        this, TabSheet2, {.name = b.name, .caption = b.caption, .bounds = {10, top, 390, 17}, .onClick = stored});
    top += 24;
  }
  // Replaces the handler given at creation: the options are stored first, then the dependent boxes
  // are enabled to match.
  CheckBox2->OnClick = [this, stored] {
    stored();
    CheckBox2Click();
  };
  Button2 = ui::Make<ui::Button>(
      this, this,
      {.name = "Button2", .caption = "OK", .bounds = {347, 197, 75, 25}, .isDefault = true, .onClick = [this] {
         Button2Click();
       }});
  // No Cancel: Esc and the caption's close button close as Ok does, keeping what the boxes show.
  SetCloseButton(Button2);
  PageControl1->SetActivePage(TabSheet2);
  // The end saves what the boxes show, with the main window's part.
  OnDestroy = [this] { StoreSettings(options_); };
  // Made when first opened: the options as read at start or changed since.
  ShowSettings(options_);
}

void TSettForm::ShowSettings(const SchedulerOptions& o) {
  CheckBox1->SetChecked(o.autorun);
  CheckBox2->SetChecked(o.autosearch);
  CheckBox3->SetChecked(o.autohide);
  CheckBox4->SetChecked(o.autoclean);
  CheckBox5->SetChecked(o.autoclose);
  CheckBox6->SetChecked(o.showCancelDialog);
  // Run after the boxes are set so the four dependent boxes' enabled state follows the loaded
  // autosearch value.
  CheckBox2Click();
}

void TSettForm::StoreSettings(SchedulerOptions& o) const {
  o.autorun = CheckBox1->Checked();
  o.autosearch = CheckBox2->Checked();
  o.autohide = CheckBox3->Checked();
  o.autoclean = CheckBox4->Checked();
  o.autoclose = CheckBox5->Checked();
  o.showCancelDialog = CheckBox6->Checked();
}

void TSettForm::CheckBox2Click() {
  bool on = CheckBox2->Checked();
  for (ui::CheckBox* box : {CheckBox3, CheckBox4, CheckBox5, CheckBox6}) box->SetEnabled(on);
}

void TSettForm::Button2Click() {
  if (TForm1* form = Program().forms.Form1.IfCreated()) SaveSchedulerSettings(*form);
  Close();
}

}  // namespace cleanmanager
