// Tool bar: a row of buttons with a picture, a hint and an optional caption; check buttons that
// stay down, grouped check buttons (neighbours of that style form a group, one down at a time),
// drop-down buttons that open a pop-up menu, separators, hidden buttons.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"

namespace ui {

class ImageList;
class PopupMenu;
class ToolBar;

enum class ToolButtonStyle { Button, Check, CheckGroup, DropDown, Separator };

// A button is a component of its owner, so it is found by name.
class ToolButton : public Component {
 public:
  ToolButton(Component* owner, ToolBar* bar, std::string name, ToolButtonStyle style = ToolButtonStyle::Button,
             int imageIndex = -1);
  ~ToolButton() override;

  ToolBar* Bar() const { return bar_; }
  ToolButtonStyle Style() const { return style_; }
  int Command() const { return command_; }
  int Index() const;  // place in the bar, hidden buttons counted

  std::string Caption() const override { return caption_; }
  void SetCaption(const std::string& caption) override;
  std::string Hint() const override { return hint_; }
  void SetHint(const std::string& hint) override { hint_ = hint; }
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  // The pressed state of a check button.
  bool Down() const;
  void SetDown(bool down);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  PopupMenu* DropdownMenu() const { return dropdown_; }
  void SetDropdownMenu(PopupMenu* menu) { dropdown_ = menu; }

  // What a click of the user does: a check button toggles first, a grouped one goes down.
  void Click();
  // Opens the drop-down menu under the button.
  void DropDown();
  std::function<void()> OnClick;

 private:
  friend class ToolBar;
  ToolBar* bar_;
  ToolButtonStyle style_;
  int command_;
  int imageIndex_;
  std::string caption_, hint_;
  bool visible_ = true;
  PopupMenu* dropdown_ = nullptr;
};

class ToolBar : public Control {
 public:
  explicit ToolBar(Control* parent, std::string name = {});
  ToolBar(Component* owner, Control* parent, std::string name = {});
  ~ToolBar() override;

  const std::vector<ToolButton*>& Buttons() const { return buttons_; }
  void SetImages(ImageList* images);
  void SetButtonSize(int width, int height);
  void SetFlat(bool flat);
  // Captions under the pictures (the themes bar).
  void SetShowCaptions(bool show);
  // The visible button (not a separator) at a client point; nullptr when none.
  ToolButton* ButtonAt(int x, int y) const;
  ToolButton* ButtonOfCommand(int command) const;
  // Hints are the buttons': shown as pop-up hints unless turned off.
  Component* HintPartAt(int x, int y) const override { return ButtonAt(x, y); }
  // Deletes every button.
  void ClearButtons();

 protected:
  bool Notify(NMHDR& header, LRESULT& result) override;
  void ChangeScale(int multiplier, int divider) override;
  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  friend class ToolButton;
  void Insert(ToolButton& button);
  void Removed(ToolButton& button);
  void Resized();

  std::vector<ToolButton*> buttons_;
  int nextCommand_ = 1;
  int buttonWidth_ = 23, buttonHeight_ = 22;
};

}  // namespace ui
