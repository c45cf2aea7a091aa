// Parts the plug-in and parameter editors build alike: captions beside their fields and the lists of
// registry roots.
#pragma once

#include <string>

#include "ui/combobox.h"
#include "ui/form.h"
#include "ui/label.h"

namespace tweakmanager {

inline constexpr const char* kRootKeyNames[] = {"HKEY_CLASSES_ROOT",   "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
                                                "HKEY_CURRENT_CONFIG", "HKEY_USERS",        "HKEY_DYN_DATA"};

// A caption at a field's left and top (its text a little lower, in line with the field's).
ui::Label* TextLabel(ui::Form& form, ui::Control* parent, const std::string& name, const std::string& text, int left,
                     int top);
// A list of the registry roots.
ui::ComboBox* RootList(ui::Form& form, ui::Control* parent, const std::string& name, int left, int top, int width);
// Selects the item whose text is text (ignoring case); none when it is no item.
void SelectText(ui::ComboBox& list, const std::string& text);

}  // namespace tweakmanager
