// The points of a straight line between two points, both ends included, by the
// standard integer (Bresenham) rule: the screen's lines and the cells a mouse stroke
// crosses follow the same rule.
#pragma once

#include <cstdint>
#include <cstdlib>

// Calls visit(x, y) for each point from (x1,y1) to (x2,y2) in order, until it returns
// false. In 64 bits: differences of extreme int coordinates do not fit an int.
template <typename Visit>
void ForEachLinePoint(int x1, int y1, int x2, int y2, Visit visit) {
  int64_t x = x1, y = y1;
  const int64_t dx = std::llabs(int64_t{x2} - x1), dy = -std::llabs(int64_t{y2} - y1);
  const int64_t sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int64_t err = dx + dy;
  for (;;) {
    if (!visit(x, y)) return;
    if (x == x2 && y == y2) return;
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}
