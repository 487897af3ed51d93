// Dot-mode plotting and the rebuilding of the edit window from the preview box.
#include "editwin/plot.h"

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/onion_skin.h"
#include "platform/ega/screen.h"

int NoPreviewPlot = 0;

namespace {

// A magnified cell is painted as one filled 6x6 rectangle: the same pixels as its six
// horizontal lines, at one note of what changed instead of one per pixel, which keeps
// rebuilding a whole 48x32 frame cheap.
void FillCell(int x0, int y0, int color) { ScreenFillRect(x0, y0, x0 + 5, y0 + 5, color); }

}  // namespace

void PlotCell() {
  const int x0 = CellStartPx(CursorX);
  const int y0 = CellStartPx(CursorY);
  const PointerHidden hidden;
  // Plotting the current colour over itself erases the pixel.
  const int color = ScreenGetPixel(x0, y0) == CurrentColor ? 0 : CurrentColor;
  FillCell(x0, y0, color);
  if (NoPreviewPlot != 1) ScreenSetPixel(kPreviewOriginX + CursorX, kPreviewOriginY + CursorY, color);
  // An erased cell shows the onion skin's dot again.
  if (color == 0) PaintOnionDot(CursorX, CursorY);
}

void PaintCell(int x, int y, int color) {
  const PointerHidden hidden;
  FillCell(CellStartPx(x), CellStartPx(y), color);
  if (NoPreviewPlot != 1) ScreenSetPixel(kPreviewOriginX + x, kPreviewOriginY + y, color);
  if (color == 0) PaintOnionDot(x, y);
}

void RedrawEditWindow() {
  const PointerHidden hidden;
  // Cells of colour 0 are left alone: callers that may have erased pixels clear the
  // edit window first. They get the onion skin's dot, when it is on.
  for (int y = 1; y <= FrameHeight; ++y) {
    for (int x = 1; x <= FrameWidth; ++x) {
      const int color = ScreenGetPixel(kPreviewOriginX + x, kPreviewOriginY + y);
      if (color != 0) FillCell(CellStartPx(x), CellStartPx(y), color);
      else PaintOnionDot(x, y);
    }
  }
}

void ResetPlotState() { NoPreviewPlot = 0; }
