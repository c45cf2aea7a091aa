// Controls: components that own a window. Geometry, caption, hint, enabled, visible, font,
// colours, docking and the user's events. Values set by code fire no change event.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/component.h"
#include "ui/graphics.h"
#include "ui/window.h"

namespace ui {

class Form;
class PopupMenu;

enum class Align { None, Top, Bottom, Left, Right, Client };
enum class TextAlign { Left, Right, Center };

// A control's place given at its creation: left and top, width and height where not 0 (0 keeps the
// control's own size). All four 0: the control stays where it was made.
struct Bounds {
  int left = 0, top = 0, width = 0, height = 0;
};

// The edges of its parent a control keeps its distance to when the parent changes size: left and top (the
// default) keep it in place; right or bottom alone move it with that edge; left and right (top and bottom)
// stretch it. Docked controls follow their docking instead.
struct Anchors {
  bool left = true, top = true, right = false, bottom = false;
  bool operator==(const Anchors&) const = default;
};
inline constexpr Anchors kAnchorRight{.left = false, .right = true};
inline constexpr Anchors kAnchorBottomRight{.left = false, .top = false, .right = true, .bottom = true};
inline constexpr Anchors kAnchorBottomLeft{.top = false, .bottom = true};
inline constexpr Anchors kAnchorLeftRight{.right = true};
inline constexpr Anchors kAnchorAll{.right = true, .bottom = true};

struct ShiftState {
  bool shift = false, alt = false, ctrl = false;
  bool left = false, right = false, middle = false;
};
// The modifier keys and mouse buttons held now.
ShiftState CurrentShiftState();

class Control;
// Puts the controls, children of one parent, first in the Tab key's round in the order given: what
// SetTabOrder(0), SetTabOrder(1), ... does, with one move each and no walk over the siblings.
void PutFirstInTabOrder(std::initializer_list<Control*> controls);

class Control : public Component, public WindowHandler {
 public:
  ~Control() override;

  // The control that owns the window; nullptr for windows of others.
  static Control* FromHandle(HWND hwnd);
  // The control of the window or of its nearest ancestor that has one.
  static Control* FromWindowOrAncestor(HWND hwnd);

  HWND Handle() const { return hwnd_; }
  Control* Parent() const { return parent_; }
  void SetParent(Control* parent);
  const std::vector<Control*>& Controls() const { return children_; }
  // The form the control stands on (the control itself for a form).
  Form* ParentForm() const;

  int Left() const;
  int Top() const;
  virtual int Width() const;
  int Height() const;
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
  virtual void SetBounds(int left, int top, int width, int height);
  int ClientWidth() const;
  int ClientHeight() const;

  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  std::string Text() const { return Caption(); }
  void SetText(const std::string& text) { SetCaption(text); }
  std::string Hint() const override { return hint_; }
  void SetHint(const std::string& hint) override { hint_ = hint; }
  // Whether the pop-up hint is shown; unless set, as the parent (forms: false).
  bool ShowHint() const;
  void SetShowHint(bool show) { showHint_ = show; }
  // The part at a client point that has a hint of its own (a tool bar's button); nullptr: none.
  virtual Component* HintPartAt(int x, int y) const { return nullptr; }

  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible together with every parent.
  bool Showing() const;

  const Font& GetFont() const { return font_; }
  void SetFont(const Font& font);
  HFONT FontHandle() const;
  // clNone takes the control's default, which for most controls is the parent's colour.
  Color GetColor() const { return color_; }
  void SetColor(Color color);
  Color EffectiveColor() const;

