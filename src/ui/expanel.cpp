/*
 * Builds a panel whose top-aligned bar holds two right-aligned buttons: the roll button calls
 * SetRollState and the close button calls Close. Rolling up saves the height and hides the visible
 * controls other than the bar, then shrinks the panel to the bar's height. Unrolling restores the
 * saved height, shows those same controls again and raises OnUnroll.
 */
#include "ui/expanel.h"

#include <algorithm>

#include "ui/button.h"

namespace ui {
namespace {

// Also the width of both bar buttons, so the buttons come out square.
constexpr int kBarHeight = 20;

}  // namespace

ExPanel::ExPanel(Component* owner, Control* parent, std::string name) : Panel(owner, parent, std::move(name)) {
  // The panel's own caption stays empty; the text shows in the bar.
  Panel::SetCaption("");
  SetBevelOuter(Bevel::None);
  bar_ = new Panel(this, this, Name() + "Bar");
  bar_->SetAlign(Align::Top);
  bar_->SetHeight(kBarHeight);
  bar_->SetAlignment(TextAlign::Left);
  closeButton_ = new Button(this, bar_, Name() + "CloseButton");
  closeButton_->SetCaption("x");
  closeButton_->SetWidth(kBarHeight);
  closeButton_->SetAlign(Align::Right);
  closeButton_->SetTabStop(false);
  rollButton_ = new Button(this, bar_, Name() + "RollButton");
  rollButton_->SetWidth(kBarHeight);
  rollButton_->SetAlign(Align::Right);
  rollButton_->SetTabStop(false);
  rollButton_->SetCaption("^");
  rollButton_->OnClick = [this] { SetRollState(!rolled_); };
  closeButton_->OnClick = [this] { Close(); };
  bar_->OnDblClick = [this] {
    if (OnDblClick) OnDblClick();
  };
  // The starting height is fullHeight_, which is 120.
  SetHeight(fullHeight_);
}

// The panel's own caption stays empty; until the bar exists (while it is built) that is the caption.
std::string ExPanel::Caption() const { return bar_ ? bar_->Caption() : Panel::Caption(); }

void ExPanel::SetCaption(const std::string& caption) {
  if (bar_)
    bar_->SetCaption(caption);
  else
    Panel::SetCaption(caption);
}

int ExPanel::BarHeight() const { return bar_->Height(); }

void ExPanel::SetRollState(bool rolled) {
  if (rolled == rolled_) return;
  // The height is saved only when rolling up, so a resize made while unrolled is what comes back
  // later.
  if (rolled) fullHeight_ = Height();
  rolled_ = rolled;
  rollButton_->SetCaption(rolled ? "v" : "^");
  if (rolled) {
    // Only controls that are visible are recorded, so a control hidden before the roll stays
    // hidden when the panel unrolls.
    for (Control* control : Controls())
      if (control != bar_ && control->Visible()) rolledAway_.push_back(control);
    for (Control* control : rolledAway_) control->Hide();
  }
  SetHeight(rolled ? BarHeight() : fullHeight_);
  if (!rolled) {
    // The live child list is checked against rolledAway_, so a recorded control that is no longer
    // a child is not touched.
    for (Control* control : Controls())
      if (std::find(rolledAway_.begin(), rolledAway_.end(), control) != rolledAway_.end()) control->Show();
    rolledAway_.clear();
    if (OnUnroll) OnUnroll();
  }
}

void ExPanel::SetFullHeight(int height) {
  fullHeight_ = height;
  // While the panel is rolled, the height is only stored; it takes effect on unroll.
  if (!rolled_) SetHeight(height);
}

void ExPanel::Close() {
  // The panel is hidden before OnClose runs.
  Hide();
  if (OnClose) OnClose();
}

}  // namespace ui
