/*
 * Builds the disk page's options pane the way the main window lays it out, so tests can host the
 * page on a form of their own. A page control, hidden and docked at the bottom of the files panel,
 * gets four tabs. The second tab holds the mask list and the search-kind boxes, and the third
 * holds the skip box and the folder and file exception lists. The last tab holds the three removal
 * modes, the move folder edit and the confirm box. The controls come back as pointers in
 * DiskOptionControls for the page to read and write.
 */
#include "disk_options_fixture.h"

namespace cleanmanager {
namespace {

// Each box sits at x 8 and the given top on a 420 by 17 strip, so callers choose only its vertical
// place, caption and first check.
ui::CheckBox* Box(ui::Component* owner, ui::Control* parent, const char* name, const char* caption, int top,
                  bool checked) {
  auto* box = new ui::CheckBox(owner, parent, name);
  box->SetCaption(caption);
  box->SetBounds(8, top, 420, 17);
  box->SetChecked(checked);
  return box;
}

// Two columns 200 and 220 wide; the rows carry check boxes, which the page reads as each entry's
// checked state.
ui::ListView* OptionList(ui::Component* owner, ui::Control* parent, const char* name, int top, int height,
                         const char* first, const char* second) {
  auto* list = new ui::ListView(owner, parent, name);
  list->SetBounds(8, top, 440, height);
  list->SetCheckBoxes(true);
  list->AddColumn(first, 200);
  list->AddColumn(second, 220);
  return list;
}

}  // namespace

DiskOptionControls BuildDiskOptions(ui::Component* owner, ui::Panel* filesPanel) {
  DiskOptionControls c;
  c.PageControl1 = new ui::PageControl(owner, filesPanel, "PageControl1");
  c.PageControl1->SetAlign(ui::Align::Bottom);
  c.PageControl1->SetHeight(160);
  c.PageControl1->SetVisible(false);
  c.TabSheet1 = new ui::TabSheet(owner, c.PageControl1, "TabSheet1");
  c.TabSheet1->SetCaption("Где искать");
  c.TabSheet2 = new ui::TabSheet(owner, c.PageControl1, "TabSheet2");
  c.TabSheet2->SetCaption("Что искать");
  c.TabSheet3 = new ui::TabSheet(owner, c.PageControl1, "TabSheet3");
  c.TabSheet3->SetCaption("Исключения");
  c.TabSheet5 = new ui::TabSheet(owner, c.PageControl1, "TabSheet5");
  c.TabSheet5->SetCaption("Дополнительно");
  c.CheckBox8 = Box(owner, c.TabSheet2, "CheckBox8", "Искать файлы по маске", 6, true);
  c.ListView7 = OptionList(owner, c.TabSheet2, "ListView7", 28, 170, "Mask", "Description");
  c.CheckBox6 = Box(owner, c.TabSheet2, "CheckBox6", "Искать ярлыки на не существующие файлы", 206, true);
  c.CheckBox7 = Box(owner, c.TabSheet2, "CheckBox7", "Искать файлы нулевой длины", 230, false);
  c.CheckBox9 = Box(owner, c.TabSheet2, "CheckBox9", "Проверять ярлыки только в пользовательских папках", 254, true);
  c.CheckBox15 = Box(owner, c.TabSheet3, "CheckBox15", "Пропускать системные файлы и только для чтения", 6, false);
  c.ListView5 = OptionList(owner, c.TabSheet3, "ListView5", 48, 100, "Путь", "Описание");
  c.ListView6 = OptionList(owner, c.TabSheet3, "ListView6", 172, 100, "Файл", "Описание");
  c.RadioButton1 = new ui::RadioButton(owner, c.TabSheet5, "RadioButton1");
  c.RadioButton1->SetCaption("Удалять в корзину");
  c.RadioButton1->SetBounds(8, 8, 300, 17);
  c.RadioButton2 = new ui::RadioButton(owner, c.TabSheet5, "RadioButton2");
  c.RadioButton2->SetCaption("Удалять совсем");
  c.RadioButton2->SetBounds(8, 32, 300, 17);
  c.RadioButton3 = new ui::RadioButton(owner, c.TabSheet5, "RadioButton3");
  c.RadioButton3->SetCaption("Переместить в папку");
  c.RadioButton3->SetBounds(8, 56, 300, 17);
  c.RadioButton2->SetChecked(true);
  c.Edit5 = new ui::Edit(owner, c.TabSheet5, "Edit5");
  c.Edit5->SetBounds(28, 80, 360, 21);
  // The folder edit starts disabled; choosing the move mode enables it.
  c.Edit5->SetEnabled(false);
  c.CheckBox10 = Box(owner, c.TabSheet5, "CheckBox10", "Выводить подтверждение перед очисткой", 112, true);
  // TabSheet1 gets no controls here but is the tab shown first.
  c.PageControl1->SetActivePage(c.TabSheet1);
  return c;
}

}  // namespace cleanmanager
