// The pattern editor: plotting in an 8x8 square of edit-window cells that leaves the
// preview box alone, and the pattern tile read back from those cells.
#include "drawing/pattern_editor.h"

#include "core/layout.h"
#include "core/main_screen.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/colors.h"
#include "editwin/cursor.h"
#include "editwin/draw_modes.h"
#include "editwin/onion_skin.h"
#include "editwin/plot.h"
#include "platform/bios/keyboard.h"
#include "platform/ega/screen.h"
#include "storage/blocks.h"

namespace {

void StepColor(int delta) {
  const int wanted = CurrentColor + delta;
  if (wanted >= 0 && wanted <= 15) SelectColor(wanted);
}

bool IsInSquare(int x, int y) { return x >= 1 && x <= kPatternCells && y >= 1 && y <= kPatternCells; }

// One key; false when it ends the drawing.
bool HandlePatternKey(const std::string& key) {
  // A key that wrapped the cursor back into the square does not plot.
  const bool wrapped = MoveCursorByKey(key);
  if ((key == kKeyEnter || key == kKeyInsert) && !wrapped) PlotCell();
  if (key == ">" || key == ".") StepColor(+1);
  if (key == "<" || key == ",") StepColor(-1);
  return key != kKeyEsc;
}

// One left press; false when it ends the drawing.
bool HandlePatternClick(int mx, int my) {
  if (mx == 0 || my == 0) return true;
  if (IsInEditWindowPx(mx, my)) {
    // A press outside the square only moves the cursor; the next key wraps it back.
    MoveCursorToCell(mx, my);
    if (IsInSquare(CursorX, CursorY)) PlotCell();
    return true;
  }
  if (IsInColorBarPx(mx, my)) {
    SelectColor(ColorBarColorAt(mx));
    return true;
  }
  return false;
}

void DrawSquareBorder() {
  ScreenLine(0, kPatternBorderPx, kPatternBorderPx, kPatternBorderPx, 15);
  ScreenLine(kPatternBorderPx, kPatternBorderPx, kPatternBorderPx, 0, 15);
}

void RunPatternLoop() {
  for (;;) {
    CursorBlinkPass();
    ShowCursorPosition();
    const std::string key = KeyboardRead();
    if (!key.empty() && !HandlePatternKey(key)) return;
    int count = 0, mx = 0, my = 0;
    MouseButtonPress(0, count, mx, my);
    if (count != 0 && !HandlePatternClick(mx, my)) return;
  }
}

}  // namespace

std::string BuildPatternTile() {
  std::string tile;
  for (int r = 1; r <= kPatternCells; ++r) {
    int planes[4] = {0, 0, 0, 0};
    for (int c = kPatternCells, weight = 1; c >= 1; --c, weight *= 2) {
      // A pixel inside cell (c, r), away from its edges.
      const int k = ScreenGetPixel(CellStartPx(c) + 1, CellStartPx(r) + 1);
      for (int p = 0; p < 4; ++p) {
        if (k >= 0 && (k >> p) & 1) planes[p] += weight;
      }
    }
    for (int p : planes) tile += static_cast<char>(p);
  }
  return tile;
}

void CreatePattern(std::string& tile) {
  tile.clear();
  // The square's cells are the pattern's, with no onion skin under them.
  PauseOnionSkin();
  HideMouse();
  ClearRect(kEditInterior);
  // The cursor, its wrap and the plots are held to the square while the editor runs.
  const int savedWidth = FrameWidth, savedHeight = FrameHeight;
  FrameWidth = kPatternCells;
  FrameHeight = kPatternCells;
  DrawSquareBorder();
  ClearMessageLines();
  PrintAt(1, kMessageCol, "Create Pattern: Draw pattern in upper");
  PrintAt(2, kMessageCol, "left corner of edit window. [Esc] to end.");
  ShowMouse();
  NoPreviewPlot = 1;
  CursorX = 1;
  CursorY = 1;
  RunPatternLoop();
  tile = BuildPatternTile();
  NoPreviewPlot = 0;
  FrameWidth = savedWidth;
  FrameHeight = savedHeight;
  HideMouse();
  ClearRect(kEditInterior);
  DrawFrameBoundaryLines(15);
  ShowMouse();
  ResumeOnionSkin();
  // The frame itself was never touched: the preview box still holds it.
  RedrawEditWindow();
  ShowDrawMode();
}
