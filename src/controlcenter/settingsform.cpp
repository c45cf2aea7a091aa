#include "controlcenter/settingsform.h"

#include "controlcenter/commands.h"

namespace controlcenter {
namespace {

ui::CheckBox* MakeCheckBox(ui::TabSheet* page, const char* name, const char* caption, int top) {
  auto* box = new ui::CheckBox(page, name);
  box->SetCaption(caption);
  box->SetBounds(12, top, 330, 20);
  return box;
}

}  // namespace

TForm3::TForm3(ui::Component* owner) : ui::Form(owner, "Form3") {
  SetCaption("Settins");
  SetBorderStyle(ui::BorderStyle::ToolWindow);
  SetBorderIcons(false, false, false);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetClientSize(370, 210);
  bsSkinPageControl1 = new ui::PageControl(this, "bsSkinPageControl1");
  bsSkinPageControl1->SetBounds(8, 8, 354, 156);
  bsSkinTabSheet1 = new ui::TabSheet(this, bsSkinPageControl1, "bsSkinTabSheet1");
  bsSkinTabSheet1->SetCaption("Start settings");
  bsSkinTabSheet2 = new ui::TabSheet(this, bsSkinPageControl1, "bsSkinTabSheet2");
  bsSkinTabSheet2->SetCaption("Language");
  bsSkinCheckRadioBox1 = MakeCheckBox(bsSkinTabSheet1, "bsSkinCheckRadioBox1", "Automatically run at system startup", 14);
  bsSkinCheckRadioBox2 =
      MakeCheckBox(bsSkinTabSheet1, "bsSkinCheckRadioBox2", "Hide Control Center to System Tray on run", 42);
  bsSkinCheckRadioBox3 = MakeCheckBox(bsSkinTabSheet1, "bsSkinCheckRadioBox3", "Only one utilite may be run at a time", 70);
  ImageList1 = new ui::ImageList(this, "ImageList1", 16, 16);
  bsSkinComboBox1 = new ui::ComboBox(bsSkinTabSheet2, "bsSkinComboBox1");
  bsSkinComboBox1->SetBounds(12, 16, 220, 24);
  bsSkinComboBox1->SetImages(ImageList1);
  bsSkinPageControl1->SetActivePage(bsSkinTabSheet1);
  bsSkinButton1 = new ui::Button(this, "bsSkinButton1");
  bsSkinButton1->SetCaption("Ok");
  bsSkinButton1->SetBounds(282, 174, 80, 26);
  bsSkinButton1->SetDefault(true);
  bsSkinButton1->OnClick = [this] { bsSkinButton1Click(); };
}

void TForm3::bsSkinButton1Click() {
  SettingsOk(*this);
  if (IsModal())
    SetModalResult(ui::ModalResult::Ok);
  else
    Hide();
}

}  // namespace controlcenter
