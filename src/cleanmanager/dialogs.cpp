/*
 * Builds the clean manager's small dialogs in code. TEntryForm lays out a pattern field, an
 * optional ".." chooser button, a description field and two buttons carrying the Ok and Cancel
 * modal results; four dialogs take it and differ only in caption, labels, border, position and
 * focus. Tuninstform lays out eleven label and edit pairs indexed by field number, and TForm3 is a
 * notice of an automatic scan start with three buttons.
 */
#include "cleanmanager/dialogs.h"

namespace cleanmanager {

TEntryForm::TEntryForm(ui::Component* owner, const char* name, const char* caption, const char* patternLabel,
                       bool chooser)
    : ui::Form(owner, name) {
  SetCaption(caption);
  SetClientSize(380, 150);
  Label1 = ui::Make<ui::Label>(this, this, {.name = "Label1", .caption = patternLabel, .bounds = {8, 8}});
  // With a chooser the edit shrinks from 364 to 330 so the 28-pixel button fits at 344: 8 + 330 =
  // 338, leaving a 6-pixel gap.
  Edit1 = ui::Make<ui::Edit>(this, this, {.name = "Edit1", .bounds = {8, 26, chooser ? 330 : 364, 21}});
  // Without a chooser Button3 is not created here.
  if (chooser)
    Button3 = ui::Make<ui::Button>(this, this, {.name = "Button3", .caption = "..", .bounds = {344, 25, 28, 25}});
  Label2 = ui::Make<ui::Label>(this, this, {.name = "Label2", .caption = "Описание", .bounds = {8, 56}});
  Edit2 = ui::Make<ui::Edit>(this, this, {.name = "Edit2", .bounds = {8, 74, 364, 21}});
  Button1 = ui::Make<ui::Button>(this, this,
                                 {.name = "Button1",
                                  .caption = "Ok",
                                  .bounds = {216, 114, 75, 25},
                                  .modalResult = ui::ModalResult::Ok,
                                  .isDefault = true});
  Button2 = ui::Make<ui::Button>(this, this,
                                 {.name = "Button2",
                                  .caption = "Отмена",
                                  .bounds = {297, 114, 75, 25},
                                  .modalResult = ui::ModalResult::Cancel,
                                  .isCancel = true});
}

void TEntryForm::FocusPatternOnShow() {
  // Edit1 gets the focus each time the form is shown; the assignment replaces any earlier OnShow.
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
  // Keeps TEntryForm's border, centres on the screen and sets no focus on show.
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
  const struct {
    int number;
    const char* label;
  } fields[] = {{2, "Ключ в реестре"},   {3, "Название программы"},   {4, "Версия"},          {5, "Url для справки"},
                {1, "Издатель"},         {6, "Команда для удаления"}, {7, "Url о программе"}, {8, "Url для апдейта"},
                {9, "Контактный адрес"}, {10, "Контактный телефон"},  {11, "Путь установки"}};
  // Rows are 28 pixels apart from 8, labels 3 lower than their edits; the arrays are indexed by
  // number, not by row, so Labels[1] is the fifth row. The client height ends at 8 + 11 * 28 + 4 =
  // 320.
  int top = 8;
  for (const auto& f : fields) {
    std::string n = std::to_string(f.number);
    Labels[f.number] =
        ui::Make<ui::Label>(this, this, {.name = "Label" + n, .caption = f.label, .bounds = {8, top + 3}});
    Edits[f.number] = ui::Make<ui::Edit>(this, this, {.name = "Edit" + n, .bounds = {150, top, 330, 21}});
    top += 28;
  }
  SetClientSize(490, top + 4);
  // No button takes the Esc key here: the window closes itself.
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
  Label1 = ui::Make<ui::Label>(this, this, {.name = "Label1", .caption = "In", .bounds = {8, 8}});
  Label3 = ui::Make<ui::Label>(this, this, {.name = "Label3", .caption = "5", .bounds = {28, 8}});
  // Label3 holds the number of seconds in bold, between Label1 and Label4.
  ui::Font bold = Label3->GetFont();
  bold.bold = true;
  Label3->SetFont(bold);
  Label4 = ui::Make<ui::Label>(this, this, {.name = "Label4", .caption = "seconds", .bounds = {44, 8}});
  Label2 = ui::Make<ui::Label>(
      this, this, {.name = "Label2", .caption = "be automatically started scan process", .bounds = {8, 28}});
  Label5 = ui::Make<ui::Label>(
      this, this, {.name = "Label5", .caption = "For cancelling push button \"Cancel\" ! ", .bounds = {8, 48}});
  // Unlike TEntryForm's buttons, these get no modal result here.
  Button1 = ui::Make<ui::Button>(this, this, {.name = "Button1", .caption = "Ok", .bounds = {8, 76, 90, 25}});
  Button3 = ui::Make<ui::Button>(this, this, {.name = "Button3", .caption = "Stop", .bounds = {118, 76, 90, 25}});
  Button2 =
      ui::Make<ui::Button>(this, this, {.name = "Button2", .caption = "Stop and close", .bounds = {228, 76, 94, 25}});
}

}  // namespace cleanmanager
