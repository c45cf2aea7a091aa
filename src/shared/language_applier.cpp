/*
 * Applies texts from a language file to components, list items and list columns through
 * ReadCaption, each time offering the current text as the default. The applier holds only a
 * reference to the file, so the file must outlive it.
 */
#include "shared/language_applier.h"

#include "shared/language.h"
#include "ui/listview.h"

namespace shared {

std::string LanguageApplier::Caption(std::string_view section, int key, ui::Component* component) const {
  if (!component) return {};
  // The caption is written back even when unchanged, and the result is returned for callers that
  // reuse it.
  std::string text = ReadCaption(file_, section, key, component->Caption());
  component->SetCaption(text);
  return text;
}

void LanguageApplier::Captions(std::string_view section, const ui::Component& root,
                               std::span<const CaptionKey> keys) const {
  // When the lookup yields null for a name, Caption skips that key.
  for (const CaptionKey& k : keys) Caption(section, k.key, root.FindComponent(k.name));
}

std::vector<std::string> LanguageApplier::Items(std::string_view section, int firstKey,
                                                std::vector<std::string> texts) const {
  for (size_t i = 0; i < texts.size(); ++i)
    texts[i] = ReadCaption(file_, section, firstKey + static_cast<int>(i), texts[i]);
  return texts;
}

void LanguageApplier::Columns(std::string_view section, int firstKey, ui::ListView* list, int firstColumn,
                              int count) const {
  if (!list) return;
  // Example: firstColumn 2 and count 3 set columns 2 to 4 from keys firstKey to firstKey + 2.
  int end = count < 0 ? list->ColumnCount() : firstColumn + count;
  ui::UpdateScope update(*list);
  for (int column = firstColumn; column < end; ++column)
    list->SetColumnCaption(column,
                           ReadCaption(file_, section, firstKey + column - firstColumn, list->ColumnCaption(column)));
}

void LanguageApplier::Copy(ui::Component* to, const ui::Component* from) {
  if (to && from) to->SetCaption(from->Caption());
}

}  // namespace shared
