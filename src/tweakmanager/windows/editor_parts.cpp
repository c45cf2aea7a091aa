#include "tweakmanager/windows/editor_parts.h"

#include <iterator>
#include <vector>

#include "sys/text.h"

namespace tweakmanager {

ui::Label* TextLabel(ui::Form& form, ui::Control* parent, const std::string& name, const std::string& text, int left,
                     int top) {
  auto* label = new ui::Label(&form, parent, name);
  label->SetCaption(text);
  label->SetLeft(left);
  label->SetTop(top + 3);
  return label;
}

ui::ComboBox* RootList(ui::Form& form, ui::Control* parent, const std::string& name, int left, int top, int width) {
  auto* list = new ui::ComboBox(&form, parent, name);
  list->SetBounds(left, top, width, 21);
  list->SetItems(std::vector<std::string>(std::begin(kRootKeyNames), std::end(kRootKeyNames)));
  return list;
}

void SelectText(ui::ComboBox& list, const std::string& text) {
  std::vector<std::string> items = list.Items();
  for (size_t i = 0; i < items.size(); ++i)
    if (sys::SameText(items[i], text)) return list.SetItemIndex(static_cast<int>(i));
  list.SetItemIndex(-1);
}

}  // namespace tweakmanager
