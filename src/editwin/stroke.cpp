// Drawing by dragging: a dot-mode press in the edit window is a click or a stroke.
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
  bool operator==(const Cell&) const = default;
};

// The edit window's cell under screen pixel (mx, my), as a click finds it; beyond the
// frame (or the window) it is a cell that nothing paints.
Cell CellAt(int mx, int my) { return {CellAtPx(mx), CellAtPx(my)}; }

bool IsInFrame(int64_t x, int64_t y) { return x >= 1 && x <= FrameWidth && y >= 1 && y <= FrameHeight; }

void Paint(int64_t x, int64_t y) {
  PaintCell(static_cast<int>(x), static_cast<int>(y), CurrentColor);
  CursorX = static_cast<int>(x);
  CursorY = static_cast<int>(y);
}

// Paints the cells from `from` (already painted, or beyond the frame) to `to` and
// makes `to` the last one.
void ExtendTo(Cell& from, Cell to) {
  if (to == from) return;
  ForEachLinePoint(from.x, from.y, to.x, to.y, [&](int64_t x, int64_t y) {
    if ((x != from.x || y != from.y) && IsInFrame(x, y)) Paint(x, y);
    return true;
  });
  from = to;
}

// Where the button is now: the cell of its release when it was let go (a release
// carries the place where it happened, also when the pointer has moved on since), else
// the cell under the pointer; `released` tells which. A button that is up without a
// release (a press that held nothing) stays where it was.
Cell ButtonCell(Cell last, bool& released) {
  int buttons = 0, x = 0, y = 0;
  MouseButtonStatus(buttons, x, y);
  int count = 0, releaseX = 0, releaseY = 0;
  MouseButtonRelease(0, count, releaseX, releaseY);
  released = count != 0 || (buttons & 1) == 0;
  if (count != 0) return CellAt(releaseX, releaseY);
  return released ? last : CellAt(x, y);
}

// A click: the cursor goes to the cell, which is plotted when it lies in the frame.
bool Click(int mx, int my) {
  if (!IsInEditWindowPx(mx, my)) return true;
  MoveCursorToCell(mx, my);
  if (CursorX > FrameWidth || CursorY > FrameHeight) return false;
  PlotCell();
  return true;
}

}  // namespace

bool FollowPress(int mx, int my) {
  const Cell press = CellAt(mx, my);
  bool released = false;
  Cell at = ButtonCell(press, released);
  if (at == press) {
    // Held still in its cell: the press is not decided until the button moves on or is
    // let go. The pointer is looked at after a pause, as the cursor's blink paces the
    // main loop.
    while (!released && at == press) {
      ShortDelay();
      at = ButtonCell(press, released);
    }
    if (at == press) return Click(mx, my);
  }
  // A stroke: its first cell is painted, never cleared as a click would.
  if (IsInFrame(press.x, press.y)) Paint(press.x, press.y);
  Cell last = press;
  for (;;) {
    ExtendTo(last, at);
    ShowCursorPosition();
    if (released) return true;
    ShortDelay();
    at = ButtonCell(last, released);
  }
}