  Align GetAlign() const { return align_; }
  void SetAlign(Align align);
  Anchors GetAnchors() const { return anchors_; }
  void SetAnchors(Anchors anchors) { anchors_ = anchors; }
  bool TabStop() const;
  void SetTabStop(bool tabStop);
  // Place among the parent's controls in the Tab key's round (creation order until set); a
  // control set to n moves there and those from n on move one place back.
  int TabOrder() const;
  void SetTabOrder(int order);
  // The system cursor (IDC_HAND, ...) over the control; nullptr: the window class's.
  const wchar_t* Cursor() const { return cursor_; }
  void SetCursor(const wchar_t* cursor) { cursor_ = cursor; }
  PopupMenu* GetPopupMenu() const { return popupMenu_; }
  void SetPopupMenu(PopupMenu* menu) { popupMenu_ = menu; }

  // Lays the control and its children out for another resolution: positions and sizes (and what
  // else a control measures in pixels) times multiplier / divider. Forms do it for the screen's
  // resolution when the application makes them, as they are designed at 96 pixels per inch.
  void ScaleBy(int multiplier, int divider);
  // A control made in designed pixels after its form was scaled (a part built when first needed): its
  // bounds and its children's follow the form's resolution; what it made through ScaleValue (list
  // columns) is at that resolution already and stays.
  void ScaleToForm();
  // A designed pixel value at the resolution the control's form is laid out for.
  int ScaleValue(int value) const;

  void SetFocus();
  virtual bool Focused() const;
  bool CanFocus() const;
  void BringToFront();
  void Invalidate();
  // Drawing suspended until the matching EndUpdate (nests), which redraws the control: filling a
  // visible list row by row with drawing on costs hundreds of times more.
  void BeginUpdate();
  void EndUpdate();
  bool Updating() const { return updating_ > 0; }

  // What a click of the user does.
  virtual void Click();
  // Keys the control handles itself rather than the form's dialog keys (Tab, Enter, Escape).
  virtual bool WantsKey(WPARAM key) const { return false; }
  // Mouse tracking of the application.
  void MouseEnter();
  void MouseLeave();

  std::function<void()> OnClick, OnDblClick, OnChange, OnEnter, OnExit, OnMouseEnter, OnMouseLeave, OnResize;
  // Setting key to 0 keeps the key from the control.
  std::function<void(WORD& key, ShiftState shift)> OnKeyDown;
  std::function<void(wchar_t& key)> OnKeyPress;
  std::function<void(ShiftState shift, int x, int y)> OnMouseMove;

 protected:
  // Controls other than forms need a parent; the owner deletes the control.
  Control(Component* owner, Control* parent, std::string name);
  // The creation arguments every kind shares, those its Args has: caption (or text), bounds, docking and
  // hint. Derived constructors call it last, after their own arguments.
  template <class Args>
  void ApplyArgs(const Args& args) {
    if constexpr (requires { args.caption; })
      if (!args.caption.empty()) SetCaption(args.caption);
    if constexpr (requires { args.text; })
      if (!args.text.empty()) SetText(args.text);
    if constexpr (requires { args.bounds; }) SetArgsBounds(args.bounds);
    if constexpr (requires { args.align; })
      if (args.align != Align::None) SetAlign(args.align);
    if constexpr (requires { args.hint; })
      if (!args.hint.empty()) SetHint(args.hint);
    if constexpr (requires { args.anchors; }) SetAnchors(args.anchors);
  }
  void SetArgsBounds(const Bounds& bounds);
  // Makes the window; derived constructors call it once with their class and styles.
  void CreateHandle(const wchar_t* className, DWORD style, DWORD exStyle, int width, int height,
                    HWND parentWindow = nullptr);
  // Makes the window again with other styles (those the control takes only at creation), keeping
  // text, bounds, place in the tab order, font, extended styles and focus.
  void RecreateHandle(DWORD style);
  // A helper window of this control (radio buttons of a group) that sends its messages here.
  void AdoptWindow(HWND hwnd);

  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void WindowDestroyed(HWND hwnd) override;
  // Notifications the parent reflects back to the control.
  virtual bool Command(WORD code) { return false; }
  virtual bool Notify(NMHDR& header, LRESULT& result) { return false; }
  virtual HBRUSH ControlColor(HDC dc);
  virtual bool DrawItem(const DRAWITEMSTRUCT& item) { return false; }
  virtual void Scrolled(WORD code) {}
  // The colour used when none is set; clNone takes the parent's.
  virtual Color DefaultColor() const { return clNone; }
  // The part of the client area that docked children share.
  virtual RECT AlignRect() const;
  virtual void FontChanged() {}
  // Scales the children, then the control's own bounds; controls that keep other pixel sizes add them.
  virtual void ChangeScale(int multiplier, int divider);
  // False while ScaleToForm runs: sizes made through ScaleValue are kept.
  static bool ScalesMeasuredSizes();
  void ScaleChildren(int multiplier, int divider);
  void AlignControls();
  // Moves or stretches the anchored children by what the client area grew since the last time.
  void AnchorControls();
  // Children keep their places while it lives (they are scaled with the control): the new client size
  // is taken as it comes.
  class AnchorsHeld {
   public:
    explicit AnchorsHeld(Control& control) : control_(control), held_(control.anchorsHeld_) {
      control_.anchorsHeld_ = true;
    }
    ~AnchorsHeld() {
      control_.anchorsHeld_ = held_;
      control_.anchorSize_ = control_.ClientSizeNow();
    }
    AnchorsHeld(const AnchorsHeld&) = delete;
    AnchorsHeld& operator=(const AnchorsHeld&) = delete;

