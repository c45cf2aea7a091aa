// Controls and menus made from their creation arguments: what each argument gives, as the setters do.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "support/menu_entries.h"
#include "support/pump.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/groupbox.h"
#include "ui/label.h"
#include "ui/listview.h"
#include "ui/menu.h"
#include "ui/panel.h"
#include "ui/progressbar.h"
#include "ui/radiobutton.h"
#include "ui/shortcut.h"
#include "ui/spinedit.h"

namespace {

// Each control is made with ui::Make and a block of named arguments. The test then checks the same
// getters that the setters would have changed.
TEST(CreationArgs, ControlsTakeTheirArgumentsAsTheirSettersGiveThem) {
  ui::Form form(nullptr, "ArgsForm");
  form.SetClientSize(400, 300);
  std::vector<std::string> clicks;
  // bounds are left, top, width and height, as Left 10 and Height 30 show.
  auto* ok = ui::Make<ui::Button>(&form, {.name = "Ok",
                                          .caption = "OK",
                                          .bounds = {10, 20, 90, 30},
                                          .hint = "Keeps it",
                                          .modalResult = ui::ModalResult::Ok,
                                          .isDefault = true,
                                          .onClick = [&] { clicks.push_back("ok"); }});
  auto* cancel = ui::Make<ui::Button>(&form, {.name = "Cancel", .caption = "Cancel", .isCancel = true});
  EXPECT_EQ(form.FindComponent("Ok"), ok);
  EXPECT_EQ(ok->Caption(), "OK");
  EXPECT_EQ(ok->Hint(), "Keeps it");
  EXPECT_EQ(ok->Left(), 10);
  EXPECT_EQ(ok->Height(), 30);
  // The default and cancel buttons are read only after the form is shown.
  form.Show();
  EXPECT_EQ(form.DefaultButton(), ok);
  EXPECT_EQ(form.CancelButton(), cancel);
  // No bounds: the control's own size where it was made.
  EXPECT_EQ(cancel->Width(), 75);
  EXPECT_EQ(cancel->Left(), 0);
  // Click is expected to set the form's result from modalResult and also run onClick.
  ok->Click();
  EXPECT_EQ(form.GetModalResult(), ui::ModalResult::Ok);
  EXPECT_EQ(clicks, std::vector<std::string>{"ok"});

  // With autoSize off, the label keeps its width of 300. The default label shrinks to its text but
  // keeps its top of 30.
  auto* fixed = ui::Make<ui::Label>(
      &form, {.name = "Fixed", .caption = "A long text", .bounds = {5, 6, 300, 17}, .autoSize = false});
  auto* sized = ui::Make<ui::Label>(&form, {.name = "Sized", .caption = "A long text", .bounds = {5, 30, 300, 17}});
  EXPECT_EQ(fixed->Width(), 300);
  EXPECT_LT(sized->Width(), 300);
  EXPECT_EQ(sized->Top(), 30);
  // Wrapping keeps the width of 40 and grows the height past one line.
  auto* wrapped = ui::Make<ui::Label>(
      &form,
      {.name = "Wrapped", .caption = "one two three four five six", .bounds = {5, 60, 40, 10}, .wordWrap = true});
  EXPECT_EQ(wrapped->Width(), 40);
  EXPECT_GT(wrapped->Height(), sized->Height());

  auto* edit = ui::Make<ui::Edit>(&form, {.name = "Edit", .text = "typed", .readOnly = true});
  EXPECT_EQ(edit->Text(), "typed");
  EXPECT_TRUE(edit->ReadOnly());
  auto* box = ui::Make<ui::CheckBox>(
      &form, {.name = "Box", .caption = "Check", .checked = true, .onClick = [&] { clicks.push_back("box"); }});
  EXPECT_TRUE(box->Checked());
  // The click unchecks the box that was made checked and, after the pump, runs its onClick.
  SendMessageW(box->Handle(), BM_CLICK, 0, 0);
  uitest::Pump();
  EXPECT_FALSE(box->Checked());
  EXPECT_EQ(clicks.back(), "box");
  auto* combo = ui::Make<ui::ComboBox>(&form, {.name = "Combo", .items = {"a", "b"}});
  EXPECT_EQ(combo->Items(), (std::vector<std::string>{"a", "b"}));
  // Both buttons are made checked under the same parent. The one made later is expected to win.
  auto* first = ui::Make<ui::RadioButton>(
      &form, {.name = "First", .caption = "First", .bounds = {200, 10, 90, 17}, .checked = true});
  auto* second = ui::Make<ui::RadioButton>(
      &form, {.name = "Second", .caption = "Second", .checked = true, .onClick = [&] { clicks.push_back("radio"); }});
  EXPECT_EQ(first->Caption(), "First");
  EXPECT_EQ(first->Left(), 200);
  EXPECT_FALSE(first->Checked());  // the one checked last of the parent's buttons
  EXPECT_TRUE(second->Checked());
  SendMessageW(second->Handle(), BM_CLICK, 0, 0);
  uitest::Pump();
  EXPECT_EQ(clicks.back(), "radio");
  // The bottom dock stretches the zero width and keeps the height of 16. barColor is stored
  // exactly as given.
  auto* bar = ui::Make<ui::ProgressBar>(
      &form,
      {.name = "Bar", .bounds = {0, 0, 0, 16}, .align = ui::Align::Bottom, .smooth = true, .barColor = 0x00FF0000});
  EXPECT_EQ(bar->Height(), 16);
  EXPECT_EQ(bar->GetAlign(), ui::Align::Bottom);
  EXPECT_EQ(bar->BarColor(), 0x00FF0000u);
  EXPECT_NE(GetWindowLongW(bar->Handle(), GWL_STYLE) & PBS_SMOOTH, 0);
  auto* spin = ui::Make<ui::SpinEdit>(&form, {.name = "Spin", .bounds = {10, 20, 80, 21}, .minimum = 1, .maximum = 50});
  EXPECT_EQ(spin->MinValue(), 1);
  EXPECT_EQ(spin->MaxValue(), 50);
  EXPECT_EQ(spin->Left(), 10);
  EXPECT_EQ(spin->Width(), 80);  // the arrows within
  // 99 is above the maximum, so the value is clamped to 50.
  spin->SetValue(99);
  EXPECT_EQ(spin->Value(), 50);

  // The top panel takes 40 pixels, so the group that fills the client area starts at 40.
  auto* panel = ui::Make<ui::Panel>(
      &form, {.name = "Top", .bounds = {0, 0, 0, 40}, .align = ui::Align::Top, .bevelOuter = ui::Bevel::None});
  auto* group = ui::Make<ui::GroupBox>(&form, {.name = "Rest", .caption = "Rest", .align = ui::Align::Client});
  EXPECT_EQ(panel->Height(), 40);
  EXPECT_EQ(panel->Width(), form.ClientWidth());
  EXPECT_EQ(panel->BevelOuter(), ui::Bevel::None);
  EXPECT_EQ(group->Top(), 40);
  EXPECT_EQ(group->Caption(), "Rest");
  // Made hidden, a docked panel takes no room until it shows.
  auto* later =
      ui::Make<ui::Panel>(&form, {.name = "Later", .bounds = {0, 0, 0, 30}, .align = ui::Align::Top, .visible = false});
  EXPECT_FALSE(later->Visible());
  EXPECT_EQ(GetWindowLongW(later->Handle(), GWL_STYLE) & WS_VISIBLE, 0);
  EXPECT_EQ(group->Top(), 40);
  // Once shown, the hidden panel docks below the first one at 40 and pushes the group down by its
  // 30, to 70.
  later->SetVisible(true);
  EXPECT_EQ(later->Top(), 40);
  EXPECT_EQ(group->Top(), 70);
  // The list is made inside the group, not the form. The second column is given no width.
  auto* list = ui::Make<ui::ListView>(
      group,
      {.name = "List", .align = ui::Align::Client, .showColumnHeaders = false, .columns = {{"Name", 120}, {"Path"}}});
  EXPECT_EQ(list->Parent(), group);
  EXPECT_EQ(list->GetAlign(), ui::Align::Client);
  EXPECT_EQ(list->ColumnCount(), 2);
  EXPECT_EQ(list->ColumnCaption(0), "Name");
  EXPECT_EQ(list->ColumnWidth(0), 120);
}

TEST(CreationArgs, MenusAreMadeFromTheirData) {
  ui::Form form(nullptr, "MenuForm");
  ui::MainMenu menu(&form, "Menu");
  ui::MenuItem *file = nullptr, *exit = nullptr, *option = nullptr, *hidden = nullptr;
  int exits = 0;
  // The entries nest as data. Each .item pointer is filled with the item that was made.
  menu.Items().Add(
      {{.name = "File1",
        .caption = "File",
        .item = &file,
        .items = {
            {.name = "Option1", .caption = "Option", .autoCheck = true, .item = &option},
            {.name = "N1", .caption = "-"},
            {.name = "Hidden1", .caption = "Hidden", .shortCut = "F5", .visible = false, .item = &hidden},
            {.name = "Exit1", .caption = "Exit", .shortCut = "Ctrl+Q", .item = &exit, .onClick = [&] { ++exits; }}}}});
  form.SetMenu(&menu);
  ASSERT_TRUE(file && exit && option && hidden);
  // The system's menus hold what was made, each item with its access key, the hidden one left out.
  EXPECT_EQ(uitest::MenuEntries(menu.Handle()), std::vector<std::string>{"&File"});
  EXPECT_EQ(GetSubMenu(menu.Handle(), 0), file->Handle());
  // The separator shows as an empty entry, and the shortcut text follows a tab. The hidden item is
  // left out, so the system menu has three entries for four items.
  EXPECT_EQ(uitest::MenuEntries(file->Handle()), (std::vector<std::string>{"&Option", "", "&Exit\tCtrl+Q"}));
  ASSERT_EQ(file->Items().size(), 4u);
  EXPECT_EQ(file->Items()[3], exit);
  EXPECT_TRUE(file->Items()[1]->IsSeparator());
  EXPECT_EQ(form.FindComponent("Exit1"), exit);
  EXPECT_FALSE(hidden->Visible());
  // The hidden item is still in the menu's data and can be found by its shortcut.
  EXPECT_EQ(menu.FindItem(ui::TextToShortCut("F5")), hidden);
  EXPECT_TRUE(menu.IsShortCut(ui::TextToShortCut("Ctrl+Q")));
  // Nothing clicked Exit directly. The test expects IsShortCut to run the matching item's onClick,
  // which makes exits 1.
  EXPECT_EQ(exits, 1);
  option->Click();
  // autoCheck makes Click toggle the check.
  EXPECT_TRUE(option->Checked());
  // More items come after those the item has.
  file->Add({{.name = "Last1", .caption = "Last"}});
  // Add appends after the existing four items.
  EXPECT_EQ(file->Items().back()->Caption(), "Last");
  EXPECT_EQ(uitest::MenuEntries(file->Handle()), (std::vector<std::string>{"&Option", "", "&Exit\tCtrl+Q", "&Last"}));
}

}  // namespace
