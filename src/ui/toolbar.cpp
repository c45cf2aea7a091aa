/*
 * Each ToolButton is a Component that adds itself to its ToolBar when made and takes itself out
 * when destroyed. The native control knows a button only by a command id drawn from the bar's
 * counter, and ButtonOfCommand maps notifications back to the button object. A user click arrives
 * as NM_CLICK and is posted back to the bar as a private message, so OnClick runs after the
 * control has updated the check state. A drop-down arrow opens the button's PopupMenu below it.
 * The bar's destructor clears each button's bar pointer, so the setters of a button that outlives
 * its bar do nothing.
 */
#include "ui/toolbar.h"

#include <algorithm>

#include "sys/text.h"
#include "ui/imagelist.h"
#include "ui/menu.h"

namespace ui {
namespace {

constexpr UINT kClicked = WM_APP + 0x51;  // a button's command, once its state has settled

}  // namespace

ToolButton::ToolButton(Component* owner, ToolBar* bar, std::string name, ToolButtonStyle style, int imageIndex)
    : Component(owner, std::move(name)),
      bar_(bar),
      style_(style),
      command_(bar->nextCommand_++),
      imageIndex_(imageIndex) {
  // Runs after every member is set, since Insert reads the style, command and image index.
  bar_->Insert(*this);
}

ToolButton::~ToolButton() {
  if (bar_) bar_->Removed(*this);
}

int ToolButton::Index() const {
  if (!bar_) return -1;
  // TB_COMMANDTOINDEX gives -1 for a command the control does not hold.
  return static_cast<int>(SendMessageW(bar_->Handle(), TB_COMMANDTOINDEX, command_, 0));
}

void ToolButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  // The caption is always stored; it is sent to the control only for a non-separator button that
  // has a bar.
  if (!bar_ || style_ == ToolButtonStyle::Separator) return;
  std::wstring text = sys::Widen(caption);
  TBBUTTONINFOW info{};
  info.cbSize = sizeof info;
  info.dwMask = TBIF_TEXT;
  // Points into the local string, which lives until the synchronous SendMessage returns.
  info.pszText = text.data();
  SendMessageW(bar_->Handle(), TB_SETBUTTONINFOW, command_, reinterpret_cast<LPARAM>(&info));
  bar_->Resized();
}

void ToolButton::SetImageIndex(int index) {
  imageIndex_ = index;
  if (bar_) SendMessageW(bar_->Handle(), TB_CHANGEBITMAP, command_, index);
}

bool ToolButton::Down() const { return bar_ && SendMessageW(bar_->Handle(), TB_ISBUTTONCHECKED, command_, 0) != 0; }

void ToolButton::SetDown(bool down) {
  if (bar_) SendMessageW(bar_->Handle(), TB_CHECKBUTTON, command_, down);
}

bool ToolButton::Enabled() const { return bar_ && SendMessageW(bar_->Handle(), TB_ISBUTTONENABLED, command_, 0); }

void ToolButton::SetEnabled(bool enabled) {
  if (bar_) SendMessageW(bar_->Handle(), TB_ENABLEBUTTON, command_, enabled);
}

void ToolButton::SetVisible(bool visible) {
  visible_ = visible;
  if (bar_) {
    // A hidden button keeps its place, so Index still counts it.
    SendMessageW(bar_->Handle(), TB_HIDEBUTTON, command_, !visible);
    bar_->Resized();
  }
}

void ToolButton::Click() {
  // A disabled button does nothing. For example, a Check button that is up goes down and then
  // OnClick runs.
  if (!Enabled()) return;
  if (style_ == ToolButtonStyle::Check) SetDown(!Down());
  if (style_ == ToolButtonStyle::CheckGroup) SetDown(true);
  if (OnClick) OnClick();
}

void ToolButton::DropDown() {
  if (!bar_ || !dropdown_) return;
  RECT r{};
  SendMessageW(bar_->Handle(), TB_GETRECT, command_, reinterpret_cast<LPARAM>(&r));
  // The menu's top-left corner is the button's bottom-left corner, converted from client to screen
  // coordinates.
  POINT p{r.left, r.bottom};
  ClientToScreen(bar_->Handle(), &p);
  dropdown_->Popup(p.x, p.y, bar_);
}

ToolBar::ToolBar(Control* parent, std::string name) : ToolBar(parent, parent, std::move(name)) {}

