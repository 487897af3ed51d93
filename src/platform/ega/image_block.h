// Image blocks, the layout of BASIC's graphics GET arrays: the screen's copy and put of
// blocks, and the same layout between plain pixel buffers and block words for code that
// handles blocks away from the screen (file conversion).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// How a put combines each block pixel with the screen pixel under it.
enum class PutAction { Copy, Xor, Or, And, InvertedCopy };

// Image blocks: width word, height word, then per row the four bit-planes of
// ceil(w/8) bytes each, leftmost pixel in bit 7 (little-endian words).
// Byte 2k of the layout is the low byte of word k. Bits beyond a row's last pixel are 0.
// ScreenGetBlock copies (x1,y1)-(x2,y2) (corners in either order) into `block` from its
// start; it fails, writing nothing, when the rectangle leaves the screen or the block
// does not fit in `block`.
[[nodiscard]] bool ScreenGetBlock(int x1, int y1, int x2, int y2, std::span<uint16_t> block);
// ScreenPutBlock puts the block at `block`'s start with its top-left at (x,y); it fails,
// drawing nothing, when the block leaves the screen or its size asks for more words
// than `block` holds. A block of width or height 0 has no pixels to put and fails too,
// as it does in BASIC (an illegal function call); so does a span shorter than 2 words.
[[nodiscard]] bool ScreenPutBlock(int x, int y, std::span<const uint16_t> block, PutAction action);
// Words a w x h block takes, header included: 2 + 2*h*ceil(w/8) (negative sizes count as 0).
int ImageBlockWords(int w, int h);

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
// for more words than `block` holds, or when either is 0 (a block of no pixels).
[[nodiscard]] bool ImageBlockDecode(std::span<const uint16_t> block, BlockPixels& image);
// The colour of pixel (x, y) of the image block at `block`'s start, read in place; -1
// outside the block, or when `block` does not hold all of its rows.
int ImageBlockPixel(std::span<const uint16_t> block, int x, int y);
