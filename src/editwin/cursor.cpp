// The blinking cell cursor of the edit window, its movement, the short delay that
// paces the blink, and the coordinate display.
#include "editwin/cursor.h"

#include "core/cursor_images.h"
#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "platform/bios/clock.h"
#include "platform/bios/keyboard.h"
#include "platform/cannot_fail.h"
#include "platform/ega/image_block.h"

namespace {

// The coordinates the display shows; 0 makes the first pass print them.
int LastShownX = 0;
int LastShownY = 0;

constexpr int kShortDelayMs = 15;

int CellLeftPx() { return CellStartPx(CursorX); }
int CellTopPx() { return CellStartPx(CursorY); }

void XorAtCursor(const std::vector<uint16_t>& block) {
  CannotFail(ScreenPutBlock(CellLeftPx(), CellTopPx(), block, PutAction::Xor));
}

}  // namespace

void DrawCursor() {
  const int x0 = CellLeftPx(), y0 = CellTopPx();
  const PointerHidden hidden;
  // XOR of the saved cell onto itself leaves colour 0, and the block makes it 15.
  if (ScreenGetBlock(x0, y0, x0 + 5, y0 + 5, UnderCursorSave)) {
    XorAtCursor(UnderCursorSave);
    XorAtCursor(CursorBlockImage);
  }
}

void CursorBlinkPass() {
  DrawCursor();
  ShortDelay();
  BlinkCursor();
}

void BlinkCursor() {
  HideMouse();
  XorAtCursor(CursorBlockImage);  // the cell turns colour 0
  ShowMouse();
  ShortDelay();
  HideMouse();
  XorAtCursor(UnderCursorSave);  // the cell shows its true contents again
  ShowMouse();
  ShortDelay();
  ShortDelay();
}

void ShortDelay() {
  ClockDelayMs(kShortDelayMs);
}

void ShowCursorPosition() {
  if (CursorX == LastShownX && CursorY == LastShownY) return;
  HideMouse();
  PrintAt(kCoordinateXRow, kCoordinateCol, NumberText(CursorX), true);
  PrintAt(kCoordinateYRow, kCoordinateCol, NumberText(CursorY), true);
  ShowMouse();
  LastShownX = CursorX;
  LastShownY = CursorY;
}

void ResetCursorDisplay() {
  LastShownX = 0;
  LastShownY = 0;
}

bool MoveCursorByKey(std::string_view key) {
  if (key == kKeyUp) --CursorY;
  if (key == kKeyRight) ++CursorX;
  if (key == kKeyDown) ++CursorY;
  if (key == kKeyLeft) --CursorX;
  bool wrapped = false;
  if (CursorX > FrameWidth) CursorX = 1, wrapped = true;
  if (CursorX < 1) CursorX = FrameWidth, wrapped = true;
  if (CursorY > FrameHeight) CursorY = 1, wrapped = true;
  if (CursorY < 1) CursorY = FrameHeight, wrapped = true;
  return wrapped;
}

void MoveCursorToCell(int mx, int my) {
  CursorX = CellAtPx(mx);
  CursorY = CellAtPx(my);
}
