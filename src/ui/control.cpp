/*
 * Base window control: each control owns one native window plus any adopted helper windows, found
 * again through a process-wide handle map, and their messages run through WindowProc. A parent
 * forwards WM_COMMAND, WM_NOTIFY, colour, owner-draw and scroll messages to the child that sent
 * them, so each child handles its own notifications. On every WM_SIZE anchored children shift with
 * the size change, then docked children are stacked in Top, Bottom, Left, Right, Client order.
 * Fonts and colours are inherited down the parent chain, and scaling works through children before
 * their parent.
 */
#include "ui/control.h"

#include <windowsx.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <unordered_map>

#include "sys/text.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/menu.h"

namespace ui {
namespace {

// Never destroyed: forms owned by the application go at the very end of the process.
std::unordered_map<HWND, Control*>& Handles() {
  static auto* handles = new std::unordered_map<HWND, Control*>;
  return *handles;
}

std::shared_ptr<FontHandle> DefaultFontHandle() {
  // One shared handle for the default font: every parentless control starts with it and children
  // copy their parent's pointer, so it is created once.
  static std::shared_ptr<FontHandle> handle = std::make_shared<FontHandle>(Font{});
  return handle;
}

// Child windows get their rectangle in the parent's client coordinates; a top-level window's stays
// in screen coordinates. The RECT is mapped as its two corner points.
RECT BoundsInParent(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  if (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The parent's controls other than this one, in the order of the window list (the Tab key's order).
std::vector<HWND> SiblingControls(const Control& control) {
  std::vector<HWND> siblings;
  for (HWND h = GetWindow(GetParent(control.Handle()), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
    if (h != control.Handle() && Control::FromHandle(h)) siblings.push_back(h);
  return siblings;
}

// Alt and F10 pressed alone open the menu bar: the system's default handling has to see them,
// whatever a native control's class does with them (a tree view keeps them from it).
bool IsMenuKey(WPARAM key) {
  // F10 counts only without Shift, since Shift+F10 is the context-menu key.
  return key == VK_MENU || key == VK_LMENU || key == VK_RMENU || (key == VK_F10 && GetKeyState(VK_SHIFT) >= 0);
}

}  // namespace

ShiftState CurrentShiftState() {
  ShiftState s;
  // A negative GetKeyState result (high bit set) means the key is down as of the message being
  // handled.
  s.shift = GetKeyState(VK_SHIFT) < 0;
  s.ctrl = GetKeyState(VK_CONTROL) < 0;
  s.alt = GetKeyState(VK_MENU) < 0;
  s.left = GetKeyState(VK_LBUTTON) < 0;
  s.right = GetKeyState(VK_RBUTTON) < 0;
  s.middle = GetKeyState(VK_MBUTTON) < 0;
  return s;
}

void PutFirstInTabOrder(std::initializer_list<Control*> controls) {
  // Each goes to the top in turn from the last, so the first ends up first.
  for (auto it = std::rbegin(controls); it != std::rend(controls); ++it)
    SetWindowPos((*it)->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

Control::Control(Component* owner, Control* parent, std::string name)
    : Component(owner, std::move(name)), parent_(parent) {
  // A child starts with its parent's font value and handle; later changes reach it through
  // ApplyFont only while its parentFont_ is set.
  if (parent_) {
    parent_->children_.push_back(this);
    font_ = parent_->font_;
    fontHandle_ = parent_->fontHandle_;
  } else {
    fontHandle_ = DefaultFontHandle();
  }
}

Control::~Control() {
  BeginDestroy();
  // A top-level window takes its child windows along in one go, unhooked first so that no message of
  // theirs reaches a control on its way out: destroyed one by one, each costs several server calls.
  if (!parent_ && hwnd_) {
    HWND h = hwnd_;
    ForgetWindows();
    DestroyWindow(h);
  }
  DestroyComponents();
  if (Form* form = ParentForm(); form && form != this) form->ControlRemoved(this);
  // Clearing the link keeps a child that outlives this object from reaching back into it or its
  // children list.
  for (Control* child : children_) child->parent_ = nullptr;  // their windows go with ours
  children_.clear();
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // A docked control leaving frees its strip, so the remaining siblings dock again, unless the
    // parent itself is going.
    if (align_ != Align::None && !parent_->IsDestroying()) parent_->AlignControls();
  }
  App().ControlDestroyed(this);
  // Handlers on adopted windows are removed so no later message of theirs reaches this object.
  for (HWND h : adopted_) RemoveHandler(h);
  if (hwnd_) {
    HWND h = hwnd_;
    // The handle leaves the map and loses its handler before DestroyWindow, so the messages sent
    // during destruction no longer reach this half-destroyed object.
    Handles().erase(h);
    RemoveHandler(h);
    hwnd_ = nullptr;
    DestroyWindow(h);
  }
}

void Control::ForgetWindows() {
  // Recursion clears the map entries and handlers of the whole subtree; the windows themselves are
  // left for the caller to destroy in one call.
  for (Control* child : children_) child->ForgetWindows();
  for (HWND h : adopted_) RemoveHandler(h);
  adopted_.clear();
  if (hwnd_) {
    Handles().erase(hwnd_);
    RemoveHandler(hwnd_);
    hwnd_ = nullptr;
  }
}

Control* Control::FromHandle(HWND hwnd) {
  auto it = Handles().find(hwnd);
  return it == Handles().end() ? nullptr : it->second;
}

Control* Control::FromWindowOrAncestor(HWND hwnd) {
  // Climbs only through child windows: a top-level window's GetParent is its owner, not a
  // container.
  for (; hwnd; hwnd = (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : nullptr)
    if (Control* c = FromHandle(hwnd)) return c;
  return nullptr;
}

void Control::CreateHandle(const wchar_t* className, DWORD style, DWORD exStyle, int width, int height,
                           HWND parentWindow) {
  // A parent control always supplies the parent window and makes this a child; without one,
  // parentWindow must be given and the window is top-level.
  if (parent_) {
    parentWindow = parent_->hwnd_;
    style |= WS_CHILD;
  } else if (!parentWindow) {
    throw std::invalid_argument("a control needs a parent: " + Name());
  }
  // The default size is designed: a control made on a scaled form takes it scaled.
  hwnd_ = CreateWindowExW(exStyle, className, L"", style, 0, 0, ScaleValue(width), ScaleValue(height), parentWindow,
                          nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!hwnd_) throw Win32Error("CreateWindowEx " + sys::Narrow(className), GetLastError());
  // Map entry and handler are in place before WM_SETFONT, so every message from here on reaches
  // this control.
  Handles()[hwnd_] = this;
  AttachHandler(hwnd_, this);
  visible_ = (style & WS_VISIBLE) != 0;
  // AnchorControls measures later size changes from this client size.
  anchorSize_ = ClientSizeNow();
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
}

void Control::RecreateHandle(DWORD style) {
  HWND old = hwnd_;
  // Position, size, class, extended style, Z-order place, focus and caption are read from the old
  // window, since a new window cannot take them over.
  RECT bounds = BoundsInParent(old);
  wchar_t className[64] = {};
  GetClassNameW(old, className, 64);
  DWORD exStyle = static_cast<DWORD>(GetWindowLongW(old, GWL_EXSTYLE));
  style |= WS_CHILD | (visible_ ? WS_VISIBLE : 0) | (enabled_ ? 0 : WS_DISABLED);
  HWND previous = GetWindow(old, GW_HWNDPREV);
  bool focused = GetFocus() == old;
  std::wstring text = sys::Widen(Caption());
  HWND created =
      CreateWindowExW(exStyle, className, text.c_str(), style, bounds.left, bounds.top, bounds.right - bounds.left,
                      bounds.bottom - bounds.top, GetParent(old), nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!created) throw Win32Error("CreateWindowEx " + sys::Narrow(className), GetLastError());
  // The new window is registered before the old one is destroyed, so the control always has a
  // handle and the old window's last messages reach no handler.
  Handles().erase(old);
  RemoveHandler(old);
  hwnd_ = created;
  Handles()[hwnd_] = this;
  AttachHandler(hwnd_, this);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
  // Inserting after the old window's predecessor keeps its Tab order place; HWND_TOP when it was
  // first.
  SetWindowPos(hwnd_, previous ? previous : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  DestroyWindow(old);
  if (focused) ::SetFocus(hwnd_);
}

void Control::AdoptWindow(HWND hwnd) {
  adopted_.push_back(hwnd);
  AttachHandler(hwnd, this);
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
}

// Drops the references to a window already destroyed: the main handle leaves the map and becomes
// null, an adopted one leaves the list; nothing is destroyed again.
void Control::WindowDestroyed(HWND hwnd) {
  if (hwnd == hwnd_) {
    Handles().erase(hwnd_);
    hwnd_ = nullptr;
  }
  adopted_.erase(std::remove(adopted_.begin(), adopted_.end(), hwnd), adopted_.end());
}

void Control::SetParent(Control* parent) {
  // Null or the current parent is ignored, so this call never leaves a control without a parent.
  if (parent == parent_ || !parent) return;
  Control* old = parent_;
  if (old) old->children_.erase(std::remove(old->children_.begin(), old->children_.end(), this), old->children_.end());
  parent_ = parent;
  parent_->children_.push_back(this);
  ::SetParent(hwnd_, parent_->hwnd_);
  // A control following its parent's font takes the new parent's.
  if (parentFont_) ApplyFont(parent_->font_, parent_->fontHandle_);
  if (align_ != Align::None) {
    if (old) old->AlignControls();
    parent_->AlignControls();
  }
}

Form* Control::ParentForm() const {
  // The nearest Form going up from this control, which may be the control itself.
  for (const Control* c = this; c; c = c->parent_)
    if (auto* form = dynamic_cast<const Form*>(c)) return const_cast<Form*>(form);
  return nullptr;
}

int Control::Left() const { return BoundsInParent(hwnd_).left; }
int Control::Top() const { return BoundsInParent(hwnd_).top; }
int Control::Width() const {
  RECT r = BoundsInParent(hwnd_);
  return r.right - r.left;
}
int Control::Height() const {
  RECT r = BoundsInParent(hwnd_);
  return r.bottom - r.top;
}

int Control::ClientWidth() const {
  RECT r{};
  GetClientRect(hwnd_, &r);
  // GetClientRect's origin is always 0,0, so right and bottom are the width and height.
  return r.right;
}

int Control::ClientHeight() const {
  RECT r{};
  GetClientRect(hwnd_, &r);
  return r.bottom;
}

SIZE Control::ClientSizeNow() const {
  RECT r{};
  GetClientRect(hwnd_, &r);
  return {r.right, r.bottom};
}

void Control::SetBounds(int left, int top, int width, int height) {
  // Negative sizes are clamped to zero.
  width = std::max(width, 0);
  height = std::max(height, 0);
  // A window placed anew where it is costs a tenth of a millisecond here, a top-level one more.
  RECT b = BoundsInParent(hwnd_);
  // SetWindowPos runs only on a change, but the parent still docks again each time.
  if (b.left != left || b.top != top || b.right - b.left != width || b.bottom - b.top != height)
    SetWindowPos(hwnd_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  ParentAlign();
}

void Control::SetArgsBounds(const Bounds& b) {
  // An all-zero Bounds means none given; a zero width or height alone keeps the current one.
  // Example: {10, 20, 0, 0} moves the control to 10,20 at its present size.
  if (b.left || b.top || b.width || b.height)
    SetBounds(b.left, b.top, b.width ? b.width : Width(), b.height ? b.height : Height());
}

void Control::ParentAlign() {
  if (align_ != Align::None && parent_) parent_->AlignControls();
}

std::string Control::Caption() const {
  int n = GetWindowTextLengthW(hwnd_);
  // One extra character for the terminating null GetWindowTextW writes; the string is cut to the
  // count it returns.
  std::wstring text(n + 1, L'\0');
  n = GetWindowTextW(hwnd_, text.data(), n + 1);
  text.resize(n);
  return sys::Narrow(text);
}

void Control::SetCaption(const std::string& caption) {
  // An unchanged caption is not set again.
  if (Caption() == caption) return;
  settingText_ = true;
  SetWindowTextW(hwnd_, sys::Widen(caption).c_str());
  settingText_ = false;
}

bool Control::ShowHint() const {
  // An unset showHint_ defers to the parent chain; a top control without its own setting shows no
  // hints.
  if (showHint_) return *showHint_;
  return parent_ ? parent_->ShowHint() : false;
}

void Control::SetEnabled(bool enabled) {
  enabled_ = enabled;
  EnableWindow(hwnd_, enabled);
  Invalidate();
}

void Control::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  // SW_SHOWNA shows the window without activating it, so the active window stays as it is.
  ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
  ParentAlign();
}

bool Control::Showing() const { return hwnd_ && IsWindowVisible(hwnd_); }

HFONT Control::FontHandle() const { return fontHandle_ ? fontHandle_->Get() : nullptr; }

void Control::SetFont(const Font& font) {
  parentFont_ = false;
  // The font it has already: the handle is kept and nothing is drawn again.
  if (font == font_ && fontHandle_) return;
  // Children that follow this font share the new handle object rather than making their own.
  ApplyFont(font, std::make_shared<ui::FontHandle>(font));
}

void Control::ApplyFont(const Font& font, std::shared_ptr<ui::FontHandle> handle) {
  font_ = font;
  fontHandle_ = std::move(handle);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), TRUE);
  for (HWND h : adopted_) SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), TRUE);
  FontChanged();
  // Propagation stops at a child with its own font; its descendants keep that font.
  for (Control* child : children_)
    if (child->parentFont_) child->ApplyFont(font_, fontHandle_);
}

void Control::SetColor(Color color) {
  color_ = color;
  // Hidden windows are drawn whole when they appear; visible ones repaint now, children included,
  // since they may inherit this colour.
  if (IsWindowVisible(hwnd_)) RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

Color Control::EffectiveColor() const {
  if (color_ != clNone) return color_;
  if (Color own = DefaultColor(); own != clNone) return own;
  // Own colour first, then the class's default, then the parent's, and clBtnFace at the top of the
  // chain.
  return parent_ ? parent_->EffectiveColor() : clBtnFace;
}

void Control::SetAlign(Align align) {
  if (align_ == align) return;
  // Turning between a side dock and a top or bottom dock swaps width and height, so a bar keeps
  // its thickness across the new direction.
  auto vertical = [](Align a) { return a == Align::Left || a == Align::Right; };
  auto horizontal = [](Align a) { return a == Align::Top || a == Align::Bottom; };
  bool turned = (vertical(align_) && horizontal(align)) || (horizontal(align_) && vertical(align));
  align_ = align;
  // Example: a 200×30 top bar turned to dock left becomes 30×200.
  if (turned) SetBounds(Left(), Top(), Height(), Width());
  if (parent_) parent_->AlignControls();
}

bool Control::TabStop() const { return (GetWindowLongW(hwnd_, GWL_STYLE) & WS_TABSTOP) != 0; }

void Control::SetTabStop(bool tabStop) { ChangeStyle(tabStop ? WS_TABSTOP : 0, tabStop ? 0 : WS_TABSTOP); }

int Control::TabOrder() const {
  if (!parent_) return -1;
  int order = 0;
  // Only windows belonging to controls are counted, so helper windows take no places in the order.
  for (HWND h = GetWindow(parent_->hwnd_, GW_CHILD); h && h != hwnd_; h = GetWindow(h, GW_HWNDNEXT))
    if (FromHandle(h)) ++order;
  return order;
}

void Control::SetTabOrder(int order) {
  if (!parent_) return;
  std::vector<HWND> siblings = SiblingControls(*this);
  // Places count among sibling controls: 0 is first, and anything past the end goes after the
  // last. Inserting after siblings[order-1] puts this control at index order.
  order = std::clamp(order, 0, static_cast<int>(siblings.size()));
  SetWindowPos(hwnd_, order == 0 ? HWND_TOP : siblings[order - 1], 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Control::ChangeStyle(DWORD add, DWORD remove, bool extended, bool frame) {
  int index = extended ? GWL_EXSTYLE : GWL_STYLE;
  DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd_, index));
  // No window call when the bits already match.
  DWORD changed = (style | add) & ~remove;
  if (changed == style) return;
  SetWindowLongW(hwnd_, index, static_cast<LONG>(changed));
  // SWP_FRAMECHANGED makes the system recompute the non-client area, needed when border bits
  // change.
  if (frame)
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Control::ScaleBy(int multiplier, int divider) {
  // Equal factors mean no change; zero or negative factors are ignored.
  if (multiplier == divider || multiplier <= 0 || divider <= 0) return;
  ChangeScale(multiplier, divider);
}

namespace {
// Read by ScalesMeasuredSizes; true only while ScaleToForm runs, which saves and restores it so
// calls can nest.
bool scalingBoundsOnly = false;
}  // namespace

void Control::ScaleToForm() {
  Form* form = ParentForm();
  // Nothing happens outside a form or on a form at design resolution.
  if (!form || form->PixelsPerInch() == kDesignPixelsPerInch) return;
  bool held = scalingBoundsOnly;
  scalingBoundsOnly = true;
  ChangeScale(form->PixelsPerInch(), kDesignPixelsPerInch);
  scalingBoundsOnly = held;
  // The parent docks again, since this control's size changed.
  if (parent_) parent_->AlignControls();
}

bool Control::ScalesMeasuredSizes() { return !scalingBoundsOnly; }

void Control::ScaleChildren(int multiplier, int divider) {
  // Docked children keep the order of their places: they are docked once all of them are scaled.
  bool aligning = aligning_;
  aligning_ = true;
  // A copy, so a child changing the children list while it scales cannot disturb the loop.
  std::vector<Control*> children = children_;
  for (Control* child : children) child->ChangeScale(multiplier, divider);
  aligning_ = aligning;
}

void Control::ChangeScale(int multiplier, int divider) {
  // Children first: a parent's resize handlers and docking then work on scaled children.
  ScaleChildren(multiplier, divider);
  // Edges are scaled rather than sizes, so that controls that touch keep touching.
  RECT b = BoundsInParent(hwnd_);
  // Example at 3/2: a control at 11 with width 11 ends at 22; edges give 17 and 33, width 16, so a
  // neighbour starting at 22 (now 33) still touches, where scaling the width alone would give 17
  // and overlap it.
  int left = MulDiv(b.left, multiplier, divider), top = MulDiv(b.top, multiplier, divider);
  int width = MulDiv(b.left + Width(), multiplier, divider) - left;
  int height = MulDiv(b.bottom, multiplier, divider) - top;
  {
    // While held, the resize only records the new client size: the children already scaled are not
    // shifted again by their anchors.
    AnchorsHeld held(*this);
    SetBounds(left, top, width, height);
  }
  AlignControls();
}

int Control::ScaleValue(int value) const {
  Form* form = ParentForm();
  // Example: at twice the design resolution a default width of 97 becomes 194; outside a form
  // values pass unchanged.
  return form ? MulDiv(value, form->PixelsPerInch(), kDesignPixelsPerInch) : value;
}

void Control::SetFocus() { ::SetFocus(hwnd_); }

bool Control::Focused() const { return hwnd_ && GetFocus() == hwnd_; }

bool Control::CanFocus() const {
  for (const Control* c = this; c; c = c->parent_)
    if (!c->visible_ || !c->enabled_) return false;
  return true;
}

void Control::BringToFront() { SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }

// A window that is not on the screen is drawn whole when it comes: marking it now is a server call for nothing.
void Control::Invalidate() {
  if (IsWindowVisible(hwnd_)) InvalidateRect(hwnd_, nullptr, TRUE);
}

void Control::BeginUpdate() {
  // Nested calls count: only the outermost BeginUpdate stops drawing.
  if (updating_++ == 0) SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
}

void Control::EndUpdate() {
  // An unmatched EndUpdate is ignored; only the last matching one turns drawing back on.
  if (updating_ == 0 || --updating_ > 0) return;
  SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
  // The default handling of drawing turned back on marks the window visible: a hidden control stays hidden.
  if (LONG style = GetWindowLongW(hwnd_, GWL_STYLE); !visible_ && (style & WS_VISIBLE))
    SetWindowLongW(hwnd_, GWL_STYLE, style & ~WS_VISIBLE);
  else
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void Control::Click() {
  if (OnClick) OnClick();
}

void Control::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter();
}

void Control::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave();
}

RECT Control::AlignRect() const {
  RECT r{};
  GetClientRect(hwnd_, &r);
  return r;
}

void Control::AnchorControls() {
  // anchorSize_ is updated on every call, so a held or zero change is not applied later.
  SIZE now = ClientSizeNow();
  int dx = now.cx - anchorSize_.cx, dy = now.cy - anchorSize_.cy;
  if (anchorsHeld_ || (!dx && !dy)) {
    anchorSize_ = now;
    return;
  }
  anchorSize_ = now;
  // Each side moves the edges it is anchored to; a control anchored to neither keeps its centre's share.
  auto shift = [](bool first, bool second, int delta, int& start, int& size) {
    if (first && second)
      size += delta;
    else if (second)
      start += delta;
    else if (!first)
      start += delta / 2;
  };
  for (Control* c : children_) {
    // Docked children are placed by AlignControls; children with the default Anchors value are not
    // moved here.
    if (c->align_ != Align::None || c->anchors_ == Anchors{}) continue;
    RECT b = BoundsInParent(c->hwnd_);
    int left = b.left, top = b.top, width = b.right - b.left, height = b.bottom - b.top;
    shift(c->anchors_.left, c->anchors_.right, dx, left, width);
    shift(c->anchors_.top, c->anchors_.bottom, dy, top, height);
    // Through the control's own bounds: a wrapped label's height follows its new width.
    c->SetBounds(left, top, width, height);
  }
}

void Control::AlignControls() {
  // aligning_ also lets ScaleChildren hold docking off until every child is scaled.
  if (aligning_ || !hwnd_ || IsDestroying()) return;
  aligning_ = true;
  // r shrinks as each docked control takes its strip; Client children fill what remains.
  RECT r = AlignRect();
  // A docked control that moves paints itself anew: the old pixels it would take along may show a
  // neighbour that stood there before. One that keeps its place is left alone.
  auto place = [](Control* c, const RECT& b, int x, int y, int w, int h) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (b.left == x && b.top == y && b.right - b.left == w && b.bottom - b.top == h) return;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (b.left != x || b.top != y ? SWP_NOCOPYBITS : 0);
    SetWindowPos(c->hwnd_, nullptr, x, y, w, h, flags);
  };
  // Each side takes its strips before the next: top and bottom bars span the full width, left and
  // right bars fit between them.
  for (Align align : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
    struct Docked {
      Control* control;
      int key;
    };
    std::vector<Docked> docked;
    for (Control* c : children_) {
      if (c->align_ != align || !c->visible_) continue;
      // Docked controls keep the order of their places, outermost first; equal places keep the order of creation.
      RECT b = BoundsInParent(c->hwnd_);
      // Bottom and Right negate the far edge so the control nearest that edge sorts first.
      int key = align == Align::Top      ? static_cast<int>(b.top)
                : align == Align::Bottom ? static_cast<int>(-b.bottom)
                : align == Align::Left   ? static_cast<int>(b.left)
                : align == Align::Right  ? static_cast<int>(-b.right)
                                         : 0;
      docked.push_back({c, key});
    }
    std::stable_sort(docked.begin(), docked.end(), [](const Docked& a, const Docked& b) { return a.key < b.key; });
    for (const Docked& d : docked) {
      Control* c = d.control;
      RECT b = BoundsInParent(c->hwnd_);
      int w = b.right - b.left, h = b.bottom - b.top;
      switch (align) {
        case Align::Top:
          place(c, b, r.left, r.top, r.right - r.left, h);
          r.top += h;
          break;
        case Align::Bottom:
          place(c, b, r.left, r.bottom - h, r.right - r.left, h);
          r.bottom -= h;
          break;
        case Align::Left:
          place(c, b, r.left, r.top, w, r.bottom - r.top);
          r.left += w;
          break;
        case Align::Right:
          place(c, b, r.right - w, r.top, w, r.bottom - r.top);
          r.right -= w;
          break;
        default:
          place(c, b, r.left, r.top, r.right - r.left, r.bottom - r.top);
          break;
      }
    }
  }
  aligning_ = false;
}

bool Control::TrackClick(UINT message, LPARAM lParam) {
  // The press captures the mouse so the release arrives even outside; it counts as a click only
  // inside the client area.
  if (message == WM_LBUTTONDOWN) {
    pressed_ = true;
    SetCapture(hwnd_);
    return true;
  }
  if (message == WM_LBUTTONUP && pressed_) {
    pressed_ = false;
    ReleaseCapture();
    RECT r{};
    GetClientRect(hwnd_, &r);
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (PtInRect(&r, p)) Click();
    return true;
  }
  // Losing capture to another window cancels the press.
  if (message == WM_CAPTURECHANGED) pressed_ = false;
  return false;
}

void Control::FillBackground(HDC dc) {
  RECT r{};
  GetClientRect(hwnd_, &r);
  FillRect(dc, &r, ColorBrush(EffectiveColor()));
}

HBRUSH Control::ControlColor(HDC dc) {
  SetTextColor(dc, ToColorRef(font_.color));
  SetBkColor(dc, ToColorRef(EffectiveColor()));
  // The reply to WM_CTLCOLOR* messages: text in the font's colour on the effective background.
  return ColorBrush(EffectiveColor());
}

bool Control::DoKeyDown(WORD& key) {
  ShiftState shift = CurrentShiftState();
  Form* form = ParentForm();
  // With KeyPreview the form sees the key first; setting key to 0 consumes it before the control's
  // own handler.
  if (form && form != this && form->KeyPreview() && form->OnKeyDown) {
    form->OnKeyDown(key, shift);
    if (!key) return true;
  }
  if (OnKeyDown) OnKeyDown(key, shift);
  // True makes WindowProc skip default handling; a handler may instead replace the key, which is
  // passed on.
  return key == 0;
}

bool Control::DoKeyPress(wchar_t& key) {
  Form* form = ParentForm();
  if (form && form != this && form->KeyPreview() && form->OnKeyPress) {
    form->OnKeyPress(key);
    if (!key) return true;
  }
  if (OnKeyPress) OnKeyPress(key);
  return key == 0;
}

void Control::FocusReceived() {
  if (Form* form = ParentForm(); form && form != this) form->FocusChanged(this);
}

namespace {

bool HasFrame(HWND hwnd) {
  RECT window{}, client{};
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  // A border, scroll bar or caption makes the window rectangle larger than the client area.
  return window.right - window.left != client.right || window.bottom - window.top != client.bottom;
}

}  // namespace

LRESULT Control::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCPAINT:
      // A window without border, bars or caption has nothing to draw outside its client area; the
      // default drawing of that nothing costs a device context per window as a form comes on screen.
      if (hwnd == hwnd_ && !HasFrame(hwnd)) return 0;
      break;
    case WM_COMMAND:
      // lParam carries the sending control's window; with none, notification code 0 means a menu
      // command.
      if (lParam) {
        if (Control* child = FromHandle(reinterpret_cast<HWND>(lParam)); child && child->Command(HIWORD(wParam)))
          return 0;
      } else if (HIWORD(wParam) == 0) {
        if (MenuItem* item = MenuItem::FromCommand(LOWORD(wParam))) {
          item->Click();
          return 0;
        }
      }
      break;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      LRESULT result = 0;
      // The child fills result, which becomes the message's result.
      if (Control* child = FromHandle(header->hwndFrom); child && child->Notify(*header, result)) return result;
      break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
      // Helper windows of a control (radio buttons of a group) are coloured by that control.
      if (Control* child = FromWindowOrAncestor(reinterpret_cast<HWND>(lParam)))
        if (HBRUSH brush = child->ControlColor(reinterpret_cast<HDC>(wParam))) return reinterpret_cast<LRESULT>(brush);
      break;
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      if (item->CtlType != ODT_MENU)
        if (Control* child = FromHandle(item->hwndItem); child && child->DrawItem(*item)) return TRUE;
      break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      // Scroll bar controls send their own window in lParam; a window's own scroll bars send null
      // and go to default handling.
      if (lParam)
        if (Control* child = FromHandle(reinterpret_cast<HWND>(lParam)); child && child != this) {
          child->Scrolled(LOWORD(wParam));
          return 0;
        }
      break;
    case WM_MENUSELECT:
      App().MenuSelected(reinterpret_cast<HMENU>(lParam), LOWORD(wParam), HIWORD(wParam));
      break;
    case WM_SIZE:
      if (hwnd == hwnd_) {
        // Default handling first, so the new client size is in place before children are laid out.
        LRESULT result = DefaultWindowProc(hwnd, message, wParam, lParam);
        // A minimised window's empty client area is no size to lay the children out for.
        if (wParam != SIZE_MINIMIZED) {
          AnchorControls();
          AlignControls();
        }
        if (OnResize) OnResize();
        return result;
      }
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      WORD key = static_cast<WORD>(wParam);
      if (DoKeyDown(key)) return 0;
      // Menu keys go straight to DefWindowProcW, past the control class's procedure, with the
      // possibly changed key.
      if (message == WM_SYSKEYDOWN && IsMenuKey(key)) return DefWindowProcW(hwnd, message, key, lParam);
      wParam = key;
      break;
    }
    case WM_SYSKEYUP:
      if (IsMenuKey(wParam)) return DefWindowProcW(hwnd, message, wParam, lParam);
      break;
    case WM_CHAR: {
      wchar_t key = static_cast<wchar_t>(wParam);
      if (DoKeyPress(key)) return 0;
      wParam = key;
      break;
    }
    case WM_SETFOCUS:
      FocusReceived();
      break;
    case WM_MOUSEMOVE:
      if (OnMouseMove) {
        ShiftState s = CurrentShiftState();
        // Buttons come from wParam, the state at the message's time; Shift, Ctrl and Alt from
        // GetKeyState.
        s.left = wParam & MK_LBUTTON;
        s.right = wParam & MK_RBUTTON;
        s.middle = wParam & MK_MBUTTON;
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Messages from adopted windows carry their own coordinates and are mapped into this
        // control's client area.
        if (hwnd != hwnd_) MapWindowPoints(hwnd, hwnd_, &p, 1);
        OnMouseMove(s, p.x, p.y);
      }
      break;
    case WM_LBUTTONDBLCLK:
      if (OnDblClick) {
        LRESULT result = DefaultWindowProc(hwnd, message, wParam, lParam);
        OnDblClick();
        return result;
      }
      break;
    case WM_CONTEXTMENU:
      if (popupMenu_) {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // lParam -1 marks a keyboard request: the menu opens at the client area's top-left corner.
        if (lParam == -1) {
          p = {0, 0};
          ClientToScreen(hwnd_, &p);
        }
        popupMenu_->Popup(p.x, p.y, this);
        return 0;
      }
      break;
    case WM_SETCURSOR:
      // The application's busy state overrides every control's own cursor.
      if (App().BusyCursor()) {
        ::SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      // The own cursor applies only over this window's client area, not its border or child
      // windows.
      if (cursor_ && reinterpret_cast<HWND>(wParam) == hwnd_ && LOWORD(lParam) == HTCLIENT) {
        ::SetCursor(LoadCursorW(nullptr, cursor_));
        return TRUE;
      }
      break;
  }
  return DefaultWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace ui
