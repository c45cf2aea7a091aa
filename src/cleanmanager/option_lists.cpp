// The option panes of the registry and disk pages and the history-list chooser: the controls the
// settings store keeps, with the rows designed into them.
#include "cleanmanager/builtin_rows.h"
#include "cleanmanager/lists_page.h"
#include "cleanmanager/mainform.h"
#include "cleanmanager/settings.h"

namespace cleanmanager {
namespace {

ui::ListView* OptionList(ui::Form* form, ui::Control* parent, const char* name, bool checkBoxes) {
  auto* list = new ui::ListView(form, parent, name);
  list->SetCheckBoxes(checkBoxes);
  return list;
}

struct Column {
  const char* caption;
  int width;
};

// The columns (of a pattern and its description) and the rows designed into the list, marked as built
// in; drawn once, when filled.
void FillOptionList(ui::ListView& list, std::initializer_list<Column> columns, std::span<const BuiltInRow> rows,
                    bool checked = true) {
  ui::UpdateScope update(list);
  for (const Column& column : columns) list.AddColumn(column.caption, column.width);
  for (const BuiltInRow& row : rows) {
    int index = list.AddItem(row.text, {row.description});
    list.SetItemData(index, kBuiltInRowMark);
    if (checked) list.SetChecked(index, true);
  }
}

ui::CheckBox* Box(ui::Form* form, ui::Control* parent, const char* name, const char* caption, int top,
                  bool checked) {
  auto* box = new ui::CheckBox(form, parent, name);
  box->SetCaption(caption);
  box->SetBounds(8, top, 440, 17);
  box->SetChecked(checked);
  return box;
}

ui::Label* MakeLabel(ui::Form* form, ui::Control* parent, const char* name, const char* caption, int top) {
  auto* label = new ui::Label(form, parent, name);
  label->SetCaption(caption);
  label->SetBounds(8, top, 440, 15);
  return label;
}

}  // namespace

void TForm1::BuildRegistryOptions() {
  PageControl2 = new ui::PageControl(this, RegPanel, "PageControl2");
  PageControl2->SetAlign(ui::Align::Client);
  TabSheet4 = new ui::TabSheet(this, PageControl2, "TabSheet4");
  TabSheet4->SetCaption("Что искать");
  TabSheet7 = new ui::TabSheet(this, PageControl2, "TabSheet7");
  TabSheet7->SetCaption("Исключения");
  TabSheet6 = new ui::TabSheet(this, PageControl2, "TabSheet6");
  TabSheet6->SetCaption("Дополнительно");

  ListView4 = OptionList(this, TabSheet4, "ListView4", true);
  ListView4->SetAlign(ui::Align::Client);
  ListView4->SetShowColumnHeaders(false);
  FillOptionList(*ListView4, {{"", 280}, {"", 220}}, RegistryCategoryRows());

  Label3 = MakeLabel(this, TabSheet7, "Label3", "Не проверять ключи содержащие в пути:", 6);
  Label3->SetAlign(ui::Align::Top);
  ListView9 = OptionList(this, TabSheet7, "ListView9", true);
  ListView9->SetAlign(ui::Align::Client);
  ListView9->SetSorted(true);
  FillOptionList(*ListView9, {{"Маска", 280}, {"Описание", 220}}, RegistryExclusionRows());

  CheckBox1 = Box(this, TabSheet6, "CheckBox1", "Подтверждение перед очисткой", 8, true);
  CheckBox2 = Box(this, TabSheet6, "CheckBox2", "Делать откат перед исправлением", 32, false);
  CheckBox2->SetVisible(false);
  PageControl2->SetActivePage(TabSheet4);
}

void TForm1::BuildDiskOptions() {
  PageControl1 = new ui::PageControl(this, FilesPanel, "PageControl1");
  PageControl1->SetAlign(ui::Align::Client);
  PageControl1->SetVisible(false);
  TabSheet1 = new ui::TabSheet(this, PageControl1, "TabSheet1");
  TabSheet1->SetCaption("Где искать");
  TabSheet2 = new ui::TabSheet(this, PageControl1, "TabSheet2");
  TabSheet2->SetCaption("Что искать");
  TabSheet3 = new ui::TabSheet(this, PageControl1, "TabSheet3");
  TabSheet3->SetCaption("Исключения");
  TabSheet5 = new ui::TabSheet(this, PageControl1, "TabSheet5");
  TabSheet5->SetCaption("Дополнительно");

  Label9 = MakeLabel(this, TabSheet1, "Label9", "Выберите диски для поиска:", 6);

  CheckBox8 = Box(this, TabSheet2, "CheckBox8", "Искать файлы по маске", 6, true);
  ListView7 = OptionList(this, TabSheet2, "ListView7", true);
  ListView7->SetBounds(8, 28, 440, 170);
  FillOptionList(*ListView7, {{"Mask", 120}, {"Description", 300}}, FileMaskRows());
  CheckBox6 = Box(this, TabSheet2, "CheckBox6", "Искать ярлыки на не существующие файлы", 206, true);
  CheckBox7 = Box(this, TabSheet2, "CheckBox7", "Искать файлы нулевой длины", 230, false);
  CheckBox9 = Box(this, TabSheet2, "CheckBox9", "Проверять ярлыки только в пользовательских папках", 254, true);

  CheckBox15 = Box(this, TabSheet3, "CheckBox15", "Пропускать системные файлы и только для чтения", 6, false);
  Label14 = MakeLabel(this, TabSheet3, "Label14", "Не проверять папки:", 30);
  ListView5 = OptionList(this, TabSheet3, "ListView5", true);
  ListView5->SetBounds(8, 48, 440, 100);
  FillOptionList(*ListView5, {{"Путь", 200}, {"Описание", 220}}, FolderExceptionRows());
  Label18 = MakeLabel(this, TabSheet3, "Label18", "Не проверять файлы:", 154);
  ListView6 = OptionList(this, TabSheet3, "ListView6", true);
  ListView6->SetBounds(8, 172, 440, 100);
  FillOptionList(*ListView6, {{"Файл", 200}, {"Описание", 220}}, FileExceptionRows());

  RadioButton1 = new ui::RadioButton(this, TabSheet5, "RadioButton1");
  RadioButton1->SetCaption("Удалять в корзину");
  RadioButton1->SetBounds(8, 8, 300, 17);
  RadioButton2 = new ui::RadioButton(this, TabSheet5, "RadioButton2");
  RadioButton2->SetCaption("Удалять совсем");
  RadioButton2->SetBounds(8, 32, 300, 17);
  RadioButton3 = new ui::RadioButton(this, TabSheet5, "RadioButton3");
  RadioButton3->SetCaption("Переместить в папку");
  RadioButton3->SetBounds(8, 56, 300, 17);
  RadioButton2->SetChecked(true);
  Edit5 = new ui::Edit(this, TabSheet5, "Edit5");
  Edit5->SetBounds(28, 80, 360, 21);
  Edit5->SetEnabled(false);
  CheckBox10 = Box(this, TabSheet5, "CheckBox10", "Выводить подтверждение перед очисткой", 112, true);
  PageControl1->SetActivePage(TabSheet1);
}

void TForm1::BuildListsPage() {
  MRUListView = OptionList(this, ListPanel, "MRUListView", false);
  MRUListView->SetAlign(ui::Align::Left);
  MRUListView->SetWidth(260);
  MRUListView->SetShowColumnHeaders(false);
  FillOptionList(*MRUListView, {{"", 240}}, HistoryListRows(), false);
  new ListsPage(*this);
}

}  // namespace cleanmanager
