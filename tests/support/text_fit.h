// Whether a control's own text fits the room the control gives it, measured with the control's font.
#pragma once

#include "support/visible_texts.h"

namespace testing_support {

// Pixels by which the text of a label, push button, check box, radio button (a radio group's item
// included) or group box is wider or, wrapped, taller than its room; 0 when it fits or when the text
// is of another kind. A label that sizes itself to one line of text always fits.
int TextOverflow(const VisibleText& text);

}  // namespace testing_support
