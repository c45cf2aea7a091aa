// Forms: top-level windows with the form events, key preview, border and stay-on-top styles,
// modeless Show and modal ShowModal returning a modal result.
#pragma once

#include <functional>
#include <string>

#include "ui/painted.h"

namespace ui {

class Button;
class MainMenu;
struct ShortCut;

// Values equal to the message-box answers IDOK .. IDNO.
enum class ModalResult { None = 0, Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
enum class CloseAction { None, Hide, Free, Minimize };
enum class BorderStyle { Sizeable, Dialog, Single, None, ToolWindow, SizeToolWindow };
enum class FormPosition { Designed, ScreenCenter, MainFormCenter };
enum class WindowState { Normal, Minimized, Maximized };

// The resolution forms are designed at.
inline constexpr int kDesignPixelsPerInch = 96;

class Form : public PaintedControl {
 public:
  explicit Form(Component* owner = nullptr, std::string name = {});
  // A form whose window is made with that border style: one set later changes a window made with a
  // caption, which the window manager may keep decorating.
  Form(Component* owner, std::string name, BorderStyle border);
  ~Form() override;

  // Visible shows the form (show event first, position applied at the first showing).
  void SetVisible(bool visible) override;
  // A form is put on the screen once its OnShow has run; one that asks the user something from its
  // OnShow comes on the screen first, behind the question.
  static void ShowFormsBeingShown();
  void Show();
  // Shows the form without taking the activation from the window that has it (a splash).
  void ShowInactive();
  void Close();
  // Through the dialogs interface, so that tests answer in place of the user.
  ModalResult ShowModal();
  // The modal run itself: other windows disabled until a modal result is set and the close
  // handlers agree. With act, act stands in for the user and its result is taken.
  ModalResult RunModal(const std::function<ModalResult(Form&)>& act = nullptr);
  bool IsModal() const { return modal_; }
  ModalResult GetModalResult() const { return modalResult_; }
  void SetModalResult(ModalResult result) { modalResult_ = result; }
  // OnCloseQuery's answer.
  bool CloseQuery();
  // An entry the form does not take (a handler or OnCloseQuery refused it): the form stays open (a modal
  // one without a result) and the field gets the focus with its text selected, to be corrected.
  void KeepOpen(Control& field);

  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool preview) { keyPreview_ = preview; }
  void SetBorderStyle(BorderStyle style);
  BorderStyle GetBorderStyle() const { return borderStyle_; }
  void SetBorderIcons(bool systemMenu, bool minimize, bool maximize);
  void SetStayOnTop(bool stayOnTop);
  bool StayOnTop() const { return stayOnTop_; }
  void SetPosition(FormPosition position) { position_ = position; }
  void SetClientSize(int width, int height);
  // The smallest size the user can drag the window to (0: no limit); scaled with the form.
  void SetMinSize(int width, int height);
  // The resolution the designed layout is scaled for: 96 until scaled.
  int PixelsPerInch() const { return pixelsPerInch_; }
  WindowState GetWindowState() const;
  void SetWindowState(WindowState state);
  // 0 (invisible) to 255; below 255 the window is layered and blended with what lies under it.
  int Opacity() const { return opacity_; }
  void SetOpacity(int alpha);

  MainMenu* Menu() const { return menu_; }
  void SetMenu(MainMenu* menu);
  // The menu's bar items changed: the bar is measured again now, or when a hidden window comes on the screen.
  void MenuBarChanged();
  // The control that has (or last had) the focus on this form.
  Control* ActiveControl() const { return activeControl_; }
  void SetActiveControl(Control* control);
  // Moves the focus to the next (or previous) tab stop.
  void SelectNext(bool forward);

  // A menu shortcut of this form: the main menu's and every owned pop-up menu's items.
  bool IsShortCut(const ShortCut& shortCut);
  // Tab, Enter (default button) and Escape (cancel button); true when the key was used.
  bool DialogKey(const MSG& msg);
  Button* DefaultButton() const;
  Button* CancelButton() const;
  // The button that Esc (when no cancel button takes it) and the caption's close button click: the one way
  // out of a dialog that has no Cancel, such as a settings dialog with "Ok" alone. nullptr: the close
  // gives a modal form the result Cancel.
  void SetCloseButton(Button* button) { closeButton_ = button; }

  std::function<void()> OnCreate, OnShow, OnHide, OnActivate, OnDeactivate, OnDestroy;
  std::function<void(bool& canClose)> OnCloseQuery;
  std::function<void(CloseAction& action)> OnClose;

  // Layer bookkeeping.
  void FocusChanged(Control* control);
  void ControlRemoved(Control* control);
  void Created();

 protected:
  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  Color DefaultColor() const override { return clBtnFace; }
  // The client size is scaled; the place on the screen stays.
  void ChangeScale(int multiplier, int divider) override;
  void Destroying() override;

 private:
  void ApplyStyles();
  void ApplyPosition();
  void CloseModal();
  bool FocusActiveControl();
  bool OnScreen() const;
  void PutOnScreen();

  bool keyPreview_ = false;
  BorderStyle borderStyle_ = BorderStyle::Sizeable;
  bool systemMenu_ = true, minimizeBox_ = true, maximizeBox_ = true;
  bool stayOnTop_ = false;
  bool showInactive_ = false;
  int opacity_ = 255;
  FormPosition position_ = FormPosition::Designed;
  WindowState windowState_ = WindowState::Normal;
  bool positioned_ = false;
  bool modal_ = false;
  ModalResult modalResult_ = ModalResult::None;
  MainMenu* menu_ = nullptr;
  bool menuBarStale_ = false;
  int pixelsPerInch_ = kDesignPixelsPerInch;
  SIZE minSize_{};
  Control* activeControl_ = nullptr;
  Button* closeButton_ = nullptr;
  bool created_ = false;
  bool destroyed_ = false;
};

}  // namespace ui
