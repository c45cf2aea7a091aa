/*
 * Reads and sets settings-dialog options by looking up a named component on the settings form each
 * time. Each getter returns its fallback while the form does not exist, the name is not found, or
 * the component is not of the expected kind.
 */
#include "tweakmanager/settings_access.h"

#include "sys/text.h"
#include "tweakmanager/forms.h"
#include "tweakmanager/settform.h"
#include "ui/checkbox.h"

namespace tweakmanager {
namespace {

// The form is looked up on every call, so these functions start working as soon as the settings
// form is created.
ui::Component* Find(std::string_view name) {
  ui::Form* settings = Forms().SettForm;
  return settings ? settings->FindComponent(name) : nullptr;
}

}  // namespace

bool SettingChecked(std::string_view boxName, bool fallback) {
  auto* box = dynamic_cast<ui::CheckBox*>(Find(boxName));
  return box ? box->Checked() : fallback;
}

void SetSettingChecked(std::string_view boxName, bool checked) {
  if (auto* box = dynamic_cast<ui::CheckBox*>(Find(boxName))) box->SetChecked(checked);
}

int SettingNumber(std::string_view controlName, int fallback) {
  ui::Component* control = Find(controlName);
  // A caption of " 30 " gives 30. An empty caption or one that is not a number gives the fallback.
  return control ? sys::StrToIntDef(sys::Trim(control->Caption()), fallback) : fallback;
}

std::string SettingText(std::string_view controlName, const std::string& fallback) {
  ui::Component* control = Find(controlName);
  return control ? control->Caption() : fallback;
}

}  // namespace tweakmanager
