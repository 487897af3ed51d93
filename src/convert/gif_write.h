// Writing animated GIF pictures into bytes with giflib: frames of one size (one byte an
// attribute), one global colour table of the 16 colours in attribute order.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/ega/image_block.h"

struct GifTiming {
  int delay = 0;  // each frame's time on screen, in hundredths of a second
  // How many times the animation plays: 0 for ever (a NETSCAPE2.0 loop count of 0), 1
  // once (no loop extension), N the first time and N - 1 repeats (its count).
  int plays = 0;
  // Attribute 0 is transparent: each frame is then stored whole and its area cleared
  // to the background after it, so that what was drawn before never shows through.
  bool transparent = false;
};

// The GIF bytes of `frames` (at least one, all of the first one's size) with the 16
// colours 0xRRGGBB. Each frame after the first stores only the rectangle in which it
// differs from the one before, drawn over it (unless attribute 0 is transparent).
// Empty when giflib failed.
std::vector<uint8_t> EncodeAnimatedGif(const std::vector<BlockPixels>& frames, const std::array<uint32_t, 16>& colours,
                                       const GifTiming& timing);
