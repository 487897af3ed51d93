// The plot action of dot, line and continuous line mode, the mode's name on the
// message line, and the point picker of the drawing tools.
#include "editwin/draw_modes.h"

#include <array>
#include <string>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/cursor.h"
#include "editwin/plot.h"
#include "platform/bios/keyboard.h"
#include "platform/ega/screen.h"

namespace {

// Line mode: 2 while a start point waits for its end point (0 before the first use
// behaves as 1).
int LineStage = 0;
int LineStartX = 0, LineStartY = 0;
// Continuous line mode: 1 once the chain has a point, and the chain's last point.
int ContinuousStarted = 0;
int ContinuousX = 0, ContinuousY = 0;

constexpr std::array<const char*, 3> kModeNames{"Dot Mode:", "Line Mode:", "Continous Line Mode:"};

// Draws a line between two frame pixels in the preview and rebuilds the edit window.
// RedrawEditWindow repaints only cells that are not colour 0, so a line in colour 0
// clears the edit window first.
void DrawPreviewLine(int fromX, int fromY, int toX, int toY) {
  HideMouse();
  if (CurrentColor == 0) ScreenFillRect(1, 1, kCellSizePx * FrameWidth, kCellSizePx * FrameHeight, 0);
  ScreenLine(kPreviewOriginX + fromX, kPreviewOriginY + fromY, kPreviewOriginX + toX,
             kPreviewOriginY + toY, CurrentColor);
  ShowMouse();
  RedrawEditWindow();
}

void PlotLineMode() {
  if (LineStage != 2) {
    LineStartX = CursorX;
    LineStartY = CursorY;
    LineStage = 2;
    return;
  }
  DrawPreviewLine(LineStartX, LineStartY, CursorX, CursorY);
  LineStage = 1;
}

void PlotContinuousMode() {
  if (ContinuousStarted != 0) DrawPreviewLine(ContinuousX, ContinuousY, CursorX, CursorY);
  ContinuousStarted = 1;
  ContinuousX = CursorX;
  ContinuousY = CursorY;
}

// One round of the picker's input: true when the user confirmed (or backed out).
bool PickPointInput() {
  const std::string key = KeyboardRead();
  if (!key.empty()) {
    // Enter on a cursor that it wrapped back into the frame does not confirm: the next
    // key confirms where the cursor now is, as in the main loop.
    const bool wrapped = MoveCursorByKey(key);
    if (key == kKeyEnter && !wrapped) return true;
    AbortFlag = 0;
    if (key == kKeyEsc) {
      AbortFlag = 1;
      return true;
    }
  }
  int count = 0, mx = 0, my = 0;
  MouseButtonPress(0, count, mx, my);
  if (count != 0 && IsInEditWindowPx(mx, my)) {
    MoveCursorToCell(mx, my);
    return true;
  }
  // The right button moves the cursor without confirming.
  MouseButtonPress(1, count, mx, my);
  if (count != 0 && IsInEditWindowPx(mx, my)) MoveCursorToCell(mx, my);
  return false;
}

}  // namespace

void PlotAtCursor() {
  switch (DrawMode) {
    case 0: PlotCell(); break;
    case 1: PlotLineMode(); break;
    case 2: PlotContinuousMode(); break;
    default: break;
  }
}

void ShowDrawMode() {
  const PointerHidden hidden;
  ClearMessageLines();
  if (DrawMode >= 0 && DrawMode <= 2) PrintAt(kMessageRow, kMessageCol, kModeNames[static_cast<size_t>(DrawMode)]);
}

void PickPoint() {
  for (;;) {
    CursorBlinkPass();
    ShowCursorPosition();
    if (!PickPointInput()) continue;
    // Every key wraps the cursor into the frame, so only a click outside it keeps
    // the picker waiting.
    if (CursorX <= FrameWidth && CursorY <= FrameHeight) return;
  }
}

void ResetLineMode() { LineStage = 1; }

void ResetContinuousMode() { ContinuousStarted = 0; }

void ResetDrawModesState() {
  ResetLineMode();
  ResetContinuousMode();
}

void KeepStoredPointsInFrame() {
  const auto inFrame = [](int x, int y) { return x >= 1 && y >= 1 && x <= FrameWidth && y <= FrameHeight; };
  if (LineStage == 2 && !inFrame(LineStartX, LineStartY)) ResetLineMode();
  if (ContinuousStarted != 0 && !inFrame(ContinuousX, ContinuousY)) ResetContinuousMode();
}
