// Circle and ellipse outlines, drawn only inside a clip rectangle (the shape tools clip
// them to the active frame).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/ega/screen.h"
#include "platform/ega/shapes.h"

namespace {

// Keeps the midpoint terms (about 8 * rx^2 * ry^2) inside 64 bits.
constexpr int kMaxRadius = 16383;

class Outline {
 public:
  Outline(int cx, int cy, int color, ScreenRect clip) : cx_(cx), cy_(cy), color_(color), clip_(clip) {}

  void Plot(int64_t dx, int64_t dy) const {
    const int64_t x = cx_ + dx, y = cy_ + dy;
    if (x < clip_.x1 || x > clip_.x2 || y < clip_.y1 || y > clip_.y2) return;
    ScreenSetPixel(static_cast<int>(x), static_cast<int>(y), color_);
  }

  // The four mirror images of a point of the first quadrant.
  void Plot4(int64_t dx, int64_t dy) const {
    Plot(dx, dy);
    Plot(-dx, dy);
    Plot(dx, -dy);
    Plot(-dx, -dy);
  }

 private:
  int cx_, cy_, color_;
  ScreenRect clip_;
};

// Midpoint ellipse with its decision terms scaled by 4 to stay in whole numbers. Region 1
// steps x while the slope is under 1, region 2 steps y down to the axis; together they
// pass through (a,0) and (0,b).
void MidpointEllipse(const Outline& out, int64_t a, int64_t b) {
  const int64_t a2 = a * a, b2 = b * b;
  int64_t x = 0, y = b;
  int64_t dx = 0, dy = 2 * a2 * y;
  int64_t d = 4 * b2 - 4 * a2 * b + a2;
  while (dx < dy) {
    out.Plot4(x, y);
    ++x;
    dx += 2 * b2;
    if (d < 0) {
      d += 4 * (dx + b2);
    } else {
      --y;
      dy -= 2 * a2;
      d += 4 * (dx - dy + b2);
    }
  }
  d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  while (y >= 0) {
    if (y == 0) {
      // A flat ellipse reaches the axis before x reaches a: the axis row runs on to
      // (a,0), so that the outline keeps its full width.
      for (; x <= a; ++x) out.Plot4(x, 0);
      return;
    }
    out.Plot4(x, y);
    --y;
    dy -= 2 * a2;
    if (d > 0) {
      d += 4 * (a2 - dy);
    } else {
      ++x;
      dx += 2 * b2;
      d += 4 * (dx - dy + a2);
    }
  }
}

void DrawEllipse(int cx, int cy, int64_t rx, int64_t ry, int color, ScreenRect clip) {
  const Outline out(cx, cy, color, clip);
  // Flat ellipses are lines through the centre: one radius 0 leaves only the other axis.
  if (ry == 0) {
    for (int64_t dx = -rx; dx <= rx; ++dx) out.Plot(dx, 0);
    return;
  }
  if (rx == 0) {
    for (int64_t dy = -ry; dy <= ry; ++dy) out.Plot(0, dy);
    return;
  }
  MidpointEllipse(out, rx, ry);
}

int64_t Radius(int64_t r) { return std::min<int64_t>(std::llabs(r), kMaxRadius); }

}  // namespace

void ScreenCircle(int cx, int cy, int r, double aspect, int color, ScreenRect clip) {
  const int64_t rx = Radius(r);
  double vertical = static_cast<double>(rx) * std::fabs(aspect);
  if (!(vertical >= 0)) vertical = 0;  // a NaN aspect
  vertical = std::min(vertical, static_cast<double>(kMaxRadius));
  DrawEllipse(cx, cy, rx, std::llround(vertical), color, clip);
}

void ScreenEllipse(int cx, int cy, int rx, int ry, int color, ScreenRect clip) {
  DrawEllipse(cx, cy, Radius(rx), Radius(ry), color, clip);
}
