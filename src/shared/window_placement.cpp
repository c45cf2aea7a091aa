#include "shared/window_placement.h"

#include "sys/text.h"

namespace shared {

Placement DefaultPlacement(int screenWidth, int screenHeight, int width, int height) {
  Placement p;
  p.height = static_cast<int>(sys::RoundHalfEven(0.6 * screenHeight));
  p.width = static_cast<int>(sys::RoundHalfEven(0.6 * screenWidth));
  p.left = static_cast<int>(sys::RoundHalfEven(screenWidth / 2.0 - width / 2.0));
  p.top = static_cast<int>(sys::RoundHalfEven(screenHeight / 2.0 - height / 2.0));
  return p;
}

}  // namespace shared
