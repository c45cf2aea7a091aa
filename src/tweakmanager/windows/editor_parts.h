// What the plug-in and parameter editors lay out alike: captions beside their fields and the lists of
// registry roots.
#pragma once

#include <string>
#include <vector>

#include "ui/combobox.h"
#include "ui/form.h"
#include "ui/label.h"

namespace tweakmanager {

inline constexpr const char* kRootKeyNames[] = {"HKEY_CLASSES_ROOT",   "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
                                                "HKEY_CURRENT_CONFIG", "HKEY_USERS",        "HKEY_DYN_DATA"};

// How much lower a caption beside a field starts than the field, so that their texts line up.
inline constexpr int kCaptionDrop = 3;
// The registry roots, as a list of the editors offers them.
std::vector<std::string> RootKeyNames();
// Selects the item whose text is text (ignoring case); none when it is no item.
void SelectText(ui::ComboBox& list, const std::string& text);

}  // namespace tweakmanager
