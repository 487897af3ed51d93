// Circle, rectangle and ellipse: points picked in the edit window, the outline drawn
// at actual size into the preview box, clipped to the active frame.
#include "drawing/shapes.h"

#include <cmath>
#include <cstdlib>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "drawing/tool_steps.h"
#include "editwin/draw_modes.h"
#include "platform/ega/screen.h"
#include "platform/ega/shapes.h"
#include "storage/blocks.h"
#include "ui/popup.h"

namespace {

// The vertical/horizontal pixel ratio of a round circle on the 640x350 screen (about
// 4/3 x 350/640).
constexpr double kCircleAspect = 187.0 / 256.0;

struct Point {
  int x, y;
};

// Shows the prompt and picks a point; false when the user pressed Esc.
bool AskPoint(const char* prompt, Point& point) {
  ShowMessageLines(prompt);
  if (!PickToolPoint()) return false;
  point = {CursorX, CursorY};
  return true;
}

void PreviewLine(Point a, Point b) {
  ScreenLine(kPreviewOriginX + a.x, kPreviewOriginY + a.y, kPreviewOriginX + b.x, kPreviewOriginY + b.y,
             CurrentColor);
}

// Draws with the pointer hidden, then rebuilds the edit window from the preview.
template <typename Draw>
void DrawIntoFrame(Draw draw) {
  ClearMessageLines();
  HideMouse();
  draw();
  ShowMouse();
  RebuildEditWindow();
}

}  // namespace

int CircleRadius(int dx, int dy) {
  dx = std::abs(dx);
  dy = std::abs(dy);
  if (dy > dx) return static_cast<int>(std::lround(dy * 4.0 / 3.0));
  return dx;
}

void DrawCircle() {
  Point centre{}, edge{};
  if (AskPoint("Circle: Indicate center point.", centre) && AskPoint("Circle: Indicate radius.", edge)) {
    const int r = CircleRadius(edge.x - centre.x, edge.y - centre.y);
    DrawIntoFrame([&] {
      ScreenCircle(kPreviewOriginX + centre.x, kPreviewOriginY + centre.y, r, kCircleAspect, CurrentColor,
                   ActiveFrameRect());
    });
  }
  ShowDrawMode();
}

void DrawRectangle() {
  Point a{}, b{};
  // The corners may come in any order: the four sides are the same lines either way.
  if (AskPoint("Rectangle: Indicate upper left corner.", a) &&
      AskPoint("Rectangle: Indicate lower right corner.", b)) {
    DrawIntoFrame([&] {
      PreviewLine(a, {b.x, a.y});
      PreviewLine({b.x, a.y}, b);
      PreviewLine(b, {a.x, b.y});
      PreviewLine({a.x, b.y}, a);
    });
  }
  ShowDrawMode();
}

void DrawEllipse() {
  Point centre{}, xPoint{}, yPoint{};
  if (AskPoint("Elipse: Indicate center point.", centre) && AskPoint("Elipse: Indicate X radius.", xPoint) &&
      AskPoint("Elipse: Indicate Y radius.", yPoint)) {
    // Only the column of the first radius point counts, and only the row of the second.
    const int rx = std::abs(xPoint.x - centre.x);
    const int ry = std::abs(yPoint.y - centre.y);
    DrawIntoFrame([&] {
      ScreenEllipse(kPreviewOriginX + centre.x, kPreviewOriginY + centre.y, rx, ry, CurrentColor,
                    ActiveFrameRect());
    });
  }
  ShowDrawMode();
}
