// The AND mask of a frame.
#include "convert/mask.h"

#include "platform/ega/image_block.h"

namespace {
constexpr uint8_t kKeepAll = 15;  // all four planes set: AND keeps the screen pixel
}

BlockPixels MakeAndMask(const BlockPixels& frame) {
  BlockPixels mask{frame.width, frame.height, frame.pixels};
  for (uint8_t& pixel : mask.pixels) pixel = pixel == 0 ? kKeepAll : 0;
  return mask;
}