   private:
    Control& control_;
    bool held_;
  };
  void FillBackground(HDC dc);
  // Mouse press and release inside the window make a click (windows of our own classes).
  bool TrackClick(UINT message, LPARAM lParam);
  // The key preview chain: the form first when it previews keys, then the control.
  bool DoKeyDown(WORD& key);
  bool DoKeyPress(wchar_t& key);
  void FocusReceived();
  void ChangeStyle(DWORD add, DWORD remove, bool extended = false, bool frame = true);

  bool settingText_ = false;  // a text set by code: its change notification is not the user's

 private:
  friend class Form;
  void ApplyFont(const Font& font, std::shared_ptr<ui::FontHandle> handle);
  SIZE ClientSizeNow() const;
  void ParentAlign();
  // Lets go of the windows of the control and its children, which are destroyed with their top-level window.
  void ForgetWindows();

  HWND hwnd_ = nullptr;
  Control* parent_ = nullptr;
  std::vector<Control*> children_;
  std::string hint_;
  std::optional<bool> showHint_;
  bool visible_ = true;
  bool enabled_ = true;
  Font font_;
  std::shared_ptr<ui::FontHandle> fontHandle_;
  bool parentFont_ = true;
  Color color_ = clNone;
  Align align_ = Align::None;
  Anchors anchors_{};
  SIZE anchorSize_{};  // the client size the anchored children are placed for
  bool anchorsHeld_ = false;
  PopupMenu* popupMenu_ = nullptr;
  const wchar_t* cursor_ = nullptr;
  bool aligning_ = false;
  bool pressed_ = false;
  int updating_ = 0;
  std::vector<HWND> adopted_;
};

// Makes a control of kind T from its creation arguments (T::Args); the owner deletes it. Braced arguments
// go through here, typed: GCC 12 takes a designated list for the name parameter of T's other constructors
// too, which makes a braced list at the constructor ambiguous.
template <class T, class Parent>
T* Make(Component* owner, Parent* parent, typename T::Args args) {
  return new T(owner, parent, std::move(args));
}
// The parent owns it.
template <class T, class Parent>
T* Make(Parent* parent, typename T::Args args) {
  return new T(parent, parent, std::move(args));
}

// A control's drawing suspended while it lives: BeginUpdate at the start, EndUpdate at the end of the scope.
class UpdateScope {
 public:
  explicit UpdateScope(Control& control) : control_(control) { control_.BeginUpdate(); }
  ~UpdateScope() { control_.EndUpdate(); }
  UpdateScope(const UpdateScope&) = delete;
  UpdateScope& operator=(const UpdateScope&) = delete;

 private:
  Control& control_;
};

}  // namespace ui
