// The stamping loop of the block tools and of Add Text: a block of pixels taken from
// the screen is stamped into the active frame wherever the user points.
#pragma once

#include <functional>

struct StampSource {
  int x, y;  // screen pixel of the block's upper left corner
  int w, h;  // the block's width and height less one
  // Shows the tool's stamping prompt; run again after Get or Put Frame.
  std::function<void()> showPrompt;
};

// Runs until [Esc] or a click that ends it; AbortFlag = 1 after such a click.
void RunStampLoop(const StampSource& source);
// Sets the preview pixel under every block pixel that is not colour 0, with the block's
// upper left corner on the cursor; what lies beyond the frame's right or lower edge is
// dropped. Then rebuilds the edit window.
void StampAtCursor(const StampSource& source);
