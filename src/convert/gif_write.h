// Writing animated GIF pictures into bytes with giflib: frames of one size (one byte an
// attribute), one global colour table of the 16 colours in attribute order.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/ega/image_block.h"

struct GifTiming {
  int delay = 0;      // each frame's time on screen, in hundredths of a second
  int loopCount = 0;  // the NETSCAPE2.0 extension's count: 0 plays for ever
};

// The GIF bytes of `frames` (at least one, all of the first one's size) with the 16
// colours 0xRRGGBB. Each frame after the first stores only the rectangle in which it
// differs from the one before, drawn over it. Empty when giflib failed.
std::vector<uint8_t> EncodeAnimatedGif(const std::vector<BlockPixels>& frames, const std::array<uint32_t, 16>& colours,
                                       const GifTiming& timing);
