/*
 * Builds the registry-root list from kRootKeyNames, and selects a combo-box item by its text
 * ignoring case, clearing the selection when nothing matches.
 */
#include "tweakmanager/windows/editor_parts.h"

#include <iterator>
#include <vector>

#include "sys/text.h"

namespace tweakmanager {

std::vector<std::string> RootKeyNames() { return {std::begin(kRootKeyNames), std::end(kRootKeyNames)}; }

void SelectText(ui::ComboBox& list, const std::string& text) {
  std::vector<std::string> items = list.Items();
  for (size_t i = 0; i < items.size(); ++i)
    if (sys::SameText(items[i], text)) return list.SetItemIndex(static_cast<int>(i));
  list.SetItemIndex(-1);
}

}  // namespace tweakmanager
