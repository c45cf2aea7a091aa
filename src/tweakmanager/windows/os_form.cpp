/*
 * Builds the per-system editor for one key of a parameter: a label and a main root-key list, then
 * seven rows that each pair a system check box with its own root-key list, and a Cancel button
 * that closes the form. LoadKey shows the lists only for the root keys and fills them only for
 * "rootkey". The main list then shows the section's "rootkey" value, and row i is checked when the
 * section holds "rootkey" followed by kOsCodes[i].
 */
#include "tweakmanager/windows/os_form.h"

#include "sys/text.h"
#include "tweakmanager/windows/editor_parts.h"
#include "tweakmanager/program.h"

namespace tweakmanager {
namespace {

// Row i shows caption i but reads the variant built from kOsCodes[i], so both tables must keep the
// same order.
constexpr const char* kSystemCaptions[] = {"Windows 95",   "Windows 98", "Windows ME",  "Windows NT",
                                           "Windows 2000", "Windows XP", "Windows 2003"};

}  // namespace

Tos_Form::Tos_Form(ui::Component* owner) : ui::Form(owner, "os_Form") {
  SetCaption(kDesignCaption);
  SetBorderStyle(ui::BorderStyle::ToolWindow);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetKeyPreview(true);
  SetClientSize(330, 268);
  Label1 = new ui::Label(this, this, "Label1");
  Label1->SetCaption("Без системы");
  Label1->SetBounds(8, 11, 120, 13);
  razdel = ui::Make<ui::ComboBox>(this, this, {.name = "razdel", .bounds = {140, 8, 180, 21}, .items = RootKeyNames()});
  for (int i = 0; i < kSystems; ++i) {
    // Rows are 28 pixels apart from 38: row 0 starts at 38 and row 6 at 206. Each check box sits 2
    // pixels lower so it lines up with its 21-high list.
    int top = 38 + i * 28;
    SystemBoxes[i] = new ui::CheckBox(this, this, "CheckBox" + std::to_string(i + 2));
    SystemBoxes[i]->SetCaption(kSystemCaptions[i]);
    SystemBoxes[i]->SetBounds(8, top + 2, 120, 17);
    RootLists[i] = ui::Make<ui::ComboBox>(
        this, this,
        {.name = "ComboBox" + std::to_string(i + 1), .bounds = {140, top, 180, 21}, .items = RootKeyNames()});
  }
  BitBtn1 = new ui::Button(this, this, "BitBtn1");
  BitBtn1->SetCaption("Сохранить");
  BitBtn1->SetBounds(148, 236, 84, 25);
  BitBtn2 = new ui::Button(this, this, "BitBtn2");
  BitBtn2->SetCaption("Отмена");
  BitBtn2->SetBounds(238, 236, 84, 25);
  BitBtn2->SetCancel(true);
  BitBtn2->OnClick = [this] { Close(); };
}

void Tos_Form::LoadKey(const sys::IniSource& file, const std::string& section, const std::string& key) {
  std::string k = sys::LowerCase(key);
  // Both root keys show the lists, but only "rootkey" fills them. For "rootkeyallusers" the lists
  // keep whatever the previous call selected.
  bool roots = k == "rootkey" || k == "rootkeyallusers";
  razdel->SetVisible(roots);
  for (ui::ComboBox* list : RootLists) list->SetVisible(roots);
  if (k != "rootkey") return;
  SelectText(*razdel, file.ReadString(section, "rootkey", "HKEY_CURRENT_USER"));
  for (int i = 0; i < kSystems; ++i) {
    std::string variant = std::string("rootkey") + kOsCodes[i];
    bool present = file.ValueExists(section, variant);
    SystemBoxes[i]->SetChecked(present);
    // A missing variant leaves its box unchecked and gives the list an empty text to select.
    SelectText(*RootLists[i], present ? file.ReadString(section, variant, "HKEY_CURRENT_USER") : std::string());
  }
}

}  // namespace tweakmanager
