// The autorun manager's built-in messages and the numbered keys of its language file.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "shared/language.h"
#include "shared/language_applier.h"

namespace autorun {

class TForm1;
class TForm2;

// Messages 0 to 22; the other numbers have no built-in text.
extern const std::array<std::string_view, 23> kDefaultMessages;
// Texts shown beyond them, at numbers of their own.
std::span<const shared::AddedMessage> AddedMessages();

// Section "main" of the language file for each window, in the order of its keys.
void ApplyMainTexts(TForm1& form, const shared::LanguageApplier& texts);
// The texts of the autorun info panel's fields, the services page and the other places page (part of
// the main window's).
void ApplyAutorunInfoTexts(TForm1& form, const shared::LanguageApplier& texts);
void ApplyServicesTexts(TForm1& form, const shared::LanguageApplier& texts);
void ApplyOtherPlacesTexts(TForm1& form, const shared::LanguageApplier& texts);
void ApplyPropertiesTexts(TForm2& dialog, const shared::LanguageApplier& texts);

}  // namespace autorun
