// The mouse driver's pointer as a window shows it: an arrow, white inside a black
// outline, with its tip at the top left, 16 x 16 screen pixels.
#pragma once

#include <cstdint>
#include <vector>

// The arrow at `sx` x `sy` window pixels per screen pixel, as a bitmap of w x h bits,
// rows padded to whole bytes, the first pixel in the highest bit of its byte: `mask`
// has the pixels that show, `black` those of them that are black.
struct PointerShape {
  int w = 0, h = 0;
  std::vector<uint8_t> black;
  std::vector<uint8_t> mask;
};
PointerShape MakePointerShape(int sx, int sy);
// The same with the first pixel in the lowest bit of its byte, as X bitmaps have it.
PointerShape MakePointerShapeLsbFirst(int sx, int sy);
