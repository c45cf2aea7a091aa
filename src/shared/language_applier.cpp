#include "shared/language_applier.h"

#include "shared/language.h"

namespace shared {

std::string LanguageApplier::Caption(std::string_view section, int key, ui::Component* component) const {
  if (!component) return {};
  std::string text = ReadCaption(file_, section, key, component->Caption());
  component->SetCaption(text);
  return text;
}

void LanguageApplier::Captions(std::string_view section, const ui::Component& root,
                               std::span<const CaptionKey> keys) const {
  for (const CaptionKey& k : keys) Caption(section, k.key, root.FindComponent(k.name));
}

std::vector<std::string> LanguageApplier::Items(std::string_view section, int firstKey,
                                                std::vector<std::string> texts) const {
  for (size_t i = 0; i < texts.size(); ++i)
    texts[i] = ReadCaption(file_, section, firstKey + static_cast<int>(i), texts[i]);
  return texts;
}

void LanguageApplier::Copy(ui::Component* to, const ui::Component* from) {
  if (to && from) to->SetCaption(from->Caption());
}

}  // namespace shared
