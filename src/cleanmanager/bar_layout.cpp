/*
 * Installs layout lambdas as OnResize handlers: FlowRow places a row of controls after its first
 * control's left edge, and KeepAtRightEdge pins buttons to a bar's right edge. Each lambda holds
 * its own copy of the control list and runs once right away.
 */
#include "cleanmanager/bar_layout.h"

#include <algorithm>
#include <memory>

namespace cleanmanager {

void FlowRow(std::vector<RowPlace> row) {
  if (row.empty()) return;
  auto busy = std::make_shared<bool>(false);
  auto place = [row, busy] {
    // Moving a control can fire its OnResize and call this lambda again; the shared busy flag
    // makes that nested call return at once.
    if (*busy) return;
    *busy = true;
    int left = row.front().control->Left();
    for (const RowPlace& p : row) {
      ui::Control& c = *p.control;
      if (&c != row.front().control) left += c.ScaleValue(p.gapBefore);
      if (c.Left() != left) c.SetLeft(left);
      left += c.Width();
    }
    *busy = false;
  };
  for (const RowPlace& p : row) p.control->OnResize = place;
  place();
}

void KeepAtRightEdge(ui::Control& bar, std::vector<ui::Control*> buttons, ui::Control* stretch) {
  ui::Control* barControl = &bar;
  auto place = [barControl, buttons, stretch] {
    int right = barControl->ClientWidth() - barControl->ScaleValue(8);
    for (auto b = buttons.rbegin(); b != buttons.rend(); ++b) {
      (*b)->SetLeft(right - (*b)->Width());
      right = (*b)->Left() - barControl->ScaleValue(5);
    }
    if (stretch) {
      right -= barControl->ScaleValue(3);
      // std::max keeps the width at 0 when the buttons reach past the stretch control's left edge.
      stretch->SetBounds(stretch->Left(), stretch->Top(), std::max(right - stretch->Left(), 0), stretch->Height());
    }
  };
  bar.OnResize = place;
  place();
}

}  // namespace cleanmanager
