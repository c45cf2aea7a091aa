// Themes: the theme list of the language file's section "themes" (with "All Themes" as its last row),
// the themes panel's buttons, the theme chooser and the editor of the current plug-in's own themes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shared/language_applier.h"
#include "ui/button.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/listbox.h"
#include "ui/panel.h"

namespace tweakmanager {

class TweakManager;

// The list's rows draw themselves: the selection in the highlight colours, the last row in bold.
class ThemeListBox : public ui::ListBox {
 public:
  ThemeListBox(ui::Component* owner, ui::Control* parent, std::string name);

 protected:
  bool DrawItem(const DRAWITEMSTRUCT& item) override;
  void FontChanged() override;
};

// A list whose rows the user drags with the mouse onto another control (or itself).
class DragListBox : public ui::ListBox {
 public:
  DragListBox(ui::Component* owner, ui::Control* parent, std::string name);
  // The drop: the control under the mouse and the point in its client area.
  std::function<void(ui::Control& target, POINT point)> OnDragDrop;

 protected:
  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  POINT start_{};
  bool pressed_ = false;
  bool dragging_ = false;
};

class TForm1 : public ui::Form {
 public:
  TForm1(ui::Component* owner, TweakManager& program);

  TweakManager& program;
  static constexpr const char* kDesignCaption = "Choose theme";
  // Section "Theme Form": key 0 is the caption.
  static constexpr shared::CaptionKey kTexts[] = {
      {1, "BitBtn1"}, {2, "BitBtn2"}, {3, "BitBtn3"}, {4, "BitBtn4"}, {5, "BitBtn5"}};

  ThemeListBox* SubjList;
  ui::Panel* Panel1;
  ui::Button *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6;

  void FormShow();
  void BitBtn5Click();  // Apply
  void BitBtn1Click();  // OK
  void BitBtn6Click();  // All Themes
  void BitBtn3Click();  // New
  void BitBtn4Click();  // Delete
  // The rows from the program's theme list.
  void ShowThemeList();
};

class Taddthemeform : public ui::Form {
 public:
  Taddthemeform(ui::Component* owner, TweakManager& program);

  TweakManager& program;
  static constexpr const char* kDesignCaption = "Select theme for add";
  // Section "addthemeform": key 0 is the caption.
  static constexpr shared::CaptionKey kTexts[] = {{1, "Label1"}, {2, "Label2"}, {3, "BitBtn5"}, {4, "BitBtn6"}};

  ui::Label *Label1, *Label2;
  DragListBox *ListBox1, *ListBox2;
  ui::Button *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6;

  void FormShow();
  void BitBtn3Click();  // the selected theme into the plug-in
  void BitBtn1Click();  // the selected plug-in themes out
  void BitBtn2Click();  // a new plug-in theme by name
  void BitBtn4Click();  // a plug-in theme into the theme list
  void BitBtn5Click();  // OK: the plug-in's themes written
  // A drop on ListBox2 at client height y: from ListBox1 its current row is appended, within ListBox2
  // the current row moves to the row under the mouse (the end below the last row).
  void ListBox2DragDrop(const ui::ListBox& source, int y);
};

// The language file that holds the section "themes".
std::string ThemesFile(const TweakManager& program);
// Reads the theme list (themes in key order, empty values skipped, then "All Themes") and rebuilds the
// themes panel.
void LoadThemeList(TweakManager& program);
// Writes the themes (the list without its last row) as keys "0" to n-1 of "themes", replacing the section.
[[nodiscard]] bool WriteThemeList(TweakManager& program, const std::vector<std::string>& themes);

}  // namespace tweakmanager
