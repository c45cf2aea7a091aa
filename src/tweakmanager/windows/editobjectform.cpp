/*
 * A modal editor for the parameter sections of one plug-in INI file, opened by Open with the file
 * and the names from [main] objects. Clicking a name clears the controls and loads that section.
 * Its Type picks one of six kinds, and ComboBox1Change then shows that kind's group box, refills
 * the value types and hides the registry fields for buttons and labels. The value type, through
 * ParametrTypeChange and the check-box handlers, decides which of the overlapping text and number
 * fields are seen. Each kind has its own default-or-offset pair, built by MakeOffset and kept in
 * KindOffsets by kind index. The ">>" buttons pass their key to the variant window; the "-" button
 * erases a section and its name from [main] objects, and these are the only writes to the file
 * made here.
 */
#include "tweakmanager/windows/editobjectform.h"

#include <algorithm>

#include "shared/split_list.h"
#include "sys/text.h"
#include "tweakmanager/windows/report.h"
#include "tweakmanager/windows/editor_parts.h"
#include "tweakmanager/windows/os_form.h"
#include "tweakmanager/model/plugin_editor.h"
#include "tweakmanager/program.h"
#include "ui/dialogs.h"

namespace tweakmanager {
namespace {

// Three parallel tables indexed by kind, 0 to 5: the name shown in ComboBox1, the Type value in
// the file and the kind's group-box name; for example, kind 2 is the number field, type
// "spinedit", group "RegSpinEdit".
constexpr const char* kKindNames[] = {"Переключатель - CheckBox",
                                      "Текстовое поле ввода - Edit",
                                      "Числовое поле ввода - SpinEdit",
                                      "Список - ComboBox",
                                      "Кнопка - Button",
                                      "Надпись - Label"};
constexpr const char* kKindTypes[] = {"checkbox", "edit", "spinedit", "combobox", "button", "label"};
constexpr const char* kKindGroupNames[] = {"RegCheckbox", "RegEdit",   "RegSpinEdit",
                                           "RegComboBox", "RegButton", "RegLabel"};
// The key path the cleared editor starts with.
constexpr const char* kDefaultKey = "\\Software\\Microsoft\\Windows\\CurrentVersion";

// The value types each kind offers.
std::vector<std::string> KindValueTypes(int kind) {
  // Indexed as in the kind tables; the button and label kinds, 4 and 5, have no registry value and
  // get an empty list.
  switch (kind) {
    case 0:
      return {"REG_SZ", "REG_DWORD", "REG_BINARY"};
    case 1:
      return {"REG_SZ"};
    case 2:
      return {"REG_DWORD"};
    case 3:
      return {"REG_SZ", "REG_DWORD"};
    default:
      return {};
  }
}

}  // namespace

// Builds one kind's "default" check box and left-offset spin edit at the given top, and hooks the
// box to OffsetBoxClick for that kind.
TEditObjectForm::OffsetControls TEditObjectForm::MakeOffset(ui::GroupBox* group, const std::string& name, int top) {
  // The check-box kind's pair has its designed names; the other kinds' are named after their group.
  OffsetControls pair;
  // For example, group name "RegEdit" gives "RegEditDefault" and "RegEditLeft"; the empty name
  // gives CheckBox4 and SpinEdit1.
  pair.box = ui::Make<ui::CheckBox>(
      this, group,
      {.name = name.empty() ? "CheckBox4" : name + "Default", .caption = "По умолчанию", .bounds = {8, top, 120, 17}});
  ui::Make<ui::Label>(this, group, {.caption = "Отступ слева", .bounds = {140, top - 2 + kCaptionDrop}});
  pair.offset = ui::Make<ui::SpinEdit>(
      this, group, {.name = name.empty() ? "SpinEdit1" : name + "Left", .bounds = {240, top - 2, 80, 21}});
  // The kind is the group's index in KindGroups, so the groups must exist before this runs; the
  // constructor makes all six first.
  int kind = static_cast<int>(std::find(KindGroups.begin(), KindGroups.end(), group) - KindGroups.begin());
  pair.box->OnClick = [this, kind] { OffsetBoxClick(kind); };
  return pair;
}

TEditObjectForm::TEditObjectForm(ui::Component* owner, TweakManager& tweakManager)
    : ui::Form(owner, "EditObjectForm"), program(tweakManager) {
  SetCaption(kDesignCaption);
  SetBorderStyle(ui::BorderStyle::Dialog);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetKeyPreview(true);
  SetClientSize(660, 520);

  GroupBox3 = ui::Make<ui::GroupBox>(this, this,
                                     {.name = "GroupBox3", .caption = "Список параметров", .bounds = {8, 8, 180, 504}});
  ListBox3 = new ui::ListBox(this, GroupBox3, "ListBox3");
  ListBox3->SetBounds(8, 20, 164, 440);
  ListBox3->OnClick = [this] { ListBox3Click(); };
  BitBtn7 = new ui::Button(this, GroupBox3, "BitBtn7");
  BitBtn7->SetCaption("-");
  BitBtn7->SetBounds(8, 468, 164, 25);
  BitBtn7->OnClick = [this] { BitBtn7Click(); };

  ui::Make<ui::Label>(this, this, {.caption = "Имя", .bounds = {196, 8 + kCaptionDrop}});
  Edit9 = new ui::Edit(this, this, "Edit9");
  Edit9->SetBounds(290, 8, 362, 21);
  ui::Make<ui::Label>(this, this, {.caption = "Подпись", .bounds = {196, 34 + kCaptionDrop}});
  Edit11 = new ui::Edit(this, this, "Edit11");
  Edit11->SetBounds(290, 34, 362, 21);
  Label9 = ui::Make<ui::Label>(this, this, {.caption = "Описание", .bounds = {196, 60 + kCaptionDrop}});
  Memo1 = new ui::Memo(this, this, "Memo1");
  Memo1->SetBounds(290, 60, 362, 44);

  Vidreestr = ui::Make<ui::GroupBox>(this, this, {.name = "Vidreestr", .bounds = {196, 108, 456, 404}});
  ui::Make<ui::Label>(this, Vidreestr, {.caption = "Тип объекта", .bounds = {8, 18 + kCaptionDrop}});
  ComboBox1 = new ui::ComboBox(this, Vidreestr, "ComboBox1");
  ComboBox1->SetBounds(120, 18, 250, 21);
  // Item order matches the kind index used throughout.
  ComboBox1->SetItems(std::vector<std::string>(std::begin(kKindNames), std::end(kKindNames)));
  ComboBox1->OnChange = [this] { ComboBox1Change(); };

  Panel1 = new ui::Panel(this, Vidreestr, "Panel1");
  Panel1->SetBounds(4, 44, 448, 142);
  Panel1->SetBevelOuter(ui::Bevel::None);
  ui::Make<ui::Label>(this, Panel1, {.caption = "Раздел для текущего юзера", .bounds = {4, 2 + kCaptionDrop}});
  // Both root-key lists offer RootKeyNames; ClearParameterEditor picks entry 1 in each.
  razdel =
      ui::Make<ui::ComboBox>(this, Panel1, {.name = "razdel", .bounds = {200, 2, 170, 21}, .items = RootKeyNames()});
  ui::Make<ui::Label>(this, Panel1, {.caption = "Ключ для текущего юзера", .bounds = {4, 26 + kCaptionDrop}});
  path = new ui::Edit(this, Panel1, "path");
  path->SetBounds(200, 26, 210, 21);
  ui::Make<ui::Label>(this, Panel1, {.caption = "Раздел для всех юзеров", .bounds = {4, 50 + kCaptionDrop}});
  ComboBox7 = ui::Make<ui::ComboBox>(this, Panel1,
                                     {.name = "ComboBox7", .bounds = {200, 50, 170, 21}, .items = RootKeyNames()});
  ui::Make<ui::Label>(this, Panel1, {.caption = "Ключ  для всех юзеров", .bounds = {4, 74 + kCaptionDrop}});
  Edit2 = new ui::Edit(this, Panel1, "Edit2");
  Edit2->SetBounds(200, 74, 210, 21);
  ui::Make<ui::Label>(this, Panel1, {.caption = "Имя параметра", .bounds = {4, 98 + kCaptionDrop}});
  parametrname = new ui::Edit(this, Panel1, "parametrname");
  parametrname->SetBounds(200, 98, 210, 21);
  ui::Make<ui::Label>(this, Panel1, {.caption = "Тип параметра", .bounds = {4, 122 + kCaptionDrop}});
  ParametrType = new ui::ComboBox(this, Panel1, "ParametrType");
  ParametrType->SetBounds(200, 120, 170, 21);
  ParametrType->OnChange = [this] { ParametrTypeChange(); };

  // ">>" beside a field offers the values other plug-ins give its key.
  auto variant = [this](ui::Control* parent, const char* name, const char* key, int left, int top) {
    // Each button is recorded with its key in VariantButtons, and its click passes its own copy of
    // the key.
    VariantButtons.emplace_back(ui::Make<ui::Button>(this, parent,
                                                     {.name = name,
                                                      .caption = ">>",
                                                      .bounds = {left, top, 30, 21},
                                                      .onClick = [this, k = std::string(key)] { ShowVariants(k); }}),
                                key);
  };
  variant(Panel1, "BitBtn8", "rootkey", 414, 2);
  variant(Panel1, "BitBtn9", "KeyPath", 414, 26);
  variant(Panel1, "BitBtn10", "RootkeyAllUsers", 414, 50);
  variant(Panel1, "BitBtn11", "KeypathAllusers", 414, 74);
  variant(Panel1, "BitBtn13", "Valname", 414, 98);
  variant(Panel1, "BitBtn14", "Valtype", 414, 120);

  for (int i = 0; i < kKinds; ++i)
    KindGroups[i] = ui::Make<ui::GroupBox>(this, Vidreestr, {.name = kKindGroupNames[i], .bounds = {4, 190, 448, 208}});
  ui::GroupBox* box = KindGroups[0];
  ui::Make<ui::Label>(this, box, {.caption = "Работа", .bounds = {8, 16 + kCaptionDrop}});
  ComboBox6 = new ui::ComboBox(this, box, "ComboBox6");
  ComboBox6->SetBounds(80, 16, 200, 21);
  // Index 0 works with a value, 1 with a whole key; LoadParameterIntoEditor picks 1 when
  // delete_key is true.
  ComboBox6->SetItems({"Работа с переменной", "Работа с ключом"});
  ComboBox6->OnChange = [this] { ComboBox6Change(); };

  // The value group and the key group (GroupBox11) have the same bounds, and ComboBox6Change shows
  // one of them.
  GroupBox10 = ui::Make<ui::GroupBox>(this, box, {.name = "GroupBox10", .bounds = {4, 42, 440, 132}});
  CheckBox1 = new ui::CheckBox(this, GroupBox10, "CheckBox1");
  CheckBox1->SetCaption("Знач. при Вкл.");
  CheckBox1->SetBounds(8, 16, 130, 17);
  CheckBox1->OnClick = [this] { CheckBox1Click(); };
  Edit10 = new ui::Edit(this, GroupBox10, "Edit10");
  Edit10->SetBounds(150, 14, 200, 21);
  // The text and number fields for the on-value sit in the same place; ParametrTypeChange shows
  // the number field for REG_DWORD only.
  SpinEdit4 = new ui::SpinEdit(this, GroupBox10, "SpinEdit4");
  SpinEdit4->SetBounds(150, 14, 120, 21);
  variant(GroupBox10, "BitBtn12", "ValTrue", 400, 14);
  CheckBox2 = new ui::CheckBox(this, GroupBox10, "CheckBox2");
  CheckBox2->SetCaption("Знач. при Выкл.");
  CheckBox2->SetBounds(8, 42, 130, 17);
  CheckBox2->OnClick = [this] { CheckBox2Click(); };
  Edit1 = new ui::Edit(this, GroupBox10, "Edit1");
  Edit1->SetBounds(150, 40, 200, 21);
  SpinEdit6 = new ui::SpinEdit(this, GroupBox10, "SpinEdit6");
  SpinEdit6->SetBounds(150, 40, 120, 21);
  // Label3 takes the off-value's place when CheckBox2 is clear (see CheckBox2Click).
  Label3 = new ui::Label(this, GroupBox10, "Label3");
  Label3->SetCaption("Удалять переменую");
  Label3->SetLeft(150);
  Label3->SetTop(44);
  variant(GroupBox10, "BitBtn15", "ValFalse", 400, 40);
  CheckBox3 = new ui::CheckBox(this, GroupBox10, "CheckBox3");
  CheckBox3->SetCaption("Знач. по умолч.");
  CheckBox3->SetBounds(8, 68, 130, 17);
  CheckBox3->OnClick = [this] { CheckBox3Click(); };
  RadioButton3 = new ui::RadioButton(this, GroupBox10, "RadioButton3");
  RadioButton3->SetCaption("Вкл.");
  RadioButton3->SetBounds(150, 68, 60, 17);
  RadioButton4 = new ui::RadioButton(this, GroupBox10, "RadioButton4");
  RadioButton4->SetCaption("Выкл.");
  RadioButton4->SetBounds(220, 68, 60, 17);
  variant(GroupBox10, "BitBtn16", "default", 400, 66);
  // Shown, with SpinEdit5, only for REG_BINARY.
  Label5 = new ui::Label(this, GroupBox10, "Label5");
  Label5->SetCaption("Размер двоичного значения");
  Label5->SetLeft(8);
  Label5->SetTop(98);
  SpinEdit5 = new ui::SpinEdit(this, GroupBox10, "SpinEdit5");
  SpinEdit5->SetBounds(200, 96, 80, 21);
  variant(GroupBox10, "BitBtn18", "Valtype", 400, 96);

  GroupBox11 = ui::Make<ui::GroupBox>(this, box, {.name = "GroupBox11", .bounds = {4, 42, 440, 132}});
  RadioButton1 = new ui::RadioButton(this, GroupBox11, "RadioButton1");
  RadioButton1->SetCaption("Удалять ключ при включеном параметре");
  RadioButton1->SetBounds(8, 20, 400, 17);
  RadioButton2 = new ui::RadioButton(this, GroupBox11, "RadioButton2");
  RadioButton2->SetCaption("Удалять ключ при выключеном параметре");
  RadioButton2->SetBounds(8, 44, 400, 17);
  // The value's group until an object that works with its key is loaded (ComboBox6Change).
  ComboBox6->SetItemIndex(0);
  GroupBox11->SetVisible(false);

  // Kind 0's pair sits at 182, below the value and key groups, which end at 42 + 132 = 174.
  KindOffsets[0] = MakeOffset(box, "", 182);
  // Aliases, under the designed names, for kind 0's pair.
  CheckBox4 = KindOffsets[0].box;
  SpinEdit1 = KindOffsets[0].offset;

  // The list kind's default value.
  ui::GroupBox* list = KindGroups[3];
  ui::Make<ui::Label>(this, list, {.caption = "Знач. по умолч.", .bounds = {8, 16 + kCaptionDrop}});
  ComboDefaultText = new ui::Edit(this, list, "ComboDefaultText");
  ComboDefaultText->SetBounds(150, 16, 200, 21);
  // Like the on-value fields, these two overlap, and the value type decides which one shows.
  ComboDefaultNumber = new ui::SpinEdit(this, list, "ComboDefaultNumber");
  ComboDefaultNumber->SetBounds(150, 16, 120, 21);
  for (int kind = 1; kind < kKinds; ++kind)
    KindOffsets[kind] = MakeOffset(KindGroups[kind], kKindGroupNames[kind], kind == 3 ? 46 : 18);

  // Escape closes; unlike in the plug-in editor, Enter is not handled.
  OnKeyDown = [this](WORD& key, ui::ShiftState) {
    if (key == VK_ESCAPE) {
      key = 0;
      Close();
    }
  };
  // Comes last because clearing runs ComboBox1Change and ParametrTypeChange, which touch controls
  // from every group.
  ClearParameterEditor();
}

void TEditObjectForm::Open(sys::IniFile& file, const std::vector<std::string>& names) {
  // Only a pointer is kept: the file belongs to the caller and must stay alive while this form
  // reads it, until the next Open.
  file_ = &file;
  ListBox3->SetItems(names);
  // The first name is selected when there is one; with none, ListBox3Click just clears the editor.
  if (ListBox3->Count() > 0) ListBox3->SetItemIndex(0);
  ListBox3Click();
}

void TEditObjectForm::ListBox3Click() {
  // Clearing before loading resets the shared controls, so keys the next section lacks show the
  // defaults.
  ClearParameterEditor();
  int row = ListBox3->ItemIndex();
  if (file_ && row >= 0) LoadParameterIntoEditor(ListBox3->ItemText(row));
}

void TEditObjectForm::ClearParameterEditor() {
  Edit9->SetText("NoName");
  Edit11->SetText("NoTitle");
  Memo1->Clear();
  ComboBox1->SetItemIndex(0);
  ComboBox1Change();
  // Entry 1 of RootKeyNames for both root keys, with kDefaultKey as the per-user path.
  razdel->SetItemIndex(1);
  path->SetText(kDefaultKey);
  ComboBox7->SetItemIndex(1);
  Edit2->SetText("");
  parametrname->SetText("NoParametrName");
  // Kind 0 is set first because ComboBox1Change refills this list; index 1 of REG_SZ, REG_DWORD,
  // REG_BINARY is REG_DWORD.
  ParametrType->SetItemIndex(1);
  ParametrTypeChange();
}

void TEditObjectForm::LoadParameterIntoEditor(const std::string& s) {
  const sys::IniFile& f = *file_;
  const std::string& language = program.Language().Name();
  Edit9->SetText(s);
  // Description and title live in the section named after the language, under the parameter's name
  // plus "_info" and "_title".
  Memo1->SetText(f.ReadString(language, s + "_info", ""));
  Edit11->SetText(f.ReadString(language, s + "_title", ""));

  // Lower-cased before matching; an unknown or missing Type leaves kind 0, so "SpinEdit" gives
  // kind 2 and "slider" gives 0.
  std::string type = sys::LowerCase(f.ReadString(s, "Type", ""));
  int kind = 0;
  for (int i = 0; i < kKinds; ++i)
    if (type == kKindTypes[i]) kind = i;
  ComboBox1->SetItemIndex(kind);
  // Runs before the value type is set, because it refills ParametrType for this kind.
  ComboBox1Change();

  // A missing root key reads as HKEY_CURRENT_USER.
  SelectText(*razdel, f.ReadString(s, "RootKey", "HKEY_CURRENT_USER"));
  path->SetText(f.ReadString(s, "KeyPath", ""));
  SelectText(*ComboBox7, f.ReadString(s, "RootKeyAllUsers", "HKEY_CURRENT_USER"));
  Edit2->SetText(f.ReadString(s, "KeyPathAllUsers", ""));
  parametrname->SetText(f.ReadString(s, "ValName", ""));

  std::string valueType = sys::UpperCase(f.ReadString(s, "ValType", "REG_SZ"));
  // Anything but REG_DWORD or REG_BINARY counts as REG_SZ; for example, "reg_expand_sz" becomes
  // "REG_EXPAND_SZ" and then "REG_SZ".
  if (valueType != "REG_DWORD" && valueType != "REG_BINARY") valueType = "REG_SZ";
  SelectText(*ParametrType, valueType);
  // If the kind's list lacks the type and no item ends up selected, the first item is taken; for
  // example, REG_DWORD for the text-field kind, whose list holds only REG_SZ.
  if (ParametrType->ItemIndex() < 0) ParametrType->SetItemIndex(0);
  ParametrTypeChange();

  // Every kind's offset: "Left" given, or the default 8.
  OffsetControls& offset = KindOffsets[kind];
  // With no "Left" key the default box is checked and OffsetBoxClick then sets 8; with "Left" the
  // box is cleared and its value shown.
  bool left = f.ValueExists(s, "Left");
  offset.box->SetChecked(!left);
  if (left) offset.offset->SetValue(static_cast<int>(f.ReadInteger(s, "Left", 0)));
  OffsetBoxClick(kind);
  // The list kind's default is read both as text and as a number; the value type decides which
  // field is seen.
  if (kind == 3) {
    ComboDefaultText->SetText(f.ReadString(s, "default", ""));
    ComboDefaultNumber->SetValue(static_cast<int>(f.ReadInteger(s, "default", 0)));
  }
  // Only the check-box kind has on, off and default values.
  if (kind != 0) return;

  ComboBox6->SetItemIndex(f.ReadBool(s, "delete_key", false) ? 1 : 0);
  ComboBox6Change();
  // For one value key, the box shows whether the key exists and both fields are reset. A present
  // value goes to the number field for REG_DWORD, to the text field as a decimal for REG_BINARY
  // (16 shows "16"), and to the text field as read otherwise.
  auto value = [&](const char* key, ui::CheckBox* box, ui::Edit* text, ui::SpinEdit* number) {
    bool present = f.ValueExists(s, key);
    box->SetChecked(present);
    text->SetText("");
    number->SetValue(0);
    if (!present) return;
    if (valueType == "REG_DWORD")
      number->SetValue(static_cast<int>(f.ReadInteger(s, key, 0)));
    else if (valueType == "REG_BINARY")
      text->SetText(std::to_string(f.ReadInteger(s, key, 0)));
    else
      text->SetText(f.ReadString(s, key, ""));
  };
  value("Valtrue", CheckBox1, Edit10, SpinEdit4);
  // Each handler runs after its box is set, so the fields' enabled and visible states follow the
  // loaded values.
  CheckBox1Click();
  value("Valfalse", CheckBox2, Edit1, SpinEdit6);
  CheckBox2Click();
  bool hasDefault = f.ValueExists(s, "default");
  CheckBox3->SetChecked(hasDefault);
  // Without a default key the Off button is chosen, while the cleared CheckBox3 disables both
  // buttons.
  bool on = hasDefault && f.ReadBool(s, "default", false);
  RadioButton3->SetChecked(on);
  RadioButton4->SetChecked(!on);
  CheckBox3Click();
  // Binary size defaults to 4 when Binsize is missing; for other types SpinEdit5 is left
  // unchanged.
  if (valueType == "REG_BINARY") SpinEdit5->SetValue(static_cast<int>(f.ReadInteger(s, "Binsize", 4)));
}

void TEditObjectForm::BitBtn7Click() {
  int row = ListBox3->ItemIndex();
  if (!file_ || row < 0) return;
  // Message 18 asks the question, message 9 is the title; only Yes goes on.
  if (ui::CurrentDialogs().MessageDialog(program.Message(18), program.Message(9), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  std::string section = ListBox3->ItemText(row);
  // A failed erase shows message 135 and leaves the file's object list and ListBox3 unchanged.
  if (!file_->EraseSection(section)) {
    ReportFailure(program, 135, "\r\n" + file_->FileName());
    return;
  }
  // The name leaves [main] objects too, so the plug-in names no section that is gone.
  std::vector<std::string> objects = shared::SplitToList(file_->ReadString("main", "objects", ""), ',');
  // Names are trimmed and compared ignoring case; for example, objects "a, B" with section "b"
  // keeps only "a".
  std::erase_if(objects, [&](const std::string& name) { return sys::SameText(sys::Trim(name), section); });
  // A failed write is reported, but the row still goes, because the section itself is already
  // erased.
  if (!file_->WriteString("main", "objects", JoinWithCommas(objects)))
    ReportFailure(program, 135, "\r\n" + file_->FileName());
  ListBox3->DeleteItem(row);
  ClearParameterEditor();
}

void TEditObjectForm::ComboBox1Change() {
  // Items follow kind order, so the index is the kind.
  int kind = ComboBox1->ItemIndex();
  for (int i = 0; i < kKinds; ++i) KindGroups[i]->SetVisible(i == kind);
  ParametrType->SetItems(KindValueTypes(kind));
  // Buttons and labels, kinds 4 and 5, write no registry value, so the description, its label and
  // the key fields are hidden for them.
  bool registry = kind != 4 && kind != 5;
  Memo1->SetVisible(registry);
  Label9->SetVisible(registry);
  Panel1->SetVisible(registry);
  // Every kind change selects the first value type; a loaded ValType is selected after this.
  ParametrType->SetItemIndex(0);
  ParametrTypeChange();
}

void TEditObjectForm::ParametrTypeChange() {
  std::string type = ParametrType->Caption();
  // REG_DWORD swaps the text fields for spin edits, and REG_BINARY adds the size row.
  bool number = type == "REG_DWORD";
  Edit10->SetVisible(!number);
  SpinEdit4->SetVisible(number);
  Label5->SetVisible(type == "REG_BINARY");
  SpinEdit5->SetVisible(type == "REG_BINARY");
  ComboDefaultText->SetVisible(!number);
  ComboDefaultNumber->SetVisible(number);
  // The off-value's field depends on both the type and CheckBox2, so it is recomputed here.
  CheckBox2Click();
}

void TEditObjectForm::ComboBox6Change() {
  // Index 1 works on a key, which has no value name or type, so those two controls are disabled.
  bool keyForm = ComboBox6->ItemIndex() == 1;
  parametrname->SetEnabled(!keyForm);
  ParametrType->SetEnabled(!keyForm);
  GroupBox11->SetVisible(keyForm);
  GroupBox10->SetVisible(!keyForm);
}

void TEditObjectForm::CheckBox1Click() {
  Edit10->SetEnabled(CheckBox1->Checked());
  SpinEdit4->SetEnabled(CheckBox1->Checked());
}

void TEditObjectForm::CheckBox2Click() {
  bool on = CheckBox2->Checked();
  bool number = ParametrType->Caption() == "REG_DWORD";
  // Only a checked off-value shows a field: the spin edit for REG_DWORD, the edit otherwise; when
  // unchecked, Label3 shows instead.
  Edit1->SetVisible(on && !number);
  SpinEdit6->SetVisible(on && number);
  Label3->SetVisible(!on);
}

void TEditObjectForm::CheckBox3Click() {
  RadioButton3->SetEnabled(CheckBox3->Checked());
  RadioButton4->SetEnabled(CheckBox3->Checked());
}

void TEditObjectForm::OffsetBoxClick(int kind) {
  const OffsetControls& pair = KindOffsets[kind];
  // A checked default box disables the offset and resets it to 8; unchecked, the value is left for
  // editing.
  pair.offset->SetEnabled(!pair.box->Checked());
  if (pair.box->Checked()) pair.offset->SetValue(8);
}

void TEditObjectForm::ShowVariants(const std::string& key) {
  // Needs an open file; the variant window gets the file, the parameter name from Edit9 and the
  // key.
  if (!file_) return;
  Tos_Form& variants = *program.forms.os_Form;
  variants.LoadKey(*file_, Edit9->Text(), key);
  ui::CurrentDialogs().ShowModal(variants);
}

}  // namespace tweakmanager
