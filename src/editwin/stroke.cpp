// Drawing by dragging: the stroke after a dot-mode click in the edit window.
#include "editwin/stroke.h"

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/cursor.h"
#include "editwin/plot.h"
#include "platform/ega/line.h"

namespace {

struct Cell {
  int x = 0, y = 0;
};

// The edit window's cell under screen pixel (mx, my), as a click finds it; beyond the
// frame (or the window) it is a cell that nothing paints.
Cell CellAt(int mx, int my) { return {(mx + 5) / kCellSizePx, (my + 5) / kCellSizePx}; }

bool IsInFrame(int64_t x, int64_t y) { return x >= 1 && x <= FrameWidth && y >= 1 && y <= FrameHeight; }

// Paints the cells from `from` (already painted) to `to` and makes `to` the last one.
void ExtendTo(Cell& from, Cell to) {
  if (to.x == from.x && to.y == from.y) return;
  ForEachLinePoint(from.x, from.y, to.x, to.y, [&](int64_t x, int64_t y) {
    if ((x != from.x || y != from.y) && IsInFrame(x, y)) {
      PaintCell(static_cast<int>(x), static_cast<int>(y), CurrentColor);
      CursorX = static_cast<int>(x);
      CursorY = static_cast<int>(y);
    }
    return true;
  });
  from = to;
}

}  // namespace

void FollowStroke() {
  Cell last{CursorX, CursorY};
  for (;;) {
    int buttons = 0, x = 0, y = 0;
    MouseButtonStatus(buttons, x, y);
    // A release carries the place where the stroke ends, also when the pointer has
    // moved on since.
    int count = 0, releaseX = 0, releaseY = 0;
    MouseButtonRelease(0, count, releaseX, releaseY);
    if (count != 0) {
      ExtendTo(last, CellAt(releaseX, releaseY));
      return;
    }
    if ((buttons & 1) == 0) return;
    ExtendTo(last, CellAt(x, y));
    ShowCursorPosition();
    // The pointer is looked at again after a pause, as the cursor's blink paces the
    // main loop; the line rule fills in what it crossed meanwhile.
    ShortDelay();
  }
}
