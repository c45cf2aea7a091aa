#include "cleanmanager/settform.h"

#include "cleanmanager/settings.h"

namespace cleanmanager {

TSettForm::TSettForm(ui::Component* owner) : ui::Form(owner, "SettForm") {
  SetCaption("Настройки");
  SetBorderStyle(ui::BorderStyle::Dialog);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetClientSize(430, 230);
  PageControl1 = new ui::PageControl(this, this, "PageControl1");
  PageControl1->SetBounds(8, 8, 414, 180);
  TabSheet2 = new ui::TabSheet(this, PageControl1, "TabSheet2");
  TabSheet2->SetCaption("Планировщик");
  const char* texts[] = {"Автоматически запускать при старте Windows",
                         "При запуске автоматически начать поиск",
                         "Скрывать главное окно перед началом сканирования",
                         "После окончания поиска автоматически запускать очистку",
                         "После окончания чистки автоматически закрывать программу",
                         "Показывать окно отмены перед началом сканирования"};
  ui::CheckBox** boxes[] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5, &CheckBox6};
  for (int i = 0; i < 6; ++i) {
    auto* box = new ui::CheckBox(this, TabSheet2, "CheckBox" + std::to_string(i + 1));
    box->SetCaption(texts[i]);
    box->SetBounds(10, 10 + 24 * i, 390, 17);
    *boxes[i] = box;
  }
  CheckBox2->OnClick = [this] { CheckBox2Click(); };
  Button2 = new ui::Button(this, this, "Button2");
  Button2->SetCaption("OK");
  Button2->SetBounds(347, 197, 75, 25);
  Button2->SetDefault(true);
  Button2->OnClick = [this] { Button2Click(); };
  PageControl1->SetActivePage(TabSheet2);
  OnDestroy = [this] { SaveSchedulerSettings(*this); };
  CheckBox2Click();
}

void TSettForm::CheckBox2Click() {
  bool on = CheckBox2->Checked();
  for (ui::CheckBox* box : {CheckBox3, CheckBox4, CheckBox5, CheckBox6}) box->SetEnabled(on);
}

void TSettForm::Button2Click() {
  SaveSchedulerSettings(*this);
  Close();
}

}  // namespace cleanmanager
