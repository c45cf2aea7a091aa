// The first placement of a main window without saved settings.
#pragma once

namespace shared {

struct Placement {
  int left = 0, top = 0, width = 0, height = 0;
};

// 60 % of the screen in each direction (halves to even); left and top centre a window of the given
// width and height.
Placement DefaultPlacement(int screenWidth, int screenHeight, int width, int height);

}  // namespace shared
