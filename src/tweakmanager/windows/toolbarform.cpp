/*
 * Builds the tool-bar settings dialog: a checked list with one row per entry of kToolBarControls,
 * and a button-size combo box. FillRows takes each row's caption and image from the main window's
 * tool buttons when that window exists, then ShowSettings copies program.settings.toolBarButtons
 * and toolBarIconSize onto the controls. Checking a row or choosing a size writes the setting
 * first and then applies it to the main tool bar. Default goes back to large buttons with every
 * row checked.
 */
#include "tweakmanager/windows/toolbarform.h"

#include "shared/language_applier.h"
#include "tweakmanager/program.h"
#include "tweakmanager/settings.h"
#include "tweakmanager/windows/mainform.h"
#include "tweakmanager/windows/settings_window.h"

namespace tweakmanager {
namespace {

// Row text for a null name in kToolBarControls, which marks a separator slot.
constexpr const char* kSeparatorRow = "---------------------------------------------";

}  // namespace

TToolBarForm::TToolBarForm(ui::Component* owner, TweakManager& tweakManager)
    : ui::Form(owner, "ToolBarForm"), program(tweakManager) {
  SetCaption(kDesignCaption);
  SetBorderStyle(ui::BorderStyle::Dialog);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetClientSize(300, 360);
  Panel1 = new ui::Panel(this, this, "Panel1");
  Panel1->SetBevelOuter(ui::Bevel::None);
  Panel1->SetHeight(64);
  Panel1->SetAlign(ui::Align::Bottom);
  Label1 = new ui::Label(this, Panel1, "Label1");
  Label1->SetCaption("Button size");
  Label1->SetBounds(8, 8, 0, 0);
  ComboBox1 = new ui::ComboBox(this, Panel1, "ComboBox1");
  ComboBox1->SetBounds(8, 26, 160, 21);
  ComboBox1->SetItems({"Small    (16x16)", "Normal (24x24)", "Large   (32x32)"});
  // Index 2 is "Large (32x32)"; ShowSettings replaces it with the stored size.
  ComboBox1->SetItemIndex(2);
  BitBtn1 = new ui::Button(this, Panel1, "BitBtn1");
  BitBtn1->SetCaption("Default");
  BitBtn1->SetBounds(200, 24, 80, 25);
  ListView1 = new ui::ListView(this, this, "ListView1");
  ListView1->SetAlign(ui::Align::Client);
  ListView1->SetCheckBoxes(true);
  ListView1->SetShowColumnHeaders(false);
  ListView1->AddColumn("", 260);
  // The setting is stored here because ComboBox1Change only applies the index and does not write
  // the setting.
  ComboBox1->OnChange = [this] {
    program.settings.toolBarIconSize = ComboBox1->ItemIndex();
    ComboBox1Change();
  };
  ListView1->OnItemChecked = [this](int row) { ListView1Change(row); };
  BitBtn1->OnClick = [this] { BitBtn1Click(); };
}

void TToolBarForm::FillRows() {
  ListView1->Clear();
  Tmainform* main = program.forms.mainform.IfCreated();
  // Without the main window the rows get no images and show the raw control names.
  if (main) ListView1->SetSmallImages(main->ToolImages(Tmainform::kSmallToolButton));
  for (int i = 0; i < kToolBarControlCount; ++i) {
    const char* name = kToolBarControls[i];
    // A null name is a separator; a name that is not a ToolButton on the main window also falls
    // back to showing the name.
    auto* button = name && main ? dynamic_cast<ui::ToolButton*>(main->FindComponent(name)) : nullptr;
    std::string caption = button ? button->Caption() : std::string(name ? name : "");
    if (caption.empty() && button) caption = button->Hint();
    // An image index of -1 leaves the row without an image.
    ListView1->AddItem(name ? caption : kSeparatorRow, {}, button ? button->ImageIndex() : -1);
  }
  ShowSettings();
}

void TToolBarForm::ShowSettings() {
  const TweakSettings& s = program.settings;
  // Bounded by both counts, so neither the settings array nor the list is read past its end.
  for (int i = 0; i < ListView1->Count() && i < kToolBarControlCount; ++i)
    ListView1->SetChecked(i, s.toolBarButtons[i]);
  ComboBox1->SetItemIndex(s.toolBarIconSize);
}

void TToolBarForm::ComboBox1Change() {
  ApplyToolBarIconSize(program, ComboBox1->ItemIndex());
  if (ListView1->CanFocus()) ListView1->SetFocus();
  // Selects the first row, or nothing when the list is empty.
  ListView1->SetItemIndex(ListView1->Count() > 0 ? 0 : -1);
}

void TToolBarForm::ListView1Change(int row) {
  // An out-of-range row is not stored, but it is still passed on to ShowToolBarButton.
  if (row >= 0 && row < kToolBarControlCount) program.settings.toolBarButtons[row] = ListView1->Checked(row);
  ShowToolBarButton(program, row, ListView1->Checked(row));
}

void TToolBarForm::BitBtn1Click() {
  // 2 is "Large (32x32)". The setting and the combo are set together because ComboBox1Change reads
  // only the combo.
  program.settings.toolBarIconSize = 2;
  ComboBox1->SetItemIndex(2);
  ComboBox1Change();
  program.toolButtonSize.cx = 32;
  ApplyToolButtonSize(program);
  // Each row goes through ListView1Change, so the setting and the tool bar follow every check.
  for (int i = 0; i < ListView1->Count(); ++i) {
    ListView1->SetChecked(i, true);
    ListView1Change(i);
  }
}

void TToolBarForm::ApplyLanguage(const sys::IniSource& file) {
  Label1->SetCaption(shared::ReadCaption(file, "ToolBarForm", 1, Label1->Caption()));
  BitBtn1->SetCaption(shared::ReadCaption(file, "ToolBarForm", 2, BitBtn1->Caption()));
  // Keys beyond the designed ones: the three button sizes.
  int chosen = ComboBox1->ItemIndex();
  // Items are read from key 3 onward. The chosen index is saved beforehand and restored
  // afterwards, because replacing the items can change the selection.
  ComboBox1->SetItems(shared::LanguageApplier(file).Items("ToolBarForm", 3, ComboBox1->Items()));
  ComboBox1->SetItemIndex(chosen);
}

}  // namespace tweakmanager
