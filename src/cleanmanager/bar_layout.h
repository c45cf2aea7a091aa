// The bottom bars of the clean manager's pages: texts of any language and counts of any length, at any
// resolution and window width. A row is laid out from the left, each control after the one before it;
// buttons keep to the bar's right edge with a control that stretches to them.
#pragma once

#include <vector>

#include "ui/control.h"

namespace cleanmanager {

struct RowPlace {
  ui::Control* control;
  int gapBefore;  // designed pixels after the control before it
};
// Lays the row out from its first control's left edge now and whenever one of its controls changes size
// (a label's text, a font); takes the controls' OnResize.
void FlowRow(std::vector<RowPlace> row);

// Keeps the buttons, in their order, at the bar's right edge (designed margin 8, gap 5) whenever the bar
// changes size; stretch, when given, reaches from its left edge to 8 designed pixels before them. Takes
// the bar's OnResize.
void KeepAtRightEdge(ui::Control& bar, std::vector<ui::Control*> buttons, ui::Control* stretch = nullptr);

}  // namespace cleanmanager
