// Combo box with an edit field: the user types a text or picks one of the items (a history). OnChange
// fires for the user's typing and choice, not for a text set by code.
#pragma once

#include <string>
#include <vector>

#include "ui/control.h"

namespace ui {

class EditComboBox : public Control {
 public:
  explicit EditComboBox(Control* parent, std::string name = {});
  EditComboBox(Component* owner, Control* parent, std::string name = {});

  // The items change; the text stays.
  void SetItems(const std::vector<std::string>& items);
  std::vector<std::string> Items() const;
  int Count() const;
  void AddItem(const std::string& text);
  // The height is the closed control's; the list drops below it.
  void SetBounds(int left, int top, int width, int height) override;

 protected:
  bool Command(WORD code) override;
  Color DefaultColor() const override { return clWindow; }

 private:
  // Keys typed in the edit field reach the control's (and its form's) key handlers.
  static LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR self);
};

}  // namespace ui
