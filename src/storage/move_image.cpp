// Move Image: shifts the whole active area by one pixel per arrow key or per click
// on an edge of the edit window.
#include "storage/move_image.h"


#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/draw_modes.h"
#include "editwin/plot.h"
#include "platform/bios/keyboard.h"
#include "platform/cannot_fail.h"
#include "storage/blocks.h"

namespace {

enum class Direction { None, Up, Right, Down, Left };

// Which part of the active area moves, and where it lands.
struct Shift {
  ScreenRect source;
  int toX, toY;
};

Shift ShiftFor(Direction dir) {
  constexpr ScreenRect a = kActiveArea;
  switch (dir) {
    case Direction::Up: return {{a.x1, a.y1 + 1, a.x2, a.y2}, a.x1, a.y1};
    case Direction::Right: return {{a.x1, a.y1, a.x2 - 1, a.y2}, a.x1 + 1, a.y1};
    case Direction::Down: return {{a.x1, a.y1, a.x2, a.y2 - 1}, a.x1, a.y1 + 1};
    case Direction::Left: return {{a.x1 + 1, a.y1, a.x2, a.y2}, a.x1, a.y1};
    case Direction::None: break;
  }
  return {{}, 0, 0};
}

// The row or column pushed over the edge is lost; the one coming in is colour 0.
void ShiftActiveArea(Direction dir) {
  if (dir == Direction::None) return;
  const Shift shift = ShiftFor(dir);
  const PointerHidden hidden;
  auto block = GrabBlock(shift.source);
  if (block) {
    ClearRect(kActiveArea);
    // The shifted part is smaller than the area it lands in, so the put always fits.
    CannotFail(PutBlockXor(shift.toX, shift.toY, *block));
  }
}

Direction DirectionOfKey(const std::string& key) {
  if (key == kKeyUp) return Direction::Up;
  if (key == kKeyRight) return Direction::Right;
  if (key == kKeyDown) return Direction::Down;
  if (key == kKeyLeft) return Direction::Left;
  return Direction::None;
}

// A click on a band along the edit window's edges; near a corner the later of the
// two matching edges wins.
Direction DirectionOfEdgeClick(int mx, int my) {
  Direction dir = Direction::None;
  const bool alongX = mx >= kMoveBandSpan.x1 && mx <= kMoveBandSpan.x2;
  const bool alongY = my >= kMoveBandSpan.y1 && my <= kMoveBandSpan.y2;
  if (my < kMoveStillArea.y1 && alongX) dir = Direction::Up;
  if (mx > kMoveStillArea.x2 && alongY) dir = Direction::Right;
  if (my > kMoveStillArea.y2 && alongX) dir = Direction::Down;
  if (mx < kMoveStillArea.x1 && alongY) dir = Direction::Left;
  return dir;
}

enum class MoveInput { Nothing, Shift, End };

MoveInput ReadMoveInput(Direction& dir) {
  const std::string key = KeyboardRead();
  if (!key.empty()) {
    if (key == kKeyEnter || key == kKeyEsc) return MoveInput::End;
    dir = DirectionOfKey(key);
    return MoveInput::Shift;
  }
  int count = 0, mx = 0, my = 0;
  MouseButtonPress(0, count, mx, my);
  if (count == 0) return MoveInput::Nothing;
  if (mx > kEditWindowBox.x2 || my > kEditWindowBox.y2) return MoveInput::End;
  if (kMoveStillArea.Contains(mx, my)) return MoveInput::Nothing;
  dir = DirectionOfEdgeClick(mx, my);
  return MoveInput::Shift;
}

}  // namespace

void MoveImage() {
  HideMouse();
  PrintAt(kMessageRow, kMessageCol, "Move Image: Use cursor keys or click");
  PrintAt(kSecondMessageRow, kMessageCol, "mouse cursor on edge to move towards.");
  ShowMouse();
  for (;;) {
    Direction dir = Direction::None;
    MoveInput input = ReadMoveInput(dir);
    if (input == MoveInput::End) break;
    if (input == MoveInput::Nothing) continue;
    ShiftActiveArea(dir);
    HideMouse();
    ClearRect(EditAreaRect());
    ShowMouse();
    RedrawEditWindow();
  }
  ClearMessageLines();
  ShowDrawMode();
}
