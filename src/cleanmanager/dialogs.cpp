#include "cleanmanager/dialogs.h"

namespace cleanmanager {
namespace {

ui::Label* MakeLabel(ui::Form* form, const char* name, const char* caption, int left, int top) {
  auto* label = new ui::Label(form, form, name);
  label->SetCaption(caption);
  label->SetLeft(left);
  label->SetTop(top);
  return label;
}

ui::Button* MakeButton(ui::Form* form, const char* name, const char* caption, int left, int top, int width = 75) {
  auto* button = new ui::Button(form, form, name);
  button->SetCaption(caption);
  button->SetBounds(left, top, width, 25);
  return button;
}

}  // namespace

TEntryForm::TEntryForm(ui::Component* owner, const char* name, const char* caption, const char* patternLabel,
                       bool chooser)
    : ui::Form(owner, name) {
  SetCaption(caption);
  SetClientSize(380, 150);
  Label1 = MakeLabel(this, "Label1", patternLabel, 8, 8);
  Edit1 = new ui::Edit(this, this, "Edit1");
  Edit1->SetBounds(8, 26, chooser ? 330 : 364, 21);
  if (chooser) Button3 = MakeButton(this, "Button3", "..", 344, 25, 28);
  Label2 = MakeLabel(this, "Label2", "Описание", 8, 56);
  Edit2 = new ui::Edit(this, this, "Edit2");
  Edit2->SetBounds(8, 74, 364, 21);
  Button1 = MakeButton(this, "Button1", "Ok", 216, 114);
  Button1->SetModalResult(ui::ModalResult::Ok);
  Button1->SetDefault(true);
  Button2 = MakeButton(this, "Button2", "Отмена", 297, 114);
  Button2->SetModalResult(ui::ModalResult::Cancel);
  Button2->SetCancel(true);
}

void TEntryForm::FocusPatternOnShow() {
  OnShow = [this] { SetActiveControl(Edit1); };
}

TForm2::TForm2(ui::Component* owner) : TEntryForm(owner, "Form2", "Редактирование маски", "Маска файлов", false) {
  SetBorderStyle(ui::BorderStyle::ToolWindow);
  SetPosition(ui::FormPosition::MainFormCenter);
  FocusPatternOnShow();
}

TEditFold_Form::TEditFold_Form(ui::Component* owner)
    : TEntryForm(owner, "EditFold_Form", "Редактирование исключения", "Путь", true) {
  SetBorderStyle(ui::BorderStyle::ToolWindow);
  SetPosition(ui::FormPosition::MainFormCenter);
  FocusPatternOnShow();
}

TEdit_file_Form::TEdit_file_Form(ui::Component* owner)
    : TEntryForm(owner, "Edit_file_Form", "Редактирование исключения", "Путь", true) {
  SetPosition(ui::FormPosition::ScreenCenter);
}

TRegMaskForm::TRegMaskForm(ui::Component* owner)
    : TEntryForm(owner, "RegMaskForm", "Редактирование маски", "Маска пути", false) {
  SetBorderStyle(ui::BorderStyle::Dialog);
}

TMaskForm::TMaskForm(ui::Component* owner) : ui::Form(owner, "MaskForm") {
  SetCaption("Маска");
  SetBorderStyle(ui::BorderStyle::Dialog);
  SetClientSize(300, 120);
}

Tuninstform::Tuninstform(ui::Component* owner) : ui::Form(owner, "uninstform") {
  SetCaption("Информация об инсталяции");
  SetBorderStyle(ui::BorderStyle::ToolWindow);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetKeyPreview(true);
  struct Field {
    int number;
    const char* label;
  } fields[] = {{2, "Ключ в реестре"},  {3, "Название программы"}, {4, "Версия"},
                {5, "Url для справки"}, {1, "Издатель"},           {6, "Команда для удаления"},
                {7, "Url о программе"}, {8, "Url для апдейта"},    {9, "Контактный адрес"},
                {10, "Контактный телефон"}, {11, "Путь установки"}};
  int top = 8;
  for (const Field& f : fields) {
    std::string n = std::to_string(f.number);
    Labels[f.number] = MakeLabel(this, ("Label" + n).c_str(), f.label, 8, top + 3);
    Edits[f.number] = new ui::Edit(this, this, "Edit" + n);
    Edits[f.number]->SetBounds(150, top, 330, 21);
    top += 28;
  }
  SetClientSize(490, top + 4);
  OnKeyDown = [this](WORD& key, ui::ShiftState) {
    if (key == VK_ESCAPE) Close();
  };
}

TForm3::TForm3(ui::Component* owner) : ui::Form(owner, "Form3") {
  SetCaption("Attention!");
  SetBorderStyle(ui::BorderStyle::ToolWindow);
  SetStayOnTop(true);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetClientSize(330, 110);
  Label1 = MakeLabel(this, "Label1", "In", 8, 8);
  Label3 = MakeLabel(this, "Label3", "5", 28, 8);
  ui::Font bold = Label3->GetFont();
  bold.bold = true;
  Label3->SetFont(bold);
  Label4 = MakeLabel(this, "Label4", "seconds", 44, 8);
  Label2 = MakeLabel(this, "Label2", "be automatically started scan process", 8, 28);
  Label5 = MakeLabel(this, "Label5", "For cancelling push button \"Cancel\" ! ", 8, 48);
  Button1 = MakeButton(this, "Button1", "Ok", 8, 76, 90);
  Button3 = MakeButton(this, "Button3", "Stop", 118, 76, 90);
  Button2 = MakeButton(this, "Button2", "Stop and close", 228, 76, 94);
}

}  // namespace cleanmanager
