// Whether a control's own text fits the room the control gives it, measured with the control's font and
// laid out as the common controls lay it out.
#pragma once

#include "support/visible_texts.h"

namespace testing_support {

// Pixels by which the text of a label, push button (beside its picture), check box, radio button (a radio
// group's item included) or group box is wider or, wrapped, taller than its room; for a row of a list
// without column headers (the user cannot widen its columns), by which the row's text is wider than its
// cell or, in the icon view, than its label's two lines. 0 when it fits or when the text is of another
// kind. A label that sizes itself to one line of text always fits.
int TextOverflow(const VisibleText& text);

// Pixels by which the gap between a push button's picture and its caption falls short of the least one
// (3 pixels at 96 pixels per inch, scaled with the screen); 0 for a button without both.
int PictureGapShortfall(const VisibleText& text);

}  // namespace testing_support