ToolBar::ToolBar(Component* owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {
  // Registers the toolbar window class before the handle is made.
  INITCOMMONCONTROLSEX init{sizeof init, ICC_BAR_CLASSES};
  InitCommonControlsEx(&init);
  CreateHandle(TOOLBARCLASSNAMEW,
               WS_VISIBLE | WS_CLIPSIBLINGS | TBSTYLE_WRAPABLE | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER, 0,
               150, 29);
  // Must come before any button is added.
  SendMessageW(Handle(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  // Gives drop-down buttons a separate arrow part, and a click on it sends TBN_DROPDOWN.
  SendMessageW(Handle(), TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
  // Texts are set by caption only: without them a button takes no room for a label.
  SendMessageW(Handle(), TB_SETMAXTEXTROWS, 0, 0);
  SetShowHint(true);
}

ToolBar::~ToolBar() {
  // Buttons are not freed here: their owner component holds them.
  for (ToolButton* button : buttons_) button->bar_ = nullptr;
}

void ToolBar::Insert(ToolButton& button) {
  TBBUTTON b{};
  b.iBitmap = button.style_ == ToolButtonStyle::Separator ? 6 : button.imageIndex_;
  b.idCommand = button.command_;
  b.fsState = TBSTATE_ENABLED;
  switch (button.style_) {
    case ToolButtonStyle::Button:
      b.fsStyle = BTNS_BUTTON;
      break;
    case ToolButtonStyle::Check:
      b.fsStyle = BTNS_CHECK;
      break;
    case ToolButtonStyle::CheckGroup:
      b.fsStyle = BTNS_CHECKGROUP;
      break;
    case ToolButtonStyle::DropDown:
      b.fsStyle = BTNS_DROPDOWN;
      break;
    case ToolButtonStyle::Separator:
      b.fsStyle = BTNS_SEP;
      break;
  }
  // No string at first: SetCaption sets the text later.
  b.iString = -1;
  SendMessageW(Handle(), TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&b));
  buttons_.push_back(&button);
  Resized();
}

void ToolBar::Removed(ToolButton& button) {
  int index = button.Index();
  // The index is -1 when the control no longer has the command, and then only the list entry is
  // erased.
  if (index >= 0) SendMessageW(Handle(), TB_DELETEBUTTON, index, 0);
  buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), &button), buttons_.end());
}

void ToolBar::ClearButtons() {
  // Copied because Free runs the button's destructor, which calls Removed and erases the button
  // from buttons_ during the loop.
  std::vector<ToolButton*> buttons = buttons_;
  for (ToolButton* button : buttons) button->Free();
}

void ToolBar::Resized() {
  SendMessageW(Handle(), TB_AUTOSIZE, 0, 0);
  Invalidate();
}

void ToolBar::SetImages(ImageList* images) {
  // A null list takes the images off the control.
  SendMessageW(Handle(), TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images ? images->Handle() : nullptr));
  Resized();
}

void ToolBar::SetButtonSize(int width, int height) {
  buttonWidth_ = width;
  buttonHeight_ = height;
  SendMessageW(Handle(), TB_SETBUTTONSIZE, 0, MAKELPARAM(width, height));
  Resized();
}

void ToolBar::ChangeScale(int multiplier, int divider) {
  Control::ChangeScale(multiplier, divider);
  // Scales the stored size, which is then overwritten, so scales add up. For example, 23x22 at 3/2
  // gives MulDiv(23,3,2)=35 (34.5 rounded) by 33.
  SetButtonSize(MulDiv(buttonWidth_, multiplier, divider), MulDiv(buttonHeight_, multiplier, divider));
}

// A drawing style: the frame stays as it is.
void ToolBar::SetFlat(bool flat) {
  // Nothing happens when the style already matches.
  if (((GetWindowLongW(Handle(), GWL_STYLE) & TBSTYLE_FLAT) != 0) == flat) return;
  ChangeStyle(flat ? TBSTYLE_FLAT : 0, flat ? 0 : TBSTYLE_FLAT, false, false);
  InvalidateRect(Handle(), nullptr, TRUE);
}

void ToolBar::SetShowCaptions(bool show) {
  // One text row shows the captions; zero rows gives them no room.
  SendMessageW(Handle(), TB_SETMAXTEXTROWS, show ? 1 : 0, 0);
  Resized();
}

ToolButton* ToolBar::ButtonAt(int x, int y) const {
  POINT p{x, y};
  int index = static_cast<int>(SendMessageW(Handle(), TB_HITTEST, 0, reinterpret_cast<LPARAM>(&p)));
  // A negative result means there is no button at the point.
  if (index < 0) return nullptr;
  TBBUTTON b{};
  if (!SendMessageW(Handle(), TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&b))) return nullptr;
  ToolButton* button = ButtonOfCommand(b.idCommand);
  // Separators and hidden buttons count as no button.
  return button && button->style_ != ToolButtonStyle::Separator && button->visible_ ? button : nullptr;
}

ToolButton* ToolBar::ButtonOfCommand(int command) const {
  for (ToolButton* button : buttons_)
    if (button->command_ == command) return button;
  return nullptr;
}

bool ToolBar::Notify(NMHDR& header, LRESULT& result) {
  switch (header.code) {
    case NM_CLICK: {
      auto& mouse = reinterpret_cast<NMMOUSE&>(header);
      // Posted rather than called: the control has not yet toggled the check state at NM_CLICK.
      // Returning false lets the control go on and toggle it.
      if (ButtonOfCommand(static_cast<int>(mouse.dwItemSpec))) PostMessageW(Handle(), kClicked, mouse.dwItemSpec, 0);
      return false;
    }
    case TBN_DROPDOWN: {
      auto& nm = reinterpret_cast<NMTOOLBARW&>(header);
      if (ToolButton* button = ButtonOfCommand(nm.iItem)) button->DropDown();
      // Tells the control that the drop-down was handled.
      result = TBDDRET_DEFAULT;
      return true;
    }
  }
  return false;
}

LRESULT ToolBar::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == Handle() && message == kClicked) {
    ToolButton* button = ButtonOfCommand(static_cast<int>(wParam));
    // The control has toggled a check button already.
    if (button && button->Enabled() && button->OnClick) button->OnClick();
    return 0;
  }
  return Control::WindowProc(hwnd, message, wParam, lParam);
}

}  // namespace ui
