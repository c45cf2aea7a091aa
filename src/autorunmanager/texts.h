// The autorun manager's built-in messages and the numbered keys of its language file.
#pragma once

#include <array>
#include <string_view>

#include "shared/language_applier.h"

namespace autorun {

class TForm1;
class TForm2;

// Messages 0 to 22 and this program's own from 24 on; the other numbers have no built-in text.
extern const std::array<std::string_view, 28> kDefaultMessages;

// Section "main" of the language file for each window, in the order of its keys.
void ApplyMainTexts(TForm1& form, const shared::LanguageApplier& texts);
void ApplyPropertiesTexts(TForm2& dialog, const shared::LanguageApplier& texts);

}  // namespace autorun
