/*
 * Scales a 16 x 16 character picture up by whole factors and packs it into two one-bit planes of
 * equal size; both public functions run the same loop and differ only in which end of a byte takes
 * the leftmost pixel.
 */
#include "platform/bios/pointer_shape.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace {

// 'X' black, '.' white, blank transparent.
constexpr std::array<std::string_view, 16> kPointerShape{{
    "X",
    "XX",
    "X.X",
    "X..X",
    "X...X",
    "X....X",
    "X.....X",
    "X......X",
    "X.......X",
    "X........X",
    "X.....XXXXX",
    "X..X..X",
    "X.X X..X",
    "XX  X..X",
    "     X..X",
    "      XX",
}};

PointerShape Make(int sx, int sy, bool lsbFirst) {
  PointerShape shape;
  shape.w = 16 * sx;
  shape.h = 16 * sy;
  // A width of 16 * sx already fills whole bytes, 2 * sx of them, so rows carry no spare bits.
  const int rowBytes = (shape.w + 7) / 8;
  shape.black.assign(static_cast<size_t>(rowBytes * shape.h), 0);
  shape.mask.assign(shape.black.size(), 0);
  for (int y = 0; y < shape.h; ++y) {
    const std::string_view row = kPointerShape[static_cast<size_t>(y / sy)];
    for (int x = 0; x < shape.w; ++x) {
      const size_t cell = static_cast<size_t>(x / sx);
      // Picture rows leave out their trailing blanks, so a cell past the end is transparent.
      const char c = cell < row.size() ? row[cell] : ' ';
      if (c == ' ') continue;
      const size_t byte = static_cast<size_t>(y * rowBytes + x / 8);
      // Pixel x = 10 lands in byte 1 of its row, as 0x20 highest bit first or 0x04 lowest first.
      const auto bit = static_cast<uint8_t>(lsbFirst ? 1 << (x % 8) : 0x80 >> (x % 8));
      shape.mask[byte] |= bit;
      if (c == 'X') shape.black[byte] |= bit;
    }
  }
  return shape;
}

}  // namespace

PointerShape MakePointerShape(int sx, int sy) { return Make(sx, sy, false); }
PointerShape MakePointerShapeLsbFirst(int sx, int sy) { return Make(sx, sy, true); }
