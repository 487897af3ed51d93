// The image-block layout between plain pixel buffers and block words, for code that
// handles blocks away from the screen (file conversion); the screen's own copy and put
// of blocks (screen.h) use the same row packing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Attribute numbers 0..15, one byte a pixel, row by row.
struct BlockPixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

// Writes `image` as an image block from the start of `block`; fails, writing nothing,
// when the size does not fit a block's 16-bit words, `pixels` does not hold width x
// height bytes, or the block does not fit in `block`. Only the low four bits of a pixel
// are kept, as the four bit-planes keep them.
[[nodiscard]] bool ImageBlockEncode(const BlockPixels& image, std::span<uint16_t> block);
// Reads the image block at the start of `block`; fails when its width and height ask
// for more words than `block` holds. A block of width or height 0 gives no pixels.
[[nodiscard]] bool ImageBlockDecode(std::span<const uint16_t> block, BlockPixels& image);
// The colour of pixel (x, y) of the image block at `block`'s start, read in place; -1
// outside the block, or when `block` does not hold all of its rows.
int ImageBlockPixel(std::span<const uint16_t> block, int x, int y);
